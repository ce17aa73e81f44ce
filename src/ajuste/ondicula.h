#pragma once

// The adjustment function of the time-domain spectral matching: the
// improved tapered cosine wavelet of Al Atik and Abrahamson (2010,
// Earthquake Spectra 26(3), 601-617),
//
//   f(t) = cos(w' (t - tj + dtj)) exp(-((t - tj + dtj) / gj)^2),
//   w' = w sqrt(1 - xi^2), gj = 1.178 fj^-0.93, dtj = atan(sqrt(1 - xi^2) / xi) / w',
//
// for the oscillator of period T = 1/fj and damping xi whose peak is at tj.
// Its shift dtj puts the oscillator's response to it at its peak at tj; the
// Gaussian taper over a few cycles makes its velocity and displacement
// vanish after it (its integrals are of order exp(-(w' gj / 2)^2), below
// 1e-5), so that it leaves no drift.
struct Ondicula {
  // `ciclos` stretches the taper: 1 is Al Atik and Abrahamson's.
  Ondicula(double T, double xi, double ciclos = 1.0);

  double periodo, omegaP, gamma, desfase;

  // f(t) for a peak at `tPico`.
  double valor(double t, double tPico) const;
  // Beyond this distance from its centre, tPico - desfase, it is below 1e-7.
  double alcance() const { return 4.0 * gamma; }
};
