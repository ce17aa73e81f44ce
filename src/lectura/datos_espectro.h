#pragma once

#include <cstdio>

#include "dominio/modo.h"
#include "dominio/registros.h"
#include "lectura/errores.h"
#include "lectura/valores.h"

// Reads the spectrum parameters from `archivo` (nullptr when "Datos.dat"
// could not be opened), builds the period grid and writes the data block of
// the results file, one error line for each problem found. Returns true when
// every value was found and can be used. `modo` may lift the capacities or
// replace the grid with a list of periods.
bool leerDatosEspectro(std::FILE* archivo, ArchivoResultados& salida, DatosEspectro& datos,
                       const ModoCorrida& modo = ModoCorrida());
