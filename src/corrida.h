#pragma once

#include <cstdio>

#include "calculo/ordenadas.h"
#include "calculo/respuesta.h"
#include "lectura/acelerograma.h"
#include "lectura/datos_espectro.h"

// Everything one run owns, obtained once before the first stage.
struct EstadoCorrida {
  DatosEspectro datos;
  Acelerograma registro;
  RespuestaPeriodo respuesta;  // reused for every period
  OrdenadasEspectro tabla[kMaxPeriodos];
};

// One whole spectrum run: reads the spectrum parameters from `datos` and the
// record from `aceleraciones` (either nullptr when its file could not be
// opened), writes every block of the results file to `salida` and one
// progress line per period to `consola`. Returns true when the spectrum was
// computed; otherwise the results file says why, and holds neither summary
// nor table. A failing `consola` does not disturb the run.
bool correrEspectro(std::FILE* datos, std::FILE* aceleraciones, std::FILE* salida,
                    std::FILE* consola, EstadoCorrida& estado);
