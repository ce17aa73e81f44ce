#pragma once

#include <cstdio>

#include "calculo/ordenadas.h"
#include "dominio/registros.h"

// Writes the summary (damping, identification, peak ground accelerations)
// and the two header lines of the table.
void escribirResumen(std::FILE* salida, const DatosEspectro& datos, const Acelerograma& registro,
                     const AceleracionTerreno& ag);

// Writes the table row of period `T` [s].
void escribirFila(std::FILE* salida, double T, const OrdenadasEspectro& o);
