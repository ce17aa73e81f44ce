#pragma once

// What a record's energy and shaking give, exact for the function linear
// between its samples: the integral of a^2 (Arias intensity, the Husid
// curve and the times it reaches a fraction), the integral of |a|
// (cumulative absolute velocity, EPRI's standardized one) and the
// bracketed duration. a in m/s^2, sample i at i dt.
#include <vector>

// The integral of a^2 [m^2/s^3] up to each sample: the Husid curve before
// it is divided by the last.
std::vector<double> integralDelCuadrado(const double* a, int n, double dt);

// The exact time at which the integral of a^2 reaches `fraccion` of its
// total; a^2 integrates to a cubic within a segment, monotone, solved to
// the last bit. Precondition: the total is positive, 0 <= fraccion <= 1.
double tiempoDeFraccion(const double* a, int n, double dt, const std::vector<double>& acumulada,
                        double fraccion);

// The integral of |a| [m/s], each segment split where it crosses zero.
double cav(const double* a, int n, double dt);

// EPRI (1991): the integral of |a| over the 1-second windows [k, k+1] from
// t = 0 (the last, partial window too) whose largest |a| on the closed
// window is at least `umbral` [m/s^2], summed [m/s].
double cavEstandar(const double* a, int n, double dt, double umbral);

// From the first to the last instant where |a| >= umbral [m/s^2] on the
// interpolant, the crossings exact; 0 when |a| never reaches it.
double duracionAcotada(const double* a, int n, double dt, double umbral);
