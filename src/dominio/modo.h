#pragma once

// How a run may differ from the plain one, as the command line asks: the
// whole record and every period, a list of periods in place of the grid,
// a CSV table beside the results file. Without any, the run is the plain
// one, byte for byte.
#include <memory>
#include <string>
#include <vector>

#include "formato/salida_dat.h"

// Beyond this a period is too short for the record: the plain run refuses
// it rather than take hundreds of megabytes and minutes for one row.
constexpr double kMaxPuntosIntegracion = 10000000.0;
// Without limits, the number of points stays a 32-bit count; at about a
// nanosecond a point and a lane, such a period takes seconds.
constexpr double kMaxPuntosSinLimites = 2000000000.0;

// Periods given on the command line in place of the grid of "Datos.dat".
struct ListaPeriodos {
  std::string origen;            // as the results file names it: 'archivo' and its folder, or T1:T2:N
  std::string argumento;         // of --periodos, as given
  std::string archivo;           // the file as given, read from the working directory; "" for T1:T2:N
  std::vector<double> periodos;  // [s], in the order given
};

struct ModoCorrida {
  bool sinLimites = false;                     // every sample and every period, precision up to 50
  bool csv = false;                            // the table at full precision in salida.csv
  std::shared_ptr<const ListaPeriodos> lista;  // none: the grid of "Datos.dat"
};

// What a run in one mode takes at most.
struct Capacidades {
  int muestras;            // samples of the record
  bool cortar;             // a longer record is cut there (otherwise refused)
  int periodos;            // periods of the table
  bool reespaciar;         // a finer grid is re-spaced to that many (otherwise refused)
  double precisionMaxima;  // the precision is clamped to 2 up to this
  double puntos;           // integration points of one period
  // A line among the samples without one, or a NUL byte, is an error rather
  // than passed over: where samples must line up (a pair, a whole record),
  // a missing one shifts every one after it.
  bool estricto;
};

// The precision a run uses for the one asked: clamped to 2 up to the mode's
// largest.
inline double precisionAcotada(double precision, const Capacidades& cap) {
  if (precision < kMinPrecision) return kMinPrecision;
  if (precision > cap.precisionMaxima) return cap.precisionMaxima;
  return precision;
}

inline Capacidades capacidadesDe(const ModoCorrida& modo) {
  Capacidades c = {kMaxMuestras,  true, kMaxPeriodos, true, kMaxPrecision, kMaxPuntosIntegracion,
                   modo.sinLimites};
  if (modo.sinLimites) {
    c.muestras = kMaxMuestrasSinLimites;
    c.cortar = false;
    c.precisionMaxima = kMaxPrecisionSinLimites;
    c.puntos = kMaxPuntosSinLimites;
  }
  if (modo.sinLimites || modo.lista) {
    c.periodos = kMaxPeriodosSinLimites;
    c.reespaciar = false;
  }
  return c;
}
