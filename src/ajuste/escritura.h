/*
 * Declares the CSV writer of a match, which writes to a stream its caller has opened and must
 * close.
 */
#pragma once

// What ajustar-registro writes of one folder.
#include <cstdio>
#include <string>
#include <vector>

#include "dominio/registros.h"

void escribirAjusteCsv(std::FILE* s, const std::vector<double>& periodos,
                       const std::vector<double>& objetivo, const std::vector<double>& original,
                       const std::vector<double>& ajustado);
