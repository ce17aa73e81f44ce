#pragma once

// The one-pass central-difference kernel: W periods that share a step and
// so a load history, each in one lane of a vector of W doubles. Every lane
// performs exactly the operations of the scalar integration, velocity and
// total-acceleration passes and of the peak scans, in their order, so its
// results are those of the scalar code bit for bit: IEEE lane-wise add,
// subtract, multiply and divide round as the scalar ones do, and nothing is
// fused (the build forbids contraction).
//
// This header is compiled once per instruction set. It must stay free of
// the standard library: an inline function shared by those copies could be
// taken from the wide one and run on a processor without it.

template <int W>
struct Carriles {
  typedef double Vector __attribute__((vector_size(8 * W)));
};

// What the kernel needs of one group: the loads and the step.
struct CargasGrupo {
  const double* q;  // q[i] = (2*h^2) * ag(t[i]) for i = 1..N-1
  int N;            // integration points, at least 3
  double dosH;      // 2*h
  double uPrevio;   // the displacement one step before the start
};

// Per lane: the oscillator's constants in; the running peaks out.
struct LanesGrupo {
  const double *A, *B, *C, *c, *w2;  // W values each
  double* picos;                     // 6*W: max u, min u, max v, min v, max a, min a
};

template <int W>
struct Kernel {
  typedef typename Carriles<W>::Vector V;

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
  // The strict comparisons of the scans: a NaN never replaces the value held.
  static void tomar(V x, V& mayor, V& menor) {
    mayor = x > mayor ? x : mayor;
    menor = x < menor ? x : menor;
  }
  // a_t = -(v*c + u*w2), as the total-acceleration pass forms it.
  static V aceleracion(V v, V u, V c, V w2) { return -(v * c + u * w2); }

  static void integrar(const CargasGrupo& g, const LanesGrupo& l) {
    const V A = cargar(l.A), B = cargar(l.B), C = cargar(l.C);
    const V c = cargar(l.c), w2 = cargar(l.w2);
    const V dosH = repetido(g.dosH);
    // The first three displacements, from rest.
    const V u0 = repetido(0.0);
    const V u1 = repetido(g.q[1]) / A - u0 * B - C * repetido(g.uPrevio);
    const V u2 = repetido(g.q[2]) / A - u1 * B - C * u0;
    V mayorU = u0, menorU = u0;
    tomar(u1, mayorU, menorU);
    tomar(u2, mayorU, menorU);
    // The one-sided velocity at the start needs only those three.
    const V v0 = (repetido(4.0) * u1 + repetido(-3.0) * u0 - u2) / dosH;
    const V a0 = aceleracion(v0, u0, c, w2);
    V mayorV = v0, menorV = v0, mayorA = a0, menorA = a0;
    const V v1 = (u2 - u0) / dosH;
    tomar(v1, mayorV, menorV);
    tomar(aceleracion(v1, u1, c, w2), mayorA, menorA);
    V anterior = u2, previo = u1, antePrevio = u0;
    for (int i = 3; i < g.N; ++i) {
      const V ui = repetido(g.q[i]) / A - anterior * B - C * previo;
      tomar(ui, mayorU, menorU);
      // The interior velocity of the point before, now that its successor is known.
      const V v = (ui - previo) / dosH;
      tomar(v, mayorV, menorV);
      tomar(aceleracion(v, anterior, c, w2), mayorA, menorA);
      antePrevio = previo;
      previo = anterior;
      anterior = ui;
    }
    // The one-sided velocity at the end needs only the last three.
    const V vN = (repetido(3.0) * anterior - repetido(4.0) * previo + antePrevio) / dosH;
    tomar(vN, mayorV, menorV);
    tomar(aceleracion(vN, anterior, c, w2), mayorA, menorA);
    const V resultados[6] = {mayorU, menorU, mayorV, menorV, mayorA, menorA};
    for (int j = 0; j < 6; ++j) {
      for (int k = 0; k < W; ++k) l.picos[j * W + k] = resultados[j][k];
    }
  }
};
