#pragma once

#include <cstdio>
#include <string>
#include <vector>

// One row of the spectrum table of a results file.
struct FilaEspectro {
  double T, Sd, Sv, Sa, Psv, Psa;  // s, m, m/s, g, m/s, g
};

// What a drawing needs of a results file of espectro.
struct Resultados {
  std::string identificacion;  // of the record, trailing blanks trimmed
  double amortiguamiento = 0.0;
  double ag_max = 0.0;  // g
  // How the spectrum was computed, when the file says: 0 where it does not.
  double DeltatAg = 0.0;   // sample interval [s]
  int muestras = 0;        // samples used
  double precision = 0.0;  // integration steps per the shorter of period and interval
  std::vector<FilaEspectro> filas;
  std::string origen;  // the file's name as given, to tell several apart
};

// Reads a results file the way espectro writes it: the summary, the header
// and units lines, then one row per period up to the closing line. Returns
// false with a message in Spanish in `error` when it is not a results file
// (more rows than the periods espectro computes, kMaxPeriodosSinLimites), holds no table (a run
// that failed), holds no rows, has a damaged row, or cannot be read. Reads
// line by line: memory stays bounded whatever the file holds.
bool leerResultados(std::FILE* archivo, Resultados& resultados, std::string& error);
