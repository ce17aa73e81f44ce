#pragma once

// The measures of one record, exact for the function linear between its
// samples (sample i at i dt, from 0 to (n - 1) dt; v(0) = d(0) = 0; no
// baseline correction), as medidas.csv gives them.
#include <string>
#include <vector>

#include "dominio/registros.h"
#include "medidas/fourier.h"

struct MedidasRegistro {
  double dt = 0.0;
  int n = 0;
  double pga = 0.0, tPga = 0.0;  // g, s
  double pgv = 0.0, tPgv = 0.0;  // m/s, s
  double pgd = 0.0, tPgd = 0.0;  // m, s
  double arias = 0.0;            // m/s
  double t5 = 0.0, t75 = 0.0, t95 = 0.0, d5_75 = 0.0, d5_95 = 0.0;  // s
  double duracionAcotada = 0.0;  // s
  double cav = 0.0;              // m/s
  double cavEstandar = 0.0;      // g s
  double siHousner = 0.0;        // m
  double asi = 0.0;              // g s
  double aRms = 0.0;             // g
  double tm = 0.0, tp = 0.0;     // s
};

// EPRI's standardized CAV counts a second whose largest |a| reaches this.
constexpr double kUmbralCavEstandarG = 0.025;
// The bracketed duration's threshold unless asked otherwise [g].
constexpr double kUmbralAcotadaG = 0.05;

// Why `acumulada`, the integral of the square of `registro`'s samples,
// means nothing: it overflowed (samples near 1e150 and beyond); "" when it
// did not.
std::string desbordeDeLosCuadrados(const std::vector<double>& acumulada,
                                   const Acelerograma& registro);

// The measures of `registro` (samples in m/s^2), the bracketed duration at
// `umbralG` [g], the spectrum intensities on up to `hilos` threads; without
// `espectrales`, the intensities and Tp are NaN, and the call a small part
// of the time. False with the reason in `error` for a record of fewer than
// 2 samples or all zero, whose durations do not exist.
bool medirRegistro(const Acelerograma& registro, double umbralG, int hilos, MedidasRegistro& m,
                   std::string& error, bool espectrales = true);
