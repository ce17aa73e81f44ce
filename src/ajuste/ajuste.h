#pragma once

// Spectral matching in the time domain (Al Atik and Abrahamson 2010): the
// record, scaled first by the least-squares factor and its bands above the
// target lowered whole (bandas.h), gets at each iteration one wavelet per
// period of the grid at the time of that period's peak,
// their amplitudes from the linear system of how each wavelet moves each
// peak (jacobiano.h), until the spectrum is within tolerance of the target
// at every period of the grid; after each iteration the baseline is
// corrected (linea_base.h), so that the spectrum measured is that of the
// record as it is written.
#include <functional>
#include <vector>

#include "ajuste/linea_base.h"
#include "ajuste/picos.h"

struct PedidoAjuste {
  std::vector<double> periodos;              // the grid [s], increasing (periodosDeAjuste)
  std::vector<double> objetivo;              // the target at each [g]
  std::function<double(double)> objetivoEn;  // the target at any period of the range [g]
  double amortiguamiento = 0.05;
  double precision = 10.0;  // of the engine
  Medida medida = Medida::kPsa;
  int iteraciones = 30;  // at most
  int hilos = 0;         // 0: one per core
};

struct Desajuste {
  double maximo = 0.0, medio = 0.0;  // of |spectrum / target - 1| over the grid
};

struct ResultadoAjuste {
  Componentes registro;          // matched, in cm/s^2
  double factor = 1.0;           // the least-squares factor taken first
  std::vector<double> original;  // the seed's spectrum [g]
  std::vector<double> ajustado;  // the matched one's [g]
  Desajuste antes, despues;
  int iteraciones = 0;  // taken
};

// The grid of a match over [T1, T2]: logarithmic, both ends on it, its
// step in ln T at most 0.4 xi (a fifth of the half-power width 2 xi
// of the oscillator, so that the spectrum between two of its periods
// follows them), and at least 0.005.
std::vector<double> periodosDeAjuste(double T1, double T2, double xi);

Desajuste desajusteDe(const std::vector<double>& espectro, const std::vector<double>& objetivo);

// Precondition: the seed's spectrum is positive on the grid.
ResultadoAjuste ajustar(const Componentes& semilla, const PedidoAjuste& p);
