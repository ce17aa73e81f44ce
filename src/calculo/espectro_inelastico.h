#pragma once

// The constant-ductility spectrum of a record: for each period and each
// target ductility, the strength of the bilinear oscillator
// (calculo/inelastico.h) that keeps its ductility at the target.
#include <vector>

// The model besides the period and damping.
struct ModeloInelastico {
  std::vector<double> ductilidades;  // targets mu >= 1, in the order the rows take
  double endurecimiento = 0.0;       // post-yield stiffness ratio alfa, 0 <= alfa < 1
};

// One (period, ductility) of the spectrum.
struct FilaInelastica {
  double periodo = 0.0;      // [s]
  double mu = 0.0;           // the target ductility
  double cy = 0.0;           // yield strength coefficient fy / (m g)
  double uy = 0.0;           // yield displacement cy g / w^2 [m]
  double um = 0.0;           // peak displacement mu uy [m]
  double ry = 0.0;           // strength reduction factor psaElastica / cy
  double psaElastica = 0.0;  // the elastic run's Psa [g]
  int iteraciones = 0;       // integrations the search of fy took
  bool convergio = true;     // the search met its tolerance
  bool alcanzada = true;     // some strength reached the target (not: its smallest trial)
};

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
