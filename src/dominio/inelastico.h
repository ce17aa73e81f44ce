#pragma once

// What the constant-ductility spectrum is of and what each of its rows
// holds: the engine fills them, the results files write them.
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
