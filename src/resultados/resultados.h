#pragma once

#include <cstdio>
#include <string>
#include <vector>

// One row of the spectrum table of a results file.
struct FilaEspectro {
  double T, Sd, Sv, Sa, Psv, Psa;  // s, m, m/s, g, m/s, g
};

// A row known only by its Psa [g] (a pair's curves, a scaling's): Sd =
// Psa g / w^2 and Psv = Psa g / w, both 0 at T = 0.
FilaEspectro filaDePsa(double T, double Psa);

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
  // How its curve is drawn and named, when not as one file among several:
  // the curves of a pair's results (each component, RotD00, 50, 100).
  struct Estilo {
    const char* color = nullptr;  // nullptr: the colour of its place among the files
    const char* trazo = "";
    double grosor = 0.0;
    std::string nombre;  // in the legend
  } estilo;
};

// Reads a results file the way espectro writes it: the summary, the header
// and units lines, then one row per period up to the closing line. Returns
// false with a message in Spanish in `error` when it is not a results file
// (more rows than the periods espectro computes, kMaxPeriodosSinLimites), holds no table (a run
// that failed), holds no rows, has a damaged row, or cannot be read. Reads
// line by line: memory stays bounded whatever the file holds.
bool leerResultados(std::FILE* archivo, Resultados& resultados, std::string& error);

// Whether `archivo` begins as the results of a pair (espectro --rotd)
// do; it is read from its start, and left there, a read that failed still
// failed for the reading that follows.
bool esResultadoDePar(std::FILE* archivo);

// Reads the results of a pair, salida_rotd.dat, as the curves a picture
// draws: each component's Psa thin, RotD50 and RotD100 thick, RotD00 dashed,
// in that order, each with the pair's identification, damping and ag_max
// (the larger of the two) and, for the other panels, Sd = Psa g / w^2 and
// Psv = Psa g / w. The same refusals as leerResultados().
bool leerResultadosDePar(std::FILE* archivo, std::vector<Resultados>& curvas, std::string& error);
