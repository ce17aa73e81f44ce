#pragma once

// How the peaks of a match move when wavelets are added: the linear
// system of Lilhanand and Tseng (1988) as Al Atik and Abrahamson (2010)
// set it, C b = dR, where C(i, j) is the response, at the time of peak i
// and along its direction, of oscillator i to wavelet j of unit amplitude
// added at peak j along its direction.
#include <vector>

#include "ajuste/ondicula.h"
#include "ajuste/picos.h"

// C, row by row (m x n: the m peaks, of the given periods, the n wavelets,
// wavelet j centred for a peak at lugares[j].tiempo and added along its
// direction), in g per cm/s^2 of wavelet amplitude: the
// response integrated exactly under the wavelet as sampled at the
// record's samples (linear between them), from rest where the oscillator
// has forgotten what came before, on up to `hilos` threads.
// Wavelet j sampled at the record's samples, from sample `desde` on.
struct OndiculaMuestreada {
  int desde = 0;
  std::vector<double> valores;
};
OndiculaMuestreada muestrear(const Ondicula& w, double tPico, double dt, int muestras);

// `muestreadas[j]`: wavelet j as muestrear() samples it at lugares[j].
std::vector<double> matrizDeInfluencia(const std::vector<double>& periodos, double xi, double dt,
                                       int muestras, const std::vector<Ondicula>& ondiculas,
                                       const std::vector<PicoAjuste>& lugares,
                                       const std::vector<OndiculaMuestreada>& muestreadas,
                                       const std::vector<PicoAjuste>& picos, int hilos);
