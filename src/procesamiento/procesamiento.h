#pragma once

// An uncorrected record made usable, step by step as the README gives the
// references: the instrument's response undone, the mean and the trend
// removed, a Hann taper at each end, zeros padded before and after, the
// acausal band-pass, the baseline of the displacement; the pads kept.
#include <optional>
#include <string>
#include <vector>

#include "procesamiento/filtro.h"

constexpr int kOrdenPorOmision = 4;
constexpr int kOrdenMaximo = 8;
constexpr double kAhusadoPorOmision = 0.05;
constexpr double kAhusadoMaximo = 0.5;
// What the program and the module bound their values to: an instrument's
// period is of hundredths of a second (a second is far beyond any
// accelerograph's), a day of pre-event beyond any logger's buffer, and a
// magnitude beyond 10 a slip.
constexpr double kPeriodoInstrumentoMaximo = 1.0;
constexpr double kMagnitudMinima = -2.0, kMagnitudMaxima = 10.0;
constexpr double kRuidoMaximo = 86400.0;

struct PedidoProcesamiento {
  Esquinas esquinas;
  int orden = kOrdenPorOmision;
  double ahusado = kAhusadoPorOmision;  // of the duration at each end
  std::optional<Instrumento> instrumento;
  std::optional<double> ruido;  // the noise window [0, S) [s], when known
  bool recortar = false;        // cut the pads back off
};

struct Procesado {
  std::vector<double> a;  // the processed record, in the unit given
  int relleno = 0;        // the samples of zeros before the record
  std::vector<std::string> banderas;
  double vFinal = 0.0, dFinal = 0.0;       // m/s, m, of a in cm/s^2
  double pga = 0.0, pgv = 0.0, pgd = 0.0;  // g, m/s, m
};

// Seconds of zeros at each end: 1.5 N / f_hp (Converse and Brady 1992;
// Boore 2005), as a whole number of samples.
int muestrasDeRelleno(double dt, double pasoAlto, int orden);

// Corners by magnitude, gmprocess's table, the low-pass at most 0.75 of
// the Nyquist frequency.
Esquinas esquinasPorMagnitud(double magnitud, double dt);

// a in cm/s^2, at least 2 samples; the corners 0 < f_hp < f_lp below the
// Nyquist frequency.
Procesado procesar(const std::vector<double>& a, double dt, const PedidoProcesamiento& p);

// The flags of a processed record that do not depend on a noise window.
std::vector<std::string> banderasDe(const std::vector<double>& original, double dt,
                                    const Procesado& r, const PedidoProcesamiento& p);
