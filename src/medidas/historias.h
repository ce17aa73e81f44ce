#pragma once

// The record as the engine takes it, a function linear between its
// samples (sample i at i dt, from 0 to (n - 1) dt), and what integrating it
// exactly gives: its velocity and displacement from rest, no baseline
// corrected, and the exact peaks of each, between samples where they lie.
#include <vector>

// Ground motion histories at the samples' times.
struct Historias {
  std::vector<double> t, a, v, d;  // s, m/s^2, m/s, m
};

// The peak of |x| over the record and its time; the first where it ties.
struct Pico {
  double valor = 0.0;
  double tiempo = 0.0;
};

// v and d at every sample, integrated exactly over each linear segment of
// a [m/s^2]. Precondition: n >= 1, dt > 0.
Historias historiasDe(const double* a, int n, double dt);

// The exact peaks of |a|, |v| and |d| of `h` (a at a sample; v where a
// changes sign within a segment; d where v does).
Pico picoDeAceleracion(const Historias& h);
Pico picoDeVelocidad(const Historias& h);
Pico picoDeDesplazamiento(const Historias& h);
