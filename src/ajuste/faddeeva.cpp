#include "ajuste/faddeeva.h"

#include <array>
#include <cmath>

namespace {

constexpr int kTerminos = 16;

// The coefficients a_n, n = 1..N, of the series in Z = (L + iz) / (L - iz):
// the cosine transform of f(t) = exp(-t^2) (L^2 + t^2) at t = L tan(k pi / 2M),
// M = 2N, over k = -M+1..M-1, divided by 2M.
struct Serie {
  double L;
  std::array<double, kTerminos + 1> a{};
  Serie() {
    const int M = 2 * kTerminos;
    L = std::sqrt(kTerminos / std::sqrt(2.0));
    for (int n = 1; n <= kTerminos; ++n) {
      double suma = 0.0;
      for (int k = -M + 1; k <= M - 1; ++k) {
        const double t = L * std::tan(k * M_PI / (2.0 * M));
        suma += std::exp(-t * t) * (L * L + t * t) * std::cos(M_PI * n * k / M);
      }
      a[static_cast<std::size_t>(n)] = suma / (2.0 * M);
    }
  }
};

const Serie& serie() {
  static const Serie s;
  return s;
}

}  // namespace

std::complex<double> faddeeva(std::complex<double> z) {
  const Serie& s = serie();
  // L - iz and L + iz, and 1 / (L - iz) by its conjugate.
  const double ar = s.L + z.imag(), ai = -z.real();
  const double br = s.L - z.imag(), bi = z.real();
  const double norma = ar * ar + ai * ai;
  const std::complex<double> inverso(ar / norma, -ai / norma);
  const std::complex<double> Z = std::complex<double>(br, bi) * inverso;
  // Horner's rule in real arithmetic: the products of std::complex check
  // every result for NaN, which none of these can be.
  const double zr = Z.real(), zi = Z.imag();
  double pr = s.a[kTerminos], pi = 0.0;
  for (int n = kTerminos - 1; n >= 1; --n) {
    const double r = pr * zr - pi * zi + s.a[static_cast<std::size_t>(n)];
    pi = pr * zi + pi * zr;
    pr = r;
  }
  const std::complex<double> p(pr, pi);
  return (2.0 * p * inverso + 1.0 / std::sqrt(M_PI)) * inverso;
}
