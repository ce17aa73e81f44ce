#pragma once

// The file format of the constant-ductility spectrum (espectro
// --ductilidad): "salida_inelastica.dat", to be read, with the model and
// the units in its header, and "salida_inelastica.csv", every value as the
// double computed.
#include <cstdio>
#include <vector>

#include "dominio/inelastico.h"
#include "dominio/registros.h"

constexpr const char* kArchivoInelastico = "salida_inelastica.dat";
constexpr const char* kArchivoCsvInelastico = "salida_inelastica.csv";
constexpr const char* kEncabezadoCsvInelastico =
    "periodo,mu,cy,uy,um,ry,psa_elastica,iteraciones\n";

// The whole results file of the rows `filas` of the run of `datos` on
// `registro`, with post-yield stiffness ratio `alfa`.
void escribirSalidaInelastica(std::FILE* s, const DatosEspectro& datos,
                              const Acelerograma& registro, double alfa,
                              const std::vector<FilaInelastica>& filas);

// The CSV: its header, then one line a row.
void escribirCsvInelastico(std::FILE* s, const std::vector<FilaInelastica>& filas);
