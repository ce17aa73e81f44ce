#pragma once

// Cholesky's factors of a symmetric matrix, in place in its lower
// triangle (m by m, by rows), each entry its row's products summed at once
// by `producto` (four sums in turn: s_r over k = r mod 4, then
// (s0 + s1) + (s2 + s3)). The scalar and the vector forms of that product
// are the same sums, so that the factors are the same bits on any
// processor. False where the matrix is not positive definite.
#include <cmath>
#include <cstddef>

template <class Producto, class Productos>
bool choleskyEnSitio(double* N, std::size_t m, Producto producto, Productos cuatro) {
  for (std::size_t j = 0; j < m; ++j) {
    const double* fj = &N[j * m];
    const double d = N[j * m + j] - producto(fj, fj, j);
    if (!(d > 0.0)) return false;
    const double l = std::sqrt(d);
    N[j * m + j] = l;
    std::size_t i = j + 1;
    // Four rows at once: their sums are independent, and each waits on
    // its own rounding only.
    for (; i + 4 <= m; i += 4) {
      double s[4];
      cuatro(&N[i * m], m, fj, j, s);
      for (std::size_t r = 0; r < 4; ++r) N[(i + r) * m + j] = (N[(i + r) * m + j] - s[r]) / l;
    }
    for (; i < m; ++i) N[i * m + j] = (N[i * m + j] - producto(&N[i * m], fj, j)) / l;
  }
  return true;
}

// Four sums in turn, so that the products do not wait on one another's
// rounding.
inline double productoInterno(const double* a, const double* b, std::size_t n) {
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

// Those of four rows `paso` apart with the same b.
inline void cuatroProductos(const double* a, std::size_t paso, const double* b, std::size_t n,
                            double* s) {
  for (std::size_t r = 0; r < 4; ++r) s[r] = productoInterno(a + r * paso, b, n);
}

// The same, four lanes a vector where the processor has AVX2.
bool choleskyAVX2(double* N, std::size_t m);
double productoInternoAVX2(const double* a, const double* b, std::size_t n);
