#pragma once

// The central-difference recurrence itself, shared by the integration of a
// period and by the benchmark of the method's bound.

// Constants of a unit-mass oscillator integrated with step h.
struct Oscilador {
  double w2;       // stiffness, the square of the circular frequency [1/s^2]
  double c;        // damping, 2*xi*w [1/s]
  double A, B, C;  // central-difference coefficients
  double carga;    // 2*h^2, the load factor of one step
};

// Precondition: T > 0 [s], h > 0 [s].
Oscilador oscilador(double T, double amortiguamiento, double h);

// Fills u[0..N-1] from rest; `cargaEn(i)` gives the ground acceleration that
// loads the step yielding u[i] [m/s^2], and ag0 the one at the start.
template <class CargaEn>
void integrarDesplazamientos(const Oscilador& o, double h, int N, double ag0, double* u,
                             CargaEn cargaEn) {
  // The last two displacements are carried in locals, so that the stores
  // of the history never have to be read back on the recurrence's path.
  double uAnterior = 0.0;
  double uPrevio = ((h * h) * ag0) / 2.0;  // the displacement one step before the start
  u[0] = uAnterior;
  for (int i = 1; i < N; ++i) {
    const double ag = cargaEn(i);
    const double ui = (o.carga * ag) / o.A - uAnterior * o.B - o.C * uPrevio;
    u[i] = ui;
    uPrevio = uAnterior;
    uAnterior = ui;
  }
}

// Velocities by differences of the displacements, one-sided at both ends.
// Precondition: N >= 3.
void calcularVelocidades(const double* u, double h, int N, double* v);
