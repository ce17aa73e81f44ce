#include "ajuste/sistema.h"

#include <algorithm>
#include <cmath>

#include "ajuste/cholesky.h"
#include "calculo/paralelo.h"

namespace {

// The least scale of a wavelet, relative to its largest effect on any
// peak, that still damps it (its effect on its own peak alone was, on the
// seeds tried, 7e-4 of that at the least where the wavelet reaches its
// peak, and 1e-11, the rounding, where it does not).
constexpr double kEfectoPropioMinimo = 1e-6;

bool conAVX2() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool si = __builtin_cpu_supports("avx2") != 0;
  return si;
#else
  return false;
#endif
}

// The normal equations and their factors are most of an iteration's
// arithmetic: where the processor has them, the products four at a time.
double producto(const double* a, const double* b, std::size_t n) {
  return conAVX2() ? productoInternoAVX2(a, b, n) : productoInterno(a, b, n);
}

bool factorizar(std::vector<double>& N, std::size_t m) {
  return conAVX2() ? choleskyAVX2(N.data(), m)
                   : choleskyEnSitio(N.data(), m, productoInterno, cuatroProductos);
}

}  // namespace

MinimosCuadrados::MinimosCuadrados(const std::vector<double>& C, const std::vector<double>& dR,
                                   std::vector<double> escala, int hilos)
    : n_(escala.size()), CtC_(n_ * n_, 0.0), Ctd_(n_, 0.0), escala_(std::move(escala)) {
  const std::size_t filas = dR.size(), n = n_;
  std::vector<char> sujeta(n, 0);
  // C' C, its lower triangle.
  enParalelo(static_cast<int>(n), hilos, [&](int ii) {
    const std::size_t i = static_cast<std::size_t>(ii);
    const double* ci = &C[i * filas];
    for (std::size_t j = 0; j <= i; ++j) {
      const double* cj = &C[j * filas];
      CtC_[i * n + j] = producto(ci, cj, filas);
    }
    Ctd_[i] = producto(ci, dR.data(), filas);
    double mayor = 0.0;
    for (std::size_t k = 0; k < filas; ++k) mayor = std::max(mayor, std::fabs(ci[k]));
    sujeta[i] = std::fabs(escala_[i]) <= kEfectoPropioMinimo * mayor;
  });
  // A wavelet of a scale of nothing has a damping of nothing: its
  // amplitude would be what the rounding of the others leaves, without
  // bound. It is held at zero, as one that moves no peak is.
  for (std::size_t j = 0; j < n; ++j) {
    if (!sujeta[j]) continue;
    for (std::size_t k = 0; k < n; ++k) CtC_[std::max(j, k) * n + std::min(j, k)] = 0.0;
    Ctd_[j] = 0.0;
    escala_[j] = 0.0;
  }
}

std::vector<double> MinimosCuadrados::resolver(double lambda) const {
  const std::size_t m = n_;
  std::vector<double> N(CtC_);
  for (std::size_t i = 0; i < m; ++i) {
    N[i * m + i] += lambda * escala_[i] * escala_[i];
    // A wavelet that moves no peak (its own zero) is held at zero.
    if (N[i * m + i] == 0.0) N[i * m + i] = 1.0;
  }
  if (!factorizar(N, m)) return std::vector<double>(m, 0.0);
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
