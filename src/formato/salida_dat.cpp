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

// The decimals that show `T` as its four significant digits do, the zeros
// at their end left out: 0.0112 needs four, 0.5 one, 0.0099996 (0.01000)
// two. The exponent is that of the printed digits, after their rounding.
int decimalesDe(double T) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%.3e", T);  // d.ddde[+-]xx
  const char* e = std::strchr(texto, 'e');
  int cifras = 4;
  while (cifras > 1 && texto[cifras] == '0') --cifras;
  return cifras - 1 - std::atoi(e + 1);
}

FormatoPeriodo formatoParaPeriodos(const std::vector<double>& periodos) {
  // Seventeen significant digits are all a double has.
  constexpr int kMaxDecimales = 20;
  FormatoPeriodo f;
  for (double T : periodos) {
    if (T > 0.0) f.decimales = std::max(f.decimales, std::min(kMaxDecimales, decimalesDe(T)));
  }
  for (double T : periodos) {
    f.ancho = std::max(f.ancho, std::snprintf(nullptr, 0, "%.*f", f.decimales, T));
  }
  return f;
}
