#include "ajuste/sistema.h"

#include <cmath>

#include "calculo/paralelo.h"

namespace {

// Four sums in turn, so that the products do not wait on one another's
// rounding: the normal equations and their factors are most of an
// iteration's arithmetic.
double productoInterno(const double* a, const double* b, std::size_t n) {
  double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
  std::size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    s0 += a[k] * b[k];
    s1 += a[k + 1] * b[k + 1];
    s2 += a[k + 2] * b[k + 2];
    s3 += a[k + 3] * b[k + 3];
  }
  for (; k < n; ++k) s0 += a[k] * b[k];
  return (s0 + s1) + (s2 + s3);
}

}  // namespace

MinimosCuadrados::MinimosCuadrados(const std::vector<double>& C, const std::vector<double>& dR,
                                   std::vector<double> escala, int hilos)
    : n_(escala.size()), CtC_(n_ * n_, 0.0), Ctd_(n_, 0.0), escala_(std::move(escala)) {
  const std::size_t filas = dR.size(), n = n_;
  // C' C, its lower triangle.
  enParalelo(static_cast<int>(n), hilos, [&](int ii) {
    const std::size_t i = static_cast<std::size_t>(ii);
    const double* ci = &C[i * filas];
    for (std::size_t j = 0; j <= i; ++j) {
      const double* cj = &C[j * filas];
      CtC_[i * n + j] = productoInterno(ci, cj, filas);
    }
    Ctd_[i] = productoInterno(ci, dR.data(), filas);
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
    const double* fj = &N[j * m];
    const double d = N[j * m + j] - productoInterno(fj, fj, j);
    if (!(d > 0.0)) return std::vector<double>(m, 0.0);
    const double l = std::sqrt(d);
    N[j * m + j] = l;
    for (std::size_t i = j + 1; i < m; ++i) {
      N[i * m + j] = (N[i * m + j] - productoInterno(&N[i * m], fj, j)) / l;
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
