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

}  // namespace

double productoInternoAVX2(const double* a, const double* b, std::size_t n) {
  Cuatro s = {0.0, 0.0, 0.0, 0.0};
  std::size_t k = 0;
  for (; k + 4 <= n; k += 4) s += cargar(a + k) * cargar(b + k);
  double s0 = s[0];
  for (; k < n; ++k) s0 += a[k] * b[k];
  return (s0 + s[1]) + (s[2] + s[3]);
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
  const Cuatro* v[4] = {&v0, &v1, &v2, &v3};
  const double* filas[4] = {a0, a1, a2, a3};
  for (std::size_t r = 0; r < 4; ++r) {
    double s0 = (*v[r])[0];
    for (std::size_t q = k; q < n; ++q) s0 += filas[r][q] * b[q];
    s[r] = (s0 + (*v[r])[1]) + ((*v[r])[2] + (*v[r])[3]);
  }
}

}  // namespace

bool choleskyAVX2(double* N, std::size_t m) {
  return choleskyEnSitio(N, m, productoInternoAVX2, cuatroProductosAVX2);
}
