#pragma once

// The Konno-Ohmachi (1998) smoothing of a Fourier amplitude spectrum on the
// frequencies j df: at each positive fc, sum W A / sum W over every positive
// frequency, W = [sin(b log10(f/fc)) / (b log10(f/fc))]^4 (1 at f = fc); the
// zero frequency is left as it is.
#include <vector>

// Beyond b = 1000 the window is a thousandth of a decade wide, narrower than
// any detail of a record's spectrum, and the sums grow without bound.
constexpr double kAnchoDeBandaMaximo = 1000.0;

// To 1e-12 of each full sum, in time that grows with the frequencies and
// not with their square: W is an entire function whose derivatives are all
// bounded by (4b)^p, so on cells of log10 f of width 0.45/b its
// interpolation at 14 Chebyshev nodes a side is off by less than 1e-15; the
// sums are gathered on the nodes of each cell and spread back to the
// frequencies of each. Few frequencies are summed directly. Precondition:
// b > 0, amplitudes finite and not negative.
std::vector<double> suavizadoKonnoOhmachi(const std::vector<double>& amplitud, double b);

// The same sums term by term, for the few frequencies and for the tests.
std::vector<double> suavizadoKonnoOhmachiDirecto(const std::vector<double>& amplitud, double b);
