#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "archivos/identidad.h"
#include "calculo/espectro_inelastico.h"
#include "calculo/motor.h"
#include "dominio/modo.h"

// What the command line sets for every folder of a run.
struct AjustesCorrida {
  Motor motor = Motor::kAutomatico;  // how the ordinates are computed: the same bits any way
  ModoCorrida modo;                  // what changes of the plain run
  int hilos = 1;                     // threads the periods of one folder may take (0: one per core)
  std::vector<double> percentiles;   // of a pair, asked besides 0, 50 and 100
  ModeloInelastico inelastico;       // no ductilities: no constant-ductility spectrum
  // Every folder's inputs, in a run of several, taken once for all of them.
  std::shared_ptr<const Identidades> entradas;
};

// How the run of one folder ended.
struct ResultadoCarpeta {
  int estado = 1;            // exit status: 0 when the spectrum was computed and written
  const char* medida = "Psa";  // what psaMaxima is of: Psa, or RotD50 for a pair
  double psaMaxima = 0.0;    // the largest Psa of the table [g], when computed
  double periodo = 0.0;      // its period [s]
  int periodos = 0;          // rows of the table
  int decimalesPeriodo = 3;  // as the table prints the periods
  std::string razon;         // why not, when not: the first error, as the console shows it
};

// Runs the spectrum of folder `carpeta` ("" for the working directory): its
// "Datos.dat" and "Aceleracion.dat", its own "salida.dat", which replaces
// the previous one only once complete. Progress lines go to `consola`
// (nullptr: none); the warnings, each error line of the results file and a
// last line saying why the run failed go to `errores`, each beginning
// "espectro: " (or "espectro: aviso: ") and then `prefijo`.
ResultadoCarpeta correrEnCarpeta(const std::string& carpeta, std::FILE* consola, std::FILE* errores,
                                 const AjustesCorrida& ajustes = AjustesCorrida(),
                                 const std::string& prefijo = "");
