#pragma once

// What ajustar-registro writes of one folder.
#include <cstdio>
#include <string>
#include <vector>

#include "dominio/registros.h"

// The matched record: `comentario` (as comment lines, each within the
// format's width), the seed's identification, its interval, the samples
// [cm/s^2].
void escribirRegistroAjustado(std::FILE* s, const Acelerograma& semilla,
                              const std::vector<double>& cm, const std::string& comentario);

void escribirAjusteCsv(std::FILE* s, const std::vector<double>& periodos,
                       const std::vector<double>& objetivo, const std::vector<double>& original,
                       const std::vector<double>& ajustado);
