#pragma once

#include <cstdio>

#include "formato/salida_dat.h"
#include "lectura/errores.h"
#include "lectura/valores.h"


// Where the values of "Datos.dat" came from and what they were before the
// reader adjusted them, for the warnings after the run.
struct LecturaDatos {
  int lineaAmortiguamiento = 0;  // physical lines, from 1; 0: not read
  int lineaGrilla = 0;
  int lineaPrecision = 0;
  double DTLeido = 0.0;         // before the cap to 50 periods
  double precisionLeida = 0.0;  // before the clamp to 2..5
  Rareza comas;                 // values glued to a decimal comma
};

// The spectrum parameters of one run, as read from "Datos.dat".
struct DatosEspectro {
  double amortiguamiento = 0.0;        // fraction of critical damping, 0.05 = 5 %
  double T0 = 0.0;                     // first period of the grid [s]
  double DT = 0.0;                     // period step [s]; replaced when the grid is capped
  double TF = 0.0;                     // last period asked for [s]
  int numPeriodos = 0;                 // periods in the grid; zero or less: none
  double periodos[kMaxPeriodos] = {};  // [s]
  double precision = 0.0;  // steps per the shorter of period and sample interval, 2 to 5
  LecturaDatos lectura;
};

// Reads the spectrum parameters from `archivo` (nullptr when "Datos.dat"
// could not be opened), builds the period grid and writes the data block of
// the results file, one error line for each problem found. Returns true when
// every value was found and can be used.
bool leerDatosEspectro(std::FILE* archivo, ArchivoResultados& salida, DatosEspectro& datos);
