#include "ajuste/sistema.h"

#include <cmath>

#include "calculo/paralelo.h"

MinimosCuadrados::MinimosCuadrados(const std::vector<double>& C, const std::vector<double>& dR,
                                   std::vector<double> escala, int hilos)
    : n_(escala.size()), CtC_(n_ * n_, 0.0), Ctd_(n_, 0.0), escala_(std::move(escala)) {
  const std::size_t filas = dR.size(), n = n_;
  // C' C from C's columns, each contiguous; its lower triangle.
  std::vector<double> columnas(n * filas);
  for (std::size_t k = 0; k < filas; ++k)
    for (std::size_t i = 0; i < n; ++i) columnas[i * filas + k] = C[k * n + i];
  enParalelo(static_cast<int>(n), hilos, [&](int ii) {
    const std::size_t i = static_cast<std::size_t>(ii);
    const double* ci = &columnas[i * filas];
    for (std::size_t j = 0; j <= i; ++j) {
      const double* cj = &columnas[j * filas];
      double s = 0.0;
      for (std::size_t k = 0; k < filas; ++k) s += ci[k] * cj[k];
      CtC_[i * n + j] = s;
    }
    double s = 0.0;
    for (std::size_t k = 0; k < filas; ++k) s += ci[k] * dR[k];
    Ctd_[i] = s;
  });
}

std::vector<double> MinimosCuadrados::resolver(double lambda) const {
  const std::size_t m = n_;
  std::vector<double> N(CtC_);
  for (std::size_t i = 0; i < m; ++i) {
    N[i * m + i] += lambda * escala_[i] * escala_[i];
    // A wavelet that moves no peak (its own zero) is held at zero.
    if (N[i * m + i] == 0.0) N[i * m + i] = 1.0;
  }
  // Cholesky, in place in the lower triangle.
  for (std::size_t j = 0; j < m; ++j) {
    double d = N[j * m + j];
    for (std::size_t k = 0; k < j; ++k) d -= N[j * m + k] * N[j * m + k];
    if (!(d > 0.0)) return std::vector<double>(m, 0.0);
    const double l = std::sqrt(d);
    N[j * m + j] = l;
    for (std::size_t i = j + 1; i < m; ++i) {
      double s = N[i * m + j];
      for (std::size_t k = 0; k < j; ++k) s -= N[i * m + k] * N[j * m + k];
      N[i * m + j] = s / l;
    }
  }
  std::vector<double> b(Ctd_);
  for (std::size_t i = 0; i < m; ++i) {
    for (std::size_t k = 0; k < i; ++k) b[i] -= N[i * m + k] * b[k];
    b[i] /= N[i * m + i];
  }
  for (std::size_t i = m; i-- > 0;) {
    for (std::size_t k = i + 1; k < m; ++k) b[i] -= N[k * m + i] * b[k];
    b[i] /= N[i * m + i];
  }
  return b;
}
