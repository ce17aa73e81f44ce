#pragma once

// The constant-ductility spectrum of a record: for each period and each
// target ductility, the strength of the bilinear oscillator
// (calculo/inelastico.h) that keeps its ductility at the target.
#include <vector>

#include "dominio/inelastico.h"

// The record: `n` samples [m/s^2] at `dt` [s], as the elastic run
// integrates it; the elastic run's Psa [g] of each period and the peak
// ground acceleration [g] of the record.
struct ElasticoDelRegistro {
  const double* ag = nullptr;
  int n = 0;
  double dt = 0.0;
  const std::vector<double>* periodos = nullptr;          // [s], none negative
  const std::vector<double>* amortiguamientos = nullptr;  // one per period
  const std::vector<double>* psa = nullptr;               // one per period [g]
  double pga = 0.0;                                       // [g]
};

// The rows, period by period and within each in the order of the
// ductilities, the periods on up to `hilos` threads (0: one per core).
std::vector<FilaInelastica> espectroInelastico(const ElasticoDelRegistro& registro,
                                               const ModeloInelastico& modelo, int hilos);
