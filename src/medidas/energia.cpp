#include "medidas/energia.h"

#include <algorithm>
#include <cmath>

namespace {

// The integral of a^2 over tau in [0, x] of a = a0 + s tau.
double cuadradoHasta(double a0, double s, double x) {
  return x * (a0 * a0 + x * (a0 * s + x * s * s / 3.0));
}

// The integral of |a| over a piece along which a goes linearly from a0 to a1
// in a length L.
double absolutoDe(double a0, double a1, double L) {
  if ((a0 >= 0.0 && a1 >= 0.0) || (a0 <= 0.0 && a1 <= 0.0)) return L * (std::fabs(a0) + std::fabs(a1)) / 2.0;
  const double cero = L * a0 / (a0 - a1);
  return (std::fabs(a0) * cero + std::fabs(a1) * (L - cero)) / 2.0;
}

}  // namespace

std::vector<double> integralDelCuadrado(const double* a, int n, double dt) {
  std::vector<double> c(static_cast<std::size_t>(std::max(n, 0)), 0.0);
  for (int i = 0; i + 1 < n; ++i) {
    c[static_cast<std::size_t>(i) + 1] =
        c[static_cast<std::size_t>(i)] + dt * (a[i] * a[i] + a[i] * a[i + 1] + a[i + 1] * a[i + 1]) / 3.0;
  }
  return c;
}

double tiempoDeFraccion(const double* a, int n, double dt, const std::vector<double>& acumulada,
                        double fraccion) {
  const double objetivo = fraccion * acumulada.back();
  // The first sample whose integral reaches it: the time lies in the
  // segment before.
  const auto primera = std::lower_bound(acumulada.begin(), acumulada.end(), objetivo);
  const std::size_t k = static_cast<std::size_t>(primera - acumulada.begin());
  if (k == 0) return 0.0;
  if (k >= static_cast<std::size_t>(n)) return static_cast<double>(n - 1) * dt;
  const std::size_t i = k - 1;
  const double resto = objetivo - acumulada[i], a0 = a[i], s = (a[i + 1] - a0) / dt;
  // Bisection on a monotone cubic: down to adjacent doubles.
  double bajo = 0.0, alto = dt;
  while (true) {
    const double medio = bajo + (alto - bajo) / 2.0;
    if (!(medio > bajo && medio < alto)) break;
    if (cuadradoHasta(a0, s, medio) < resto) {
      bajo = medio;
    } else {
      alto = medio;
    }
  }
  return static_cast<double>(i) * dt + alto;
}

double cav(const double* a, int n, double dt) {
  double suma = 0.0;
  for (int i = 0; i + 1 < n; ++i) suma += absolutoDe(a[i], a[i + 1], dt);
  return suma;
}

double cavEstandar(const double* a, int n, double dt, double umbral) {
  if (n < 2) return 0.0;
  const double fin = static_cast<double>(n - 1) * dt;
  const int ventanas = static_cast<int>(std::ceil(fin));
  std::vector<double> integral(static_cast<std::size_t>(std::max(ventanas, 1)), 0.0);
  std::vector<double> mayor(integral.size(), 0.0);
  auto valorEn = [&](double t) {
    const int i = std::min(static_cast<int>(t / dt), n - 2);
    const double tau = t - static_cast<double>(i) * dt;
    return a[i] + (a[i + 1] - a[i]) * (tau / dt);
  };
  for (int i = 0; i + 1 < n; ++i) {
    // The segment split at the window boundaries it crosses.
    double t0 = static_cast<double>(i) * dt;
    const double t1 = static_cast<double>(i + 1) * dt;
    double a0 = a[i];
    while (t0 < t1) {
      const int k = std::min(static_cast<int>(std::floor(t0)), static_cast<int>(integral.size()) - 1);
      const double corte = std::min(t1, static_cast<double>(k + 1));
      const double a1 = corte == t1 ? a[i + 1] : valorEn(corte);
      integral[static_cast<std::size_t>(k)] += absolutoDe(a0, a1, corte - t0);
      mayor[static_cast<std::size_t>(k)] =
          std::max({mayor[static_cast<std::size_t>(k)], std::fabs(a0), std::fabs(a1)});
      if (corte == t1) break;
      t0 = corte;
      a0 = a1;
    }
  }
  // A window is closed: the value at its right edge, where the next one
  // begins, is its own too.
  for (std::size_t k = 0; k + 1 < integral.size(); ++k) {
    mayor[k] = std::max(mayor[k], std::fabs(valorEn(static_cast<double>(k + 1))));
  }
  double suma = 0.0;
  for (std::size_t k = 0; k < integral.size(); ++k) {
    if (mayor[k] >= umbral) suma += integral[k];
  }
  return suma;
}

double duracionAcotada(const double* a, int n, double dt, double umbral) {
  auto cruce = [&](int i, bool subiendo) {
    // Where |a| reaches the threshold in segment i, from its start when
    // rising into it, from its end when leaving it.
    const double a0 = a[i], a1 = a[i + 1];
    if (subiendo && std::fabs(a0) >= umbral) return static_cast<double>(i) * dt;
    if (!subiendo && std::fabs(a1) >= umbral) return static_cast<double>(i + 1) * dt;
    const double lado = (subiendo ? a1 : a0) > 0.0 ? umbral : -umbral;
    return static_cast<double>(i) * dt + dt * (lado - a0) / (a1 - a0);
  };
  int primero = -1, ultimo = -1;
  for (int i = 0; i + 1 < n; ++i) {
    if (std::max(std::fabs(a[i]), std::fabs(a[i + 1])) >= umbral) {
      if (primero < 0) primero = i;
      ultimo = i;
    }
  }
  if (primero < 0) return 0.0;
  return cruce(ultimo, false) - cruce(primero, true);
}
