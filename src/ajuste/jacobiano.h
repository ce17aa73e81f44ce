#pragma once

// How the peaks of a match move when wavelets are added: the linear
// system of Lilhanand and Tseng (1988) as Al Atik and Abrahamson (2010)
// set it, C b = dR, where C(i, j) is the response, at the time of peak i
// and along its direction, of oscillator i to wavelet j of unit amplitude.
// A pair's wavelet is added to each component in proportion (picos.h).
#include <vector>

#include "ajuste/linea_base.h"
#include "ajuste/ondicula.h"
#include "ajuste/picos.h"

// Wavelet j sampled at the record's samples, from sample `desde` on, and
// tapered before `reposo` [s] by a half cosine from zero at t = 0: the
// record starts at rest as its seed did, whatever wavelets reach back to
// its start.
// The half cosine of that taper at sample k: what a change to the record
// is multiplied by there, zero at t = 0 and one from `reposo` on.
double ahusadoDeInicio(int k, double dt, double reposo);

struct OndiculaMuestreada {
  int desde = 0;
  std::vector<double> valores;
  std::vector<double> quitado;  // what the taper took away, from `desde` on
};
OndiculaMuestreada muestrear(const Ondicula& w, double tPico, double dt, int muestras,
                             double reposo);

// One wavelet in the components where it goes, as muestrear() samples it.
struct OndiculasDeLugar {
  OndiculaMuestreada en[2];
};
std::vector<OndiculasDeLugar> muestrearLugares(const std::vector<Ondicula>& ondiculas,
                                               const std::vector<Lugar>& lugares, double dt,
                                               int muestras, double reposo, int hilos);

// C, column by column (m x n: the m peaks, of the given periods, the n
// wavelets; a wavelet's effects contiguous, as each thread computes them),
// in g per cm/s^2 of wavelet amplitude: the response integrated exactly
// under the wavelet as sampled at the record's samples (linear between
// them; in closed form where it is sampled finely enough), from rest where
// the oscillator has forgotten what came before, less the part of it that
// `base`, the baseline correction of the record's length, takes away, on
// up to `hilos` threads.
std::vector<double> matrizDeInfluencia(const std::vector<double>& periodos, double xi, double dt,
                                       const LineaBase& base,
                                       const std::vector<Ondicula>& ondiculas,
                                       const std::vector<Lugar>& lugares,
                                       const std::vector<OndiculasDeLugar>& muestreadas,
                                       const std::vector<PicoAjuste>& picos, int hilos);

// Each wavelet's effect on its own oscillator (of `periodos`, one a
// wavelet) where it goes, at its place's time and along its direction, as
// C's entries are: what it does to the record there. A wavelet held within
// the strong motion while its period peaks outside it moves that peak far
// less than it moves the record where it is.
std::vector<double> efectosPropios(const std::vector<double>& periodos, double xi, double dt,
                                   const LineaBase& base, const std::vector<Ondicula>& ondiculas,
                                   const std::vector<Lugar>& lugares,
                                   const std::vector<OndiculasDeLugar>& muestreadas, int hilos);
