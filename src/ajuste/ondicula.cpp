/*
 * Derives the constants of a tapered cosine from a period and a damping, and evaluates it; xi
 * stays below 1, as at 1 the divisor omegaP is zero.
 */
#include "ajuste/ondicula.h"

#include <cmath>
#include <cstdlib>

#include "calculo/constantes.h"

Ondicula::Ondicula(double T, double xi, double ciclos) : periodo(T) {
  const double raiz = std::sqrt(1.0 - xi * xi);
  omegaP = kDosPi / T * raiz;
  gamma = 1.178 * std::pow(1.0 / T, -0.93) * ciclos;
  desfase = std::atan2(raiz, xi) / omegaP;
}

double Ondicula::valor(double t, double tPico) const {
  const double s = t - tPico + desfase;
  const double z = s / gamma;
  return std::cos(omegaP * s) * std::exp(-z * z);
}
