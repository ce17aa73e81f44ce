#pragma once

// The files of a selection: seleccion.csv, a row a record at 17
// significant digits, and seleccion.dat, for a person.
#include <cstdio>

#include "objetivo/objetivo.h"
#include "seleccion/biblioteca.h"
#include "seleccion/seleccion.h"

constexpr const char* kArchivoSeleccionCsv = "seleccion.csv";
constexpr const char* kArchivoSeleccionDat = "seleccion.dat";
// The spectra of the set, for its picture: periodo,objetivo,sigma and a
// column a record (its name as in seleccion.csv), its scaled Sa [g].
constexpr const char* kArchivoSeleccionEspectros = "seleccion_espectros.csv";
constexpr const char* kEncabezadoSeleccionCsv =
    "orden,registro,sismo,magnitud,distancia,vs30,factor,desajuste\n";

void escribirSeleccionCsv(std::FILE* s, const Biblioteca& b, const Seleccion& sel);
void escribirSeleccionEspectros(std::FILE* s, const Biblioteca& b, const Seleccion& sel);
void escribirSeleccionDat(std::FILE* s, const Biblioteca& b, const Seleccion& sel,
                          const Objetivo& objetivo, const PedidoSeleccion& p);
