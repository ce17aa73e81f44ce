#pragma once

// The inelastic oscillator of the constant-ductility spectrum: unit mass,
// period T, initial stiffness k = w^2 (w = 2 pi / T, 2 pi as the elastic
// engine takes it), viscous damping c = 2 xi w, and a bilinear hysteretic
// spring with kinematic hardening (slope k, yield force fy, post-yield
// slope alfa k: a linear spring alfa k beside an elastoplastic one (1 -
// alfa) k), under the record as the elastic run integrates it: linear
// between its samples, toward zero over one interval past the last.
//
// Integrated exactly: between events the system is linear under a load
// linear in time, and its closed form carries the state over each step;
// the events (yielding where |u - up| reaches fy/k, unloading where the
// velocity changes sign) and the extremes of u between them are found
// within the step by safeguarded Newton iterations on the closed form.
#include <limits>
#include <vector>

class OsciladorBilineal {
 public:
  // `ag` the n samples [m/s^2] at dt [s]. Precondition: T > 0, xi >= 0,
  // 0 <= alfa < 1.
  OsciladorBilineal(const double* ag, int n, double dt, double T, double xi, double alfa);

  // The largest |u| [m] over the record with yield force `fy` [m/s^2, per
  // unit mass]; fy infinite: the elastic system. It stops once |u| passes
  // `tope`, returning a value above it: enough to know the ductility is
  // beyond a target.
  double desplazamientoMaximo(double fy,
                              double tope = std::numeric_limits<double>::infinity()) const;

  double rigidez() const { return k_; }

 private:
  const double* ag_;
  int n_;
  double h_, inversoDt_;
  int subpasos_;
  double k_, c_, alfa_;
};

// The search of the strength goes down to a millionth of the elastic force:
// a larger ductility it could not reach.
constexpr double kDuctilidadMaxima = 1e6;

// The yield force that gives each target ductility: for mu > 1 the largest
// fy whose mu(fy) = max|u| / (fy/k) equals it (Chopra's rule, mu(fy) not
// being monotonic), to |mu(fy)/mu - 1| <= 1e-3; for mu = 1 the elastic
// system's peak force k u0.
struct Resistencia {
  double fy = 0.0;        // m/s^2
  int iteraciones = 0;    // integrations of the search
  bool convergio = true;  // the tolerance was met
  bool alcanzada = true;  // some fy down to a millionth of the elastic force reached it
};

// Scans fy down from the elastic force f0 = k u0 in steps of 3 % to the
// first that reaches each target, then bisects in log fy between the last
// two; the integrations of a trial stop as soon as the target is passed.
std::vector<Resistencia> resistenciasParaDuctilidades(const OsciladorBilineal& oscilador,
                                                      const std::vector<double>& ductilidades);
