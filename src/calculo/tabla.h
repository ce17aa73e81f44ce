#pragma once

#include <cstdio>
#include <vector>

#include "calculo/ordenadas.h"
#include "dominio/registros.h"

// Writes the summary (damping, identification, peak ground accelerations)
// and the two header lines of the table.
void escribirResumen(std::FILE* salida, const DatosEspectro& datos, const Acelerograma& registro,
                     const AceleracionTerreno& ag);

// Writes the table row of period `T` [s], in the format of the periods of `datos`.
void escribirFila(std::FILE* salida, double T, const OrdenadasEspectro& o,
                  const DatosEspectro& datos);

// Writes the progress line of period `T` [s] to the console.
void escribirAvance(std::FILE* consola, double T, const DatosEspectro& datos);

// Writes the whole table as "salida.csv" holds it: the header, then one row
// per period with every value as computed.
void escribirCsv(std::FILE* csv, const DatosEspectro& datos,
                 const std::vector<OrdenadasEspectro>& tabla);
