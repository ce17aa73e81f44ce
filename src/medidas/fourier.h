#pragma once

// The Fourier amplitude spectrum of a record: |sum a_k e^(-2 pi i f k dt)| dt
// [m/s] at the frequencies j / (n dt), j = 0 .. n/2, of the record as
// sampled (no padding), by a real FFT (FFTW3); and the mean period of
// Rathje et al. (1998) from it.
#include <complex>
#include <functional>
#include <mutex>
#include <vector>

struct EspectroFourier {
  std::vector<double> frecuencia;  // Hz
  std::vector<double> amplitud;    // m/s
};

// FFTW's planner is not reentrant: every plan of the program is made
// holding this (the transforms themselves run apart).
std::mutex& planificadorFftw();
// fftw_destroy_plan under that same lock, for which it is no less unsafe.
struct fftw_plan_s;
void destruirPlanFftw(fftw_plan_s* plan);

// The least length from n up that FFTW transforms fast: 2^a 3^b 5^c 7^d.
int longitudRapida(int n);

// x, as it is (any padding is the caller's), through its DFT (FFTW's sign,
// e^(-2 pi i f t)) and back, each term X at f = j / (n dt), j = 0 .. n/2,
// changed in between by cambiar(f, n, X), which also divides it by n:
// FFTW's inverse is unnormalised.
void transformarYVolver(std::vector<double>& x, double dt,
                        const std::function<void(double, double, std::complex<double>&)>& cambiar);

// Precondition: n >= 1, dt > 0.
EspectroFourier espectroDeFourier(const double* a, int n, double dt);

// Rathje et al. (1998): sum C^2 / f over sum C^2, over the frequencies
// 0.25 <= f <= 20 Hz [s]; NaN when none has amplitude (a constant record):
// the mean period of no motion is undefined, not zero.
double periodoMedio(const EspectroFourier& e);
