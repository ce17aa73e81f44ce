#pragma once

// The baseline correction of a matched record: c1 t + c2 t^2 taken from the
// acceleration, the one that brings the velocity and the displacement at
// the last sample back to zero, integrated exactly as the function linear
// between the samples (sample k at k dt). It is zero at t = 0, so that the
// record starts where its seed did: a constant term would move the first
// sample and start the record in mid-motion.
#include <vector>

struct LineaBase {
  double c1 = 0.0;  // [units of a per s]
  double c2 = 0.0;  // [units of a per s^2]
};

// The correction for `a` (n samples at dt), and `a` corrected by it.
LineaBase corregirLineaBase(std::vector<double>& a, double dt);

// The correction of a record of `muestras` samples at dt that is zero but
// for `valores` from sample `desde` on: the correction, linear in the
// record, that a part of it brings.
LineaBase lineaBaseDe(const std::vector<double>& valores, int desde, int muestras, double dt);
