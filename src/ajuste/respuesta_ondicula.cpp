#include "ajuste/respuesta_ondicula.h"

#include <cmath>
#include <complex>

#include "ajuste/faddeeva.h"
#include "calculo/constantes.h"

RespuestaOndicula::RespuestaOndicula(double T, double xi, const Ondicula& w, double tPico) {
  const double omega = kDosPi / T;
  zw_ = xi * omega;
  wd_ = omega * std::sqrt(1.0 - xi * xi);
  W_ = w.omegaP;
  g_ = w.gamma;
  c_ = tPico - w.desfase;
}

Estado RespuestaOndicula::en(double t) const {
  using Complejo = std::complex<double>;
  const Complejo i(0.0, 1.0), lambda(-zw_, wd_);
  const double S = t - c_;
  const double raizPi = std::sqrt(M_PI);
  // Past six times its taper the wavelet is below 1e-15 of itself, and
  // what is left of the integral up to S, its tail, with it: the response
  // is the free vibration the whole wavelet left.
  const bool pasada = S > 6.0 * g_;
  // The wavelet exp(+-iWS - S^2/g^2) of the two terms: conjugates.
  const double gauss = std::exp(-S * S / (g_ * g_));
  const double coseno = std::cos(W_ * S), seno = std::sin(W_ * S);
  Complejo Z = 0.0;
  for (double signo : {1.0, -1.0}) {
    // The integral of exp(beta s - s^2/g^2) up to S: g sqrt(pi)/2
    // exp(beta^2 g^2/4) erfc(-X), X = S/g - beta g/2; the exponentials
    // combine into that of the wavelet itself, exp(+-iWS - S^2/g^2).
    const Complejo beta = -lambda + signo * W_ * i;
    const Complejo X = S / g_ - beta * g_ / 2.0;
    auto onda = [&]() { return Complejo(gauss * coseno, signo * (gauss * seno)); };
    Complejo termino;
    if (X.real() <= 0.0) {
      termino = onda() * faddeeva(-i * X);
    } else {
      termino = 2.0 * std::exp(lambda * S + beta * beta * (g_ * g_ / 4.0));
      if (!pasada) termino -= onda() * faddeeva(i * X);
    }
    Z += 0.5 * (g_ * raizPi / 2.0) * termino;
  }
  return {Z.imag() / wd_, (lambda * Z).imag() / wd_};
}
