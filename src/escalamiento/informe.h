#pragma once

// What escalar-registros writes: escalamiento.csv (every number to 17
// digits), escalamiento.dat (for reading), and objetivo.csv of --tabla.
#include <cstdio>
#include <string>
#include <vector>

#include "escalamiento/factores.h"

constexpr const char* kArchivoEscalamientoCsv = "escalamiento.csv";
constexpr const char* kArchivoEscalamientoDat = "escalamiento.dat";
constexpr const char* kArchivoObjetivoCsv = "objetivo.csv";
constexpr const char* kCabeceraEscalamiento =
    "carpeta,identificacion,medida,factor_registro,factor,ecm,razon_min,periodo_razon_min,"
    "razon_max,periodo_razon_max";

// What a scaling run asked and found, for both files.
struct Escalamiento {
  std::string objetivo;  // the target's description
  double desde = 0.0, hasta = 0.0;
  std::string medida;
  double criterio = 0.0;  // 0: none asked
  double amortiguamiento = -1.0;  // of the suite's spectra; -1: their files do not say
  std::vector<EspectroRegistro> suite;
  std::vector<FactorRegistro> factores;
  FactorSuite comun;
};

void escribirEscalamientoCsv(std::FILE* salida, const Escalamiento& e);
void escribirEscalamientoDat(std::FILE* salida, const Escalamiento& e);
// periodo,sa; with `sigma` (a conditional spectrum's), periodo,sa,sigma.
void escribirObjetivoCsv(std::FILE* salida, const std::vector<double>& periodos,
                         const std::vector<double>& sa, const std::vector<double>* sigma = nullptr);
