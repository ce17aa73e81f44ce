#pragma once

#include <cstdio>
#include <vector>

#include "formato/salida_dat.h"
#include "lectura/errores.h"
#include "lectura/linea.h"
#include "lectura/valores.h"


// Times of the integration, seconds.
struct Intervalo {
  double inicio = 0.0;
  double fin = 0.0;
};

// Where the values of "Aceleracion.dat" came from and what their lines held
// besides, for the warnings after the run.
struct LecturaRegistro {
  int lineaIdentificacion = 0;  // physical lines, from 1; 0: not read
  int lineaDeltatAg = 0;
  Rareza comas;                 // values glued to a decimal comma
  Rareza variosNumeros;         // sample lines holding more than one number
};

// The earthquake record of one run, as read from "Aceleracion.dat".
struct Acelerograma {
  Acelerograma() : muestras(kMaxMuestras + 1, 0.0) {}

  char identificacion[kLargoLinea] = {};  // as read, newline included when it fits
  double DeltatAg = 0.0;                  // sample interval [s]
  // Ground acceleration [m/s^2]; sample i at time i * DeltatAg. One slot more
  // than the capacity: the interpolation of the last interval reads the value
  // one past the last sample, which stays 0.0 so that the record ends at rest.
  std::vector<double> muestras;
  int numPuntos = 0;      // samples stored, 0 to kMaxMuestras
  int lineasMuestra = 0;  // sample lines in the file, also those past the capacity
  double duracion = 0.0;  // numPuntos * DeltatAg [s]
  Intervalo intervalo;    // [0, duracion]: one sample interval past the last sample
  LecturaRegistro lectura;
};

// Reads the record from `archivo` (nullptr when "Aceleracion.dat" could not be
// opened) and writes the accelerogram block of the results file, one error
// line for each problem found. Returns true when the record can be integrated:
// identification, a positive finite sample interval and at least 2 finite
// samples.
bool leerAcelerograma(std::FILE* archivo, ArchivoResultados& salida, Acelerograma& registro);
