#include "procesamiento/base_polinomica.h"

#include <cmath>

#include "medidas/historias.h"

namespace {

constexpr int kMenorPotencia = 2, kMayorPotencia = 6;
constexpr int kTerminos = kMayorPotencia - kMenorPotencia + 1;

}  // namespace

void corregirBasePolinomica(std::vector<double>& a, double dt) {
  const int n = static_cast<int>(a.size());
  if (n < kTerminos + 1) return;
  const Historias h = historiasDe(a.data(), n, dt);
  // The powers of s = t / duration, in [0, 1]: those of t itself reach
  // 1e15 on a long record, and their least squares lose every digit.
  const double duracion = static_cast<double>(n - 1) * dt;
  std::vector<std::vector<double>> q(kTerminos, std::vector<double>(static_cast<std::size_t>(n)));
  for (int i = 0; i < n; ++i) {
    const double s = static_cast<double>(i) / static_cast<double>(n - 1);
    double p = s * s;
    for (int k = 0; k < kTerminos; ++k, p *= s) q[k][static_cast<std::size_t>(i)] = p;
  }
  // Modified Gram-Schmidt, twice over (the powers are nearly parallel):
  // q orthonormal, R upper triangular, the basis = q R.
  double R[kTerminos][kTerminos] = {};
  for (int k = 0; k < kTerminos; ++k) {
    for (int pasada = 0; pasada < 2; ++pasada) {
      for (int j = 0; j < k; ++j) {
        double r = 0.0;
        for (int i = 0; i < n; ++i) r += q[j][i] * q[k][i];
        for (int i = 0; i < n; ++i) q[k][i] -= r * q[j][i];
        R[j][k] += r;
      }
    }
    double norma = 0.0;
    for (int i = 0; i < n; ++i) norma += q[k][i] * q[k][i];
    norma = std::sqrt(norma);
    R[k][k] = norma;
    if (norma == 0.0) return;
    for (int i = 0; i < n; ++i) q[k][i] /= norma;
  }
  double c[kTerminos];
  for (int k = 0; k < kTerminos; ++k) {
    c[k] = 0.0;
    for (int i = 0; i < n; ++i) c[k] += q[k][i] * h.d[static_cast<std::size_t>(i)];
  }
  for (int k = kTerminos - 1; k >= 0; --k) {
    for (int j = k + 1; j < kTerminos; ++j) c[k] -= R[k][j] * c[j];
    c[k] /= R[k][k];
  }
  // d2/dt2 of c s^p is c p (p - 1) s^(p - 2) / duration^2.
  const double escala = 1.0 / (duracion * duracion);
  for (int i = 0; i < n; ++i) {
    const double s = static_cast<double>(i) / static_cast<double>(n - 1);
    double segunda = 0.0, p = 1.0;
    for (int k = 0; k < kTerminos; ++k, p *= s) {
      const int potencia = k + kMenorPotencia;
      segunda += c[k] * potencia * (potencia - 1) * p;
    }
    a[static_cast<std::size_t>(i)] -= segunda * escala;
  }
}
