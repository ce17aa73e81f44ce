#pragma once

// A record written in the form of Aceleracion.dat by the programs that make
// one from another (a match, a processing): comment lines, the original's
// identification and interval, the samples at 17 digits, which read back
// as the doubles written.
#include <cstdio>
#include <string>
#include <vector>

#include "dominio/registros.h"

// `comentario` as comment lines, each within the format's width, then each
// of `lineas` as one, then `origen`'s identification and interval and the
// samples [cm/s^2].
void escribirRegistro(std::FILE* s, const Acelerograma& origen, const std::vector<double>& cm,
                      const std::string& comentario, const std::vector<std::string>& lineas = {});
