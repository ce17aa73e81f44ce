#pragma once

// The response of a damped oscillator to a whole wavelet in closed form:
// with f(s) = cos(W s) exp(-s^2 / g^2), s = t - c, and the impulse response
// exp(-z w t) sin(wd t) / wd, u(t) = Im(Z) / wd and v(t) = Im(lambda Z) / wd,
// lambda = -z w + i wd, Z = exp(lambda S) int_-inf^S exp(-lambda s) f(s) ds:
// two Gaussian integrals, erfc of complex arguments, taken through the
// Faddeeva function where it stays bounded.
#include "ajuste/ondicula.h"
#include "calculo/tramo.h"

class RespuestaOndicula {
 public:
  // The oscillator of period T and damping xi (0 < xi < 1) under the
  // wavelet `w` centred for a peak at `tPico`, with unit amplitude.
  RespuestaOndicula(double T, double xi, const Ondicula& w, double tPico);

  // Its state at time t (u'' + c u' + k u = f, from rest long before).
  Estado en(double t) const;

 private:
  double wd_, zw_, W_, g_, c_;
};
