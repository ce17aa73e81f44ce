#pragma once

// The first step of a match, for the bands of the scaled seed that stand
// above the target by more than the match lets them: each component's DFT
// times min(1, (1 + holgura) target / spectrum), that ratio interpolated
// linearly in ln T between the grid's periods and held beyond its ends, so
// that each such band comes down whole, every cycle of the seed in it
// scaled alike and where it was. The wavelets
// bring a peak down by cancelling the seed's own cycle where it peaks, and
// then the next cycle that takes over from it: on a seed far from the
// target's shape, that is where most of its likeness to itself went. The
// bands below the target are left to the wavelets, which add within the
// strong motion; raised here, they would raise the seed's quiet start and
// coda with them, and with those its duration.
#include <vector>

#include "ajuste/picos.h"

// `espectro` and `objetivo` at `periodos` (increasing), the same measure;
// the change each component takes tapered at its start over `reposo`, as
// the wavelets are (jacobiano.h).
void bajarBandas(Componentes& c, const std::vector<double>& periodos,
                 const std::vector<double>& espectro, const std::vector<double>& objetivo,
                 double holgura, double reposo);
