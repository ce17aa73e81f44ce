#pragma once

// The band-pass of the processing, acausal: the record's DFT times
//   H(f) = [1 + (f_hp / f)^(2N)]^(-1/2) [1 + (f / f_lp)^(2N)]^(-1/2),  H(0) = 0,
// the magnitude of a Butterworth high-pass and low-pass of order N, each
// -3 dB at its corner (as CSMIP states its corners), with no phase: the
// peaks stay where they were. Where the accelerograph's own response is
// known, the same product undoes it.
#include <complex>
#include <vector>

#include "medidas/fourier.h"

struct Esquinas {
  double pasoAlto = 0.0, pasoBajo = 0.0;  // Hz
};

// A transducer of natural period T [s] and damping zeta (a fraction of
// critical), which recorded x'' + 2 zeta w x' + w^2 x = -a as -w^2 x.
struct Instrumento {
  double periodo = 0.0, amortiguamiento = 0.0;
};

double pasaBanda(double f, const Esquinas& e, int orden);

// What multiplies the record's DFT (FFTW's sign, e^(-2 pi i f t)) to give
// the ground's: 1 - (f/fi)^2 + 2 i zeta f/fi, fi = 1/T.
std::complex<double> correccionDeInstrumento(double f, const Instrumento& i);

// x (its length already one FFTW transforms fast) filtered in place,
// and corrected for `instrumento` when it is given.
void filtrarAcausal(std::vector<double>& x, double dt, const Esquinas& e, int orden,
                    const Instrumento* instrumento);
