#include "calculo/tramo.h"

Tramo::Tramo(double K, double c, double h) : K_(K), c_(c) {
  if (K > 0.0) {
    const double d = c * c - 4.0 * K;
    if (d < 0.0) {
      caso_ = Caso::kSubamortiguado;
      lambda_ = -c / 2.0;
      omegaD_ = std::sqrt(K - c * c / 4.0);
    } else if (d > 0.0) {
      caso_ = Caso::kSobreamortiguado;
      r1_ = -(c + std::sqrt(d)) / 2.0;
      r2_ = K / r1_;  // their product is K: no cancellation in the smaller
    } else {
      caso_ = Caso::kCritico;
      lambda_ = -c / 2.0;
    }
  } else {
    caso_ = c > 0.0 ? Caso::kSinRigidez : Caso::kLibre;
  }
  // The transition by superposition of the four unit cases.
  const Estado du = en({1.0, 0.0}, 0.0, 0.0, h), dv = en({0.0, 1.0}, 0.0, 0.0, h);
  const Estado dp = en({}, 1.0, 0.0, h), dq = en({}, 0.0, 1.0, h);
  paso_ = {du.u, dv.u, dp.u, dq.u, du.v, dv.v, dp.v, dq.v};
}

Estado Tramo::en(const Estado& x, double p0, double q, double tau) const {
  switch (caso_) {
    case Caso::kLibre:
      return {x.u + x.v * tau + p0 * tau * tau / 2.0 + q * tau * tau * tau / 6.0,
              x.v + p0 * tau + q * tau * tau / 2.0};
    case Caso::kSinRigidez: {
      // u' = b + (q/c) tau + (v0 - b) e^(-c tau)
      const double b = (p0 - q / c_) / c_;
      const double w0 = x.v - b, e = std::exp(-c_ * tau);
      return {x.u + b * tau + q / (2.0 * c_) * tau * tau + w0 * (-std::expm1(-c_ * tau)) / c_,
              b + q / c_ * tau + w0 * e};
    }
    default:
      break;
  }
  // The particular solution P + Q tau; y = u - (P + Q tau) is free vibration.
  const double Q = q / K_, P = (p0 - c_ * Q) / K_;
  const double y0 = x.u - P, w0 = x.v - Q;
  double y = 0.0, w = 0.0;
  if (caso_ == Caso::kSubamortiguado) {
    const double e = std::exp(lambda_ * tau), C = std::cos(omegaD_ * tau),
                 S = std::sin(omegaD_ * tau);
    const double B = (w0 - lambda_ * y0) / omegaD_;
    y = e * (y0 * C + B * S);
    w = e * (w0 * C + (lambda_ * B - y0 * omegaD_) * S);
  } else if (caso_ == Caso::kSobreamortiguado) {
    const double A = (w0 - r2_ * y0) / (r1_ - r2_), B = y0 - A;
    const double e1 = std::exp(r1_ * tau), e2 = std::exp(r2_ * tau);
    y = A * e1 + B * e2;
    w = r1_ * A * e1 + r2_ * B * e2;
  } else {
    const double e = std::exp(lambda_ * tau), B = w0 - lambda_ * y0;
    y = (y0 + B * tau) * e;
    w = lambda_ * y + B * e;
  }
  return {y + P + Q * tau, w + Q};
}

Punto TramoEnCurso::ceroDeVelocidad(const Punto& a, const Punto& b) const {
  return raiz(
      [&](double tau, Estado& e, double& d) {
        e = en(tau);
        d = t_.aceleracion(e, p0_, q_, tau);
        return e.v;
      },
      a, a.e.v, b, b.e.v);
}

Punto TramoEnCurso::ceroDeAceleracion() const {
  return raiz(
      [&](double tau, Estado& e, double& d) {
        e = en(tau);
        const double a = t_.aceleracion(e, p0_, q_, tau);
        d = q_ - t_.c() * a - t_.K() * e.v;
        return a;
      },
      {0.0, x_}, a0_, {resto_, fin_}, a1_);
}

int TramoEnCurso::ceros(Punto z[2]) const {
  const double s0 = sentidoInicial();
  if (s0 == 0.0 || fin_.v == 0.0) return 0;
  const Punto inicio{0.0, x_}, final{resto_, fin_};
  if (s0 * fin_.v < 0.0) {
    if (x_.v != 0.0) {
      z[0] = ceroDeVelocidad(inicio, final);
      return 1;
    }
    // From rest the velocity first follows the acceleration, and comes back
    // through zero once the acceleration has turned.
    if (a0_ == 0.0) return 0;
    z[0] = ceroDeVelocidad(ceroDeAceleracion(), final);
    return 1;
  }
  if (!puedeVolver(s0)) return 0;
  const Punto giro = ceroDeAceleracion();
  if (!(s0 * giro.e.v < 0.0)) return 0;
  z[0] = ceroDeVelocidad(inicio, giro);
  z[1] = ceroDeVelocidad(giro, final);
  return 2;
}
