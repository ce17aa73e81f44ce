#pragma once

// What a pair's spectrum is reported as, from its 180 values a period.
#include <vector>

#include "calculo/rotd.h"

// RotDnn of one period [g]: the nn-th percentile of its 180 values, by
// linear interpolation between the sorted values at position
// nn/100 * 179, so that RotD00 is the smallest, RotD100 the largest and
// RotD50 the mean of the 90th and 91st. Precondition: 0 <= nn <= 100.
double percentilRotD(const PeriodoRotD& periodo, double nn);

// The angle [degrees] of RotD100: the first of the largest.
int anguloRotD100(const PeriodoRotD& periodo);

// GMRotI50 of each period [g], after Boore, Watson-Lamprey and Abrahamson
// (2006): the geometric mean sqrt(Psa(k) Psa(k + 90)) of the pair turned by
// one angle k (0..89) for all the periods given, the k that minimises the
// mean over them of (GMRotD(k)/GMRotD50 - 1)^2, GMRotD50 being the median
// of the 90 geometric means of the period. Periods whose GMRotD50 is zero
// (a pair at rest) are left out of that mean. It depends on the whole set
// of periods.
std::vector<double> gmroti50(const std::vector<PeriodoRotD>& periodos);
