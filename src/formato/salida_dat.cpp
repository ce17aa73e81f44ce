#include "formato/salida_dat.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string lineaDe(const char* texto) {
  std::string linea(texto);
  const std::size_t inicio = linea.find_first_not_of('\n');
  if (inicio == std::string::npos) return "";
  linea.erase(0, inicio);
  linea.erase(linea.find_last_not_of(" \n") + 1);
  return linea;
}

std::string prefijoDe(const char* formato) {
  std::string texto(formato);
  texto.resize(texto.find('%'));
  const std::size_t salto = texto.rfind('\n');
  return salto == std::string::npos ? texto : texto.substr(salto + 1);
}

// The exponent is taken from the printed four-digit mantissa, so that a
// period such as 0.0099996, which rounds to 1.000e-02, counts as 0.01.
FormatoPeriodo formatoParaPeriodos(const std::vector<double>& periodos) {
  // Seventeen significant digits are all a double has.
  constexpr int kMaxDecimales = 20;
  FormatoPeriodo f;
  for (double T : periodos) {
    if (!(T > 0.0)) continue;
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.3e", T);
    const int exponente = std::atoi(std::strchr(texto, 'e') + 1);
    f.decimales = std::max(f.decimales, std::min(kMaxDecimales, 3 - exponente));
  }
  for (double T : periodos) {
    f.ancho = std::max(f.ancho, std::snprintf(nullptr, 0, "%.*f", f.decimales, T));
  }
  return f;
}
