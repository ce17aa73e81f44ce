#pragma once

// The baseline correction of a matched record: a straight line c0 + c1 t
// taken from the acceleration, the one that brings the velocity and the
// displacement at the last sample back to zero, integrated exactly as the
// function linear between the samples (sample k at k dt).
#include <vector>

struct LineaBase {
  double c0 = 0.0;  // [units of a]
  double c1 = 0.0;  // [units of a per s]
};

// The line for `a` (n samples at dt), and `a` corrected by it.
LineaBase corregirLineaBase(std::vector<double>& a, double dt);

// The line of a record of `muestras` samples at dt that is zero but for
// `valores` from sample `desde` on: the correction, linear in the record,
// that a part of it brings.
LineaBase lineaBaseDe(const std::vector<double>& valores, int desde, int muestras, double dt);
