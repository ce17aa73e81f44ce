// The least squares' products with the four sums as the lanes of one
// vector. This file alone is built with -mavx2 (never -mfma), and it is
// called only after the processor was asked.
#include <cstring>

#include "ajuste/cholesky.h"

namespace {

typedef double Cuatro __attribute__((vector_size(32)));

Cuatro cargar(const double* p) {
  Cuatro v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The four sums as the scalar product ends them: what is left past the
// last whole vector into the first, then (s0 + s1) + (s2 + s3).
double terminar(const Cuatro& s, const double* a, const double* b, std::size_t desde,
                std::size_t n) {
  double s0 = s[0];
  for (std::size_t k = desde; k < n; ++k) s0 += a[k] * b[k];
  return (s0 + s[1]) + (s[2] + s[3]);
}

}  // namespace

double productoInternoAVX2(const double* a, const double* b, std::size_t n) {
  Cuatro s = {0.0, 0.0, 0.0, 0.0};
  std::size_t k = 0;
  for (; k + 4 <= n; k += 4) s += cargar(a + k) * cargar(b + k);
  return terminar(s, a, b, k, n);
}

namespace {

void cuatroProductosAVX2(const double* a, std::size_t paso, const double* b, std::size_t n,
                         double* s) {
  Cuatro v0 = {0.0, 0.0, 0.0, 0.0}, v1 = v0, v2 = v0, v3 = v0;
  const double *a0 = a, *a1 = a + paso, *a2 = a + 2 * paso, *a3 = a + 3 * paso;
  std::size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    const Cuatro bk = cargar(b + k);
    v0 += cargar(a0 + k) * bk;
    v1 += cargar(a1 + k) * bk;
    v2 += cargar(a2 + k) * bk;
    v3 += cargar(a3 + k) * bk;
  }
  s[0] = terminar(v0, a0, b, k, n);
  s[1] = terminar(v1, a1, b, k, n);
  s[2] = terminar(v2, a2, b, k, n);
  s[3] = terminar(v3, a3, b, k, n);
}

}  // namespace

bool choleskyAVX2(double* N, std::size_t m) {
  return choleskyEnSitio(N, m, productoInternoAVX2, cuatroProductosAVX2);
}
