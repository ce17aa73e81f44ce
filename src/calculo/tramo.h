#pragma once

// The bilinear oscillator between two events: a linear system under a load
// linear in time, carried in closed form, and the instants inside a step
// where its velocity or acceleration vanish.
#include <algorithm>
#include <cmath>

struct Estado {
  double u = 0.0, v = 0.0;  // relative displacement [m] and velocity [m/s]
};

// An instant of a step [s, from its start] and the state there.
struct Punto {
  double t = 0.0;
  Estado e;
};

// u'' + c u' + K u = p0 + q tau from (u, v) at tau = 0: the particular
// solution of the linear load plus the homogeneous one of the system's own
// roots, underdamped, critical, overdamped, or without stiffness (the
// elastoplastic spring yielding), with or without damping.
class Tramo {
 public:
  // `h`: the sub-step taken whole, whose transition is kept.
  Tramo(double K, double c, double h);

  double K() const { return K_; }
  double c() const { return c_; }

  Estado en(const Estado& x, double p0, double q, double tau) const;

  // en(x, p0, q, h), as a few products: the state after a whole sub-step
  // is linear in (u, v, p0, q).
  Estado pasoCompleto(const Estado& x, double p0, double q) const {
    const Paso& m = paso_;
    return {m.uu * x.u + m.uv * x.v + m.up * p0 + m.uq * q,
            m.vu * x.u + m.vv * x.v + m.vp * p0 + m.vq * q};
  }

  double aceleracion(const Estado& x, double p0, double q, double tau) const {
    return p0 + q * tau - c_ * x.v - K_ * x.u;
  }

  // A bound of |v(ta) - v(0)|, ta the zero of u'' within [0, resto] when
  // it changes sign there, from the state `x` and the acceleration `a0` at
  // the start, under slope `q`.
  double cambioHastaElGiro(const Estado& x, double a0, double q, double resto) const {
    // u'' is free vibration (the particular solution is linear in time):
    // with j = u''', j^2 + K u''^2 never grows (its derivative is -2 c j^2),
    // so |j| <= J = sqrt(j0^2 + K a0^2). Then |u''| <= |a0| + J tau, and
    // <= J (ta - tau) to reach zero at ta <= resto: the area under the
    // smaller of the two.
    const double j0 = q - c_ * a0 - K_ * x.v;
    const double J = std::sqrt(j0 * j0 + K_ * a0 * a0), a = std::fabs(a0);
    const double cruce = std::max(0.0, (resto - a / J) / 2.0);
    const double resto2 = resto - cruce;
    return a * cruce + J * (cruce * cruce / 2.0) + J * (resto2 * resto2 / 2.0);
  }

 private:
  enum class Caso { kSubamortiguado, kCritico, kSobreamortiguado, kSinRigidez, kLibre };
  struct Paso {
    double uu, uv, up, uq, vu, vv, vp, vq;
  };
  double K_, c_;
  Caso caso_;
  double lambda_ = 0.0, omegaD_ = 0.0, r1_ = 0.0, r2_ = 0.0;
  Paso paso_{};
};

// Times within this fraction of a step are one: an event found to it moves
// the state by its square, far below the last digit.
constexpr double kResolucionRelativa = 1e-9;

// The root in [a, b] of f, f(a) and f(b) of opposite signs; f(t, e, d)
// returns the function, the state `e` at t and the derivative `d`. Newton
// steps from the secant's point, kept inside the bracket (bisection when
// one would leave it), until a step falls within the resolution.
template <typename Funcion>
Punto raiz(Funcion f, Punto a, double fa, Punto b, double fb) {
  if (fa == 0.0) return a;
  if (fb == 0.0) return b;
  const double resolucion = kResolucionRelativa * (b.t - a.t);
  double t = a.t + (b.t - a.t) * (fa / (fa - fb));
  Punto p = a;
  for (int k = 0; k < 100; ++k) {
    if (!(t > a.t && t < b.t)) t = a.t + (b.t - a.t) / 2.0;
    double df = 0.0;
    p.t = t;
    const double ft = f(t, p.e, df);
    if (ft == 0.0) return p;
    if ((ft > 0.0) == (fa > 0.0)) {
      a = p;
      fa = ft;
    } else {
      b = p;
    }
    const double paso = ft / df;  // infinite or NaN where df is 0: bisection
    if (std::fabs(paso) <= resolucion || b.t - a.t <= resolucion) return p;
    t -= paso;
  }
  return p;
}

// One phase of the motion over [0, resto] of a sub-step from state `x`:
// the state at the end, and where the velocity vanishes inside.
//
// The sub-step is short enough (under half a damped period) for the
// acceleration to vanish at most once in it, so that the velocity is
// monotone on each side of that instant and vanishes at most twice.
class TramoEnCurso {
 public:
  TramoEnCurso(const Tramo& tramo, const Estado& x, double p0, double q, double resto,
               bool completo)
      : t_(tramo),
        x_(x),
        p0_(p0),
        q_(q),
        resto_(resto),
        fin_(completo ? tramo.pasoCompleto(x, p0, q) : tramo.en(x, p0, q, resto)),
        a0_(tramo.aceleracion(x, p0, q, 0.0)),
        a1_(tramo.aceleracion(fin_, p0, q, resto)) {}

  const Estado& inicio() const { return x_; }
  const Estado& fin() const { return fin_; }
  double resto() const { return resto_; }
  Estado en(double tau) const { return t_.en(x_, p0_, q_, tau); }

  // Where u first moves: the sign of the velocity, or at rest that of the
  // acceleration, or of its derivative.
  double sentidoInicial() const {
    if (x_.v != 0.0) return signo(x_.v);
    return a0_ != 0.0 ? signo(a0_) : signo(q_);
  }

  // The step has no interior zero of the velocity, or a single one with
  // the velocity monotone over the whole step.
  bool sencillo() const {
    const double s0 = sentidoInicial();
    if (s0 == 0.0 || fin_.v == 0.0) return true;
    if (s0 * fin_.v < 0.0) return x_.v != 0.0 && !(a0_ * a1_ < 0.0);
    return !puedeVolver(s0);
  }

  // On a sencillo() step, a bound of |u - c| over it: u is monotone on
  // each side of the velocity's zero, and runs past the farther end by at
  // most the area under the velocity's smaller side.
  double cota(double c) const {
    const double extremos = std::max(std::fabs(x_.u - c), std::fabs(fin_.u - c));
    const double v0 = std::fabs(x_.v), v1 = std::fabs(fin_.v);
    return v0 * v1 > 0.0 && x_.v * fin_.v < 0.0 ? extremos + resto_ * (v0 * v1 / (v0 + v1))
                                                : extremos;
  }

  // The interior zeros of the velocity, in order, with the states there.
  int ceros(Punto z[2]) const;

 private:
  static double signo(double x) { return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0); }
  // The velocity heads toward zero, the acceleration turns within the
  // step, and the velocity is small enough for it to reach zero: it may
  // pass through zero and come back.
  bool puedeVolver(double s0) const {
    return x_.v != 0.0 && a0_ * a1_ < 0.0 && s0 * a0_ < 0.0 &&
           std::fabs(x_.v) <= t_.cambioHastaElGiro(x_, a0_, q_, resto_);
  }
  Punto ceroDeVelocidad(const Punto& a, const Punto& b) const;
  Punto ceroDeAceleracion() const;

  const Tramo& t_;
  Estado x_;
  double p0_, q_, resto_;
  Estado fin_;
  double a0_, a1_;
};
