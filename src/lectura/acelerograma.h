#pragma once

#include <cstdio>

#include "dominio/modo.h"
#include "dominio/registros.h"
#include "lectura/errores.h"
#include "lectura/valores.h"

// Reads the record from `archivo` (nullptr when "Aceleracion.dat" could not be
// opened) and writes the accelerogram block of the results file, one error
// line for each problem found. Returns true when the record can be integrated:
// identification, a positive finite sample interval and at least 2 finite
// samples. `modo` may lift the capacity of samples.
bool leerAcelerograma(std::FILE* archivo, ArchivoResultados& salida, Acelerograma& registro,
                      const ModoCorrida& modo = ModoCorrida());
// The same with the capacities given outright.
bool leerAcelerograma(std::FILE* archivo, ArchivoResultados& salida, Acelerograma& registro,
                      const Capacidades& capacidades);
