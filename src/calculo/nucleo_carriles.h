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

// What the kernel needs of one block of points of a group: the loads of
// points desde..hasta-1 (within 1..N-1) and the step. A group is integrated
// a block at a time, so that its loads never need more than one block of
// memory whatever the length of the record.
struct CargasBloque {
  const double* q;  // q[k] = (2*h^2) * ag(t[desde + k])
  int desde, hasta;
  int N;           // integration points of the group, at least 3
  double dosH;     // 2*h
  double uPrevio;  // the displacement one step before the start
};

// Per lane: the oscillator's constants in; between blocks, the last three
// displacements and the running peaks; after the last block, the peaks.
struct LanesGrupo {
  const double *A, *B, *C, *c, *w2;  // W values each
  double* estado;                    // 9*W, kept by the caller between blocks
  double* picos;                     // 6*W: max u, min u, max v, min v, max a, min a
  // With the points of the peaks: the point (0 to N-1) of each of those six,
  // the first where several tie, as 6*W doubles kept between blocks.
  double* puntos;
};

// `ConPuntos` adds where each peak is, for the times of the peaks: the same
// peaks, and its own copy of the loop, so that the program's pays nothing.
template <int W, bool ConPuntos = false>
struct Kernel {
  typedef typename Carriles<W>::Vector V;

  static V cargar(const double* p) {
    V v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
  }
  static void guardar(double* p, V v) { __builtin_memcpy(p, &v, sizeof v); }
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
  // The same, and the point `p` where a new one is taken.
  static void tomar(V x, V& mayor, V& menor, V p, V& enMayor, V& enMenor) {
    if constexpr (ConPuntos) {
      enMayor = x > mayor ? p : enMayor;
      enMenor = x < menor ? p : enMenor;
    }
    tomar(x, mayor, menor);
  }
  // a_t = -(v*c + u*w2), as the total-acceleration pass forms it.
  static V aceleracion(V v, V u, V c, V w2) { return -(v * c + u * w2); }

  // What a lane carries from one point to the next.
  struct Estado {
    V anterior, previo, antePrevio;  // u[i-1], u[i-2], u[i-3]
    V mayorU, menorU, mayorV, menorV, mayorA, menorA;
    V enMayorU, enMenorU, enMayorV, enMenorV, enMayorA, enMenorA;  // with ConPuntos
  };

  // The first three displacements, from rest, and what they already tell.
  static Estado empezar(const CargasBloque& b, V A, V B, V C, V c, V w2, V dosH) {
    const V u0 = repetido(0.0);
    const V u1 = repetido(b.q[0]) / A - u0 * B - C * repetido(b.uPrevio);
    const V u2 = repetido(b.q[1]) / A - u1 * B - C * u0;
    const V p0 = repetido(0.0), p1 = repetido(1.0), p2 = repetido(2.0);
    Estado e{};
    e.mayorU = u0;
    e.menorU = u0;
    e.enMayorU = e.enMenorU = p0;
    tomar(u1, e.mayorU, e.menorU, p1, e.enMayorU, e.enMenorU);
    tomar(u2, e.mayorU, e.menorU, p2, e.enMayorU, e.enMenorU);
    // The one-sided velocity at the start needs only those three.
    const V v0 = (repetido(4.0) * u1 + repetido(-3.0) * u0 - u2) / dosH;
    const V a0 = aceleracion(v0, u0, c, w2);
    e.mayorV = v0;
    e.menorV = v0;
    e.mayorA = a0;
    e.menorA = a0;
    e.enMayorV = e.enMenorV = e.enMayorA = e.enMenorA = p0;
    const V v1 = (u2 - u0) / dosH;
    tomar(v1, e.mayorV, e.menorV, p1, e.enMayorV, e.enMenorV);
    tomar(aceleracion(v1, u1, c, w2), e.mayorA, e.menorA, p1, e.enMayorA, e.enMenorA);
    e.anterior = u2;
    e.previo = u1;
    e.antePrevio = u0;
    return e;
  }

  static Estado recuperar(const LanesGrupo& l) {
    Estado e{};
    V* campos[] = {&e.anterior, &e.previo, &e.antePrevio, &e.mayorU, &e.menorU,
                   &e.mayorV,   &e.menorV, &e.mayorA,     &e.menorA};
    for (int j = 0; j < 9; ++j) *campos[j] = cargar(l.estado + j * W);
    if constexpr (ConPuntos) {
      V* puntos[] = {&e.enMayorU, &e.enMenorU, &e.enMayorV, &e.enMenorV, &e.enMayorA, &e.enMenorA};
      for (int j = 0; j < 6; ++j) *puntos[j] = cargar(l.puntos + j * W);
    }
    return e;
  }
  static void conservar(const Estado& e, const LanesGrupo& l) {
    const V campos[] = {e.anterior, e.previo, e.antePrevio, e.mayorU, e.menorU,
                        e.mayorV,   e.menorV, e.mayorA,     e.menorA};
    for (int j = 0; j < 9; ++j) guardar(l.estado + j * W, campos[j]);
    guardarPuntos(e, l);
  }
  static void guardarPuntos(const Estado& e, const LanesGrupo& l) {
    if constexpr (ConPuntos) {
      const V puntos[] = {e.enMayorU, e.enMenorU, e.enMayorV, e.enMenorV, e.enMayorA, e.enMenorA};
      for (int j = 0; j < 6; ++j) guardar(l.puntos + j * W, puntos[j]);
    }
  }

  static void integrar(const CargasBloque& b, const LanesGrupo& l) {
    const V A = cargar(l.A), B = cargar(l.B), C = cargar(l.C);
    const V c = cargar(l.c), w2 = cargar(l.w2);
    const V dosH = repetido(b.dosH);
    int i = b.desde;
    Estado e{};
    if (i == 1) {
      e = empezar(b, A, B, C, c, w2, dosH);
      i = 3;
    } else {
      e = recuperar(l);
    }
    // Locals, so that the loop keeps its state in registers.
    V anterior = e.anterior, previo = e.previo, antePrevio = e.antePrevio;
    V mayorU = e.mayorU, menorU = e.menorU, mayorV = e.mayorV, menorV = e.menorV;
    V mayorA = e.mayorA, menorA = e.menorA;
    V enMayorU = e.enMayorU, enMenorU = e.enMenorU, enMayorV = e.enMayorV;
    V enMenorV = e.enMenorV, enMayorA = e.enMayorA, enMenorA = e.enMenorA;
    // The point of the velocity formed at step i is the one before it.
    V punto = repetido(static_cast<double>(i - 1));
    const V uno = repetido(1.0);
    const double* q = b.q - b.desde;
    for (; i < b.hasta; ++i) {
      const V ui = repetido(q[i]) / A - anterior * B - C * previo;
      if constexpr (ConPuntos) {
        const V siguiente = punto + uno;
        tomar(ui, mayorU, menorU, siguiente, enMayorU, enMenorU);
        const V v = (ui - previo) / dosH;
        tomar(v, mayorV, menorV, punto, enMayorV, enMenorV);
        tomar(aceleracion(v, anterior, c, w2), mayorA, menorA, punto, enMayorA, enMenorA);
        punto = siguiente;
      } else {
        tomar(ui, mayorU, menorU);
        // The interior velocity of the point before, now that its successor is known.
        const V v = (ui - previo) / dosH;
        tomar(v, mayorV, menorV);
        tomar(aceleracion(v, anterior, c, w2), mayorA, menorA);
      }
      antePrevio = previo;
      previo = anterior;
      anterior = ui;
    }
    const Estado fin = {anterior, previo,   antePrevio, mayorU,   menorU,
                        mayorV,   menorV,   mayorA,     menorA,   enMayorU,
                        enMenorU, enMayorV, enMenorV,   enMayorA, enMenorA};
    if (b.hasta < b.N) {
      conservar(fin, l);
      return;
    }
    // The one-sided velocity at the end needs only the last three.
    const V vN = (repetido(3.0) * anterior - repetido(4.0) * previo + antePrevio) / dosH;
    const V ultimo = repetido(static_cast<double>(b.N - 1));
    tomar(vN, mayorV, menorV, ultimo, enMayorV, enMenorV);
    tomar(aceleracion(vN, anterior, c, w2), mayorA, menorA, ultimo, enMayorA, enMenorA);
    const V resultados[6] = {mayorU, menorU, mayorV, menorV, mayorA, menorA};
    for (int j = 0; j < 6; ++j) guardar(l.picos + j * W, resultados[j]);
    Estado final = fin;
    final.enMayorV = enMayorV;
    final.enMenorV = enMenorV;
    final.enMayorA = enMayorA;
    final.enMenorA = enMenorA;
    guardarPuntos(final, l);
  }
};
