#pragma once

#include <string>
#include <vector>

#include "objetivo/objetivo.h"

// A target given as a file: two columns, period [s] and Sa [g], '%' comment
// lines and blank lines left out, periods increasing, every value positive;
// interpolated linearly in log-log between its points, defined only from its
// first period to its last. False with the reason in `error`, naming the
// file and the line.
bool leerTablaObjetivo(const std::string& ruta, Objetivo& objetivo, std::string& error);

// The same target from its points; `nombre` names it in the messages and
// the descriptions.
bool objetivoDeTabla(const std::vector<double>& T, const std::vector<double>& sa,
                     const std::string& nombre, Objetivo& objetivo, std::string& error);
