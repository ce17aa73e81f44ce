#pragma once

// The peaks of the pair turned by several angles at one point, W angles a
// vector: each lane does exactly the scalar operations, |x*cos + y*sin|,
// and keeps the larger by the same strict comparison (a NaN never
// replaces the value held), so its results are the scalar code's bit for
// bit. Compiled once per instruction set, and so free of the standard
// library, as the kernel of the one-pass engine is.
template <int W>
struct VectorAngulos {
  typedef double V __attribute__((vector_size(8 * W)));
};

template <int W>
struct NucleoAngulos {
  typedef typename VectorAngulos<W>::V V;

  static V cargar(const double* p) {
    V v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
  }
  static V repetido(double x) {
    V v;
    for (int k = 0; k < W; ++k) v[k] = x;
    return v;
  }

  // Angles desde..hasta-1, both multiples of W, of the tables c and s.
  static void evaluar(const double* c, const double* s, double x, double y, double* D, int desde,
                      int hasta) {
    const V vx = repetido(x), vy = repetido(y), cero = repetido(0.0);
    for (int k = desde; k < hasta; k += W) {
      V p = vx * cargar(c + k) + vy * cargar(s + k);
      p = p < cero ? -p : p;
      const V d = cargar(D + k);
      const V mayor = p > d ? p : d;
      __builtin_memcpy(D + k, &mayor, sizeof mayor);
    }
  }
};
