#pragma once

#include <string>
#include <vector>

#include "escalamiento/factores.h"

// The measures a record is scaled by: "psa" from salida.csv; "rotd50",
// "rotd100", "media_geometrica" (of psa_h1 and psa_h2) and "srss" (their
// square root of the sum of squares) from salida_rotd.csv.
bool medidaConocida(const std::string& medida);
bool medidaDePar(const std::string& medida);

// The files of `carpeta` that leerEspectroDeCarpeta() reads for `medida`:
// the table, and the results file beside it.
std::vector<std::string> archivosDeCarpeta(const std::string& carpeta, const std::string& medida);

// The spectrum in `medida` of the results in `carpeta`, at full precision,
// and the record's identification and damping from the results file
// beside them.
// False with the reason in `error`, naming the folder: a run that failed
// (its reason), a table missing, a measure the table does not hold.
bool leerEspectroDeCarpeta(const std::string& carpeta, const std::string& medida,
                           EspectroRegistro& e, std::string& error);
