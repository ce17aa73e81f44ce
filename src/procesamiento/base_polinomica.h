#pragma once

// The baseline of a filtered record as the NGA-West2 processing takes it
// (Ancheta et al. 2013): its displacement, integrated exactly from rest as
// the function linear between the samples, fitted by least squares over
// the samples with c2 t^2 + ... + c6 t^6, and that polynomial's second
// derivative taken from the acceleration at each sample. Having no constant
// or linear term it leaves the start at rest where it was.
#include <vector>

// a in any unit of acceleration, samples at i dt.
void corregirBasePolinomica(std::vector<double>& a, double dt);
