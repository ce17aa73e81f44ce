#include "formato/salida_rotd.h"

#include <cmath>

#include "formato/texto.h"

std::string nombrePercentil(const char* prefijo, double nn) {
  if (nn == std::floor(nn)) return formato("%s%02d", prefijo, static_cast<int>(nn));
  return formato("%s%g", prefijo, nn);
}
