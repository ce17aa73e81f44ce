#pragma once

#include <cstdio>
#include <string>

#include "programa/ejecucion.h"

// The files of the run of one pair.
struct ArchivosPar {
  std::string carpeta;  // of Datos.dat and the results; "" for the working directory
  std::string h1, h2;   // the two components, in the form of Aceleracion.dat
};

// The pair of folder `carpeta` as a suite of pairs holds it: its H1.dat and
// H2.dat.
ArchivosPar parDeCarpeta(const std::string& carpeta);

// Runs the spectrum of the pair `archivos` over every rotation angle
// (RotD), with the parameters of its folder's "Datos.dat", and writes
// "salida_rotd.dat" (and with --csv "salida_rotd.csv"), each replacing the
// previous one only once complete. Progress lines go to `consola` (nullptr:
// none); the warnings of each file and of the pair, the errors and a last
// line saying why the run failed go to `errores` after "espectro: " and
// `prefijo`. A run that fails writes neither file, and removes those of an
// earlier run, which would not be this pair's.
ResultadoCarpeta correrPar(const ArchivosPar& archivos, std::FILE* consola, std::FILE* errores,
                           const AjustesCorrida& ajustes, const std::string& prefijo = "");
