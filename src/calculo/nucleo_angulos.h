#pragma once

// Bounds and peaks of the pair turned by whole degrees, W values a vector:
// each lane does exactly the scalar operations, |x*cos + y*sin|, and keeps
// the larger by the same strict comparison (a NaN never replaces the value
// held), so its results are the scalar code's bit for bit. Compiled once per instruction set, and
// so free of the standard library, as the kernel of the one-pass engine is.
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

  static V mayorDe(V a, V b) { return a > b ? a : b; }
  static V menorDe(V a, V b) { return a < b ? a : b; }

  // For each angle k of 0..n-1 (n a multiple of W): an upper bound of
  // |x*c[k] + y*s[k]| over the box [xmin, xmax] x [ymin, ymax], as computed
  // (the caller adds what the rounding may take): s[k] >= 0 throughout.
  static void cotas(const double* c, const double* s, int n, double xmin, double xmax, double ymin,
                    double ymax, double* U) {
    const V x0 = repetido(xmin), x1 = repetido(xmax), y0 = repetido(ymin), y1 = repetido(ymax);
    for (int k = 0; k < n; k += W) {
      const V ck = cargar(c + k), sk = cargar(s + k);
      const V a = x0 * ck, b = x1 * ck;
      const V alto = mayorDe(a, b) + y1 * sk, bajo = menorDe(a, b) + y0 * sk;
      const V cota = mayorDe(alto, -bajo);
      __builtin_memcpy(U + k, &cota, sizeof cota);
    }
  }

  // The larger of `pico` and every |x[i]*c + y[i]*s| for i in 0..n-1, by
  // the scalar code's strict comparisons: a NaN is never taken.
  static double pico(const double* x, const double* y, int n, double c, double s, double pico) {
    const V vc = repetido(c), vs = repetido(s), cero = repetido(0.0);
    V mayor = repetido(pico);
    int i = 0;
    for (; i + W <= n; i += W) {
      V p = cargar(x + i) * vc + cargar(y + i) * vs;
      p = p < cero ? -p : p;
      mayor = p > mayor ? p : mayor;
    }
    double m = pico;
    for (int k = 0; k < W; ++k) m = mayor[k] > m ? mayor[k] : m;
    for (; i < n; ++i) {
      double p = x[i] * c + y[i] * s;
      p = p < 0.0 ? -p : p;
      m = p > m ? p : m;
    }
    return m;
  }
};
