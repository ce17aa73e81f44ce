#pragma once

// The signal-to-noise ratio of a record whose first seconds are noise
// alone (a pre-event buffer), and the corners it gives: the band where the
// record is mostly earthquake.
#include <optional>
#include <vector>

#include "procesamiento/filtro.h"

// The least SNR a frequency must have to stay in the band.
constexpr double kSnrMinimo = 3.0;
// Konno and Ohmachi's b for both spectra (as medidas-registro's is 40, a
// wider window here: the noise window is short and its spectrum rough).
constexpr double kAnchoDeBandaSnr = 20.0;

struct EspectrosSnr {
  std::vector<double> frecuencia, ruido, senal, snr;  // Hz; both amplitudes in cm/s / sqrt(s)
};

// Noise [0, S) and signal [S, end] of `a`, each demeaned and Hann-tapered
// 5 % at both ends; each |DFT| dt divided by the square root of its
// window's duration, the noise zero-padded to the signal's length so that
// both share its frequencies, both smoothed; from the first positive
// frequency on. Precondition: both windows of 2 samples or more.
EspectrosSnr espectrosSnr(const std::vector<double>& a, double dt, double ruido);

// The edges of the contiguous band where SNR >= 3 that holds [fa, fb]; the
// high-pass no lower than what either window resolves (1/duration, 1/S),
// the low-pass at most 0.75 of the Nyquist frequency. None when the SNR
// falls below 3 somewhere in [fa, fb]: `menor` gets the least there.
std::optional<Esquinas> esquinasPorSnr(const EspectrosSnr& e, double fa, double fb, double dt,
                                       double duracion, double ruido, double& menor);

// The least SNR between the corners (inclusive); NaN when no frequency of
// the spectra lies between them.
double snrMinimoEntre(const EspectrosSnr& e, const Esquinas& esquinas);
