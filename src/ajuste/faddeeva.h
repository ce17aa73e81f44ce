#pragma once

// The Faddeeva function w(z) = exp(-z^2) erfc(-i z) in the upper half
// plane, Im z >= 0, by Weideman's rational series (Weideman 1994, SIAM J.
// Numer. Anal. 31(5), 1497-1518) with N = 16 terms: some 6 correct
// digits there, what the matrix of a match asks of it, in a few dozen
// products.
#include <complex>

std::complex<double> faddeeva(std::complex<double> z);
