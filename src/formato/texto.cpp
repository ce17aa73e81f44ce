#include "formato/texto.h"

#include <cstdio>

std::string formatoLista(const char* plantilla, va_list argumentos) {
  va_list copia;
  va_copy(copia, argumentos);
  const int largo = std::vsnprintf(nullptr, 0, plantilla, copia);
  va_end(copia);
  std::string texto(largo > 0 ? static_cast<std::size_t>(largo) : 0, '\0');
  if (largo > 0) std::vsnprintf(&texto[0], texto.size() + 1, plantilla, argumentos);
  return texto;
}

std::string formato(const char* plantilla, ...) {
  va_list argumentos;
  va_start(argumentos, plantilla);
  std::string texto = formatoLista(plantilla, argumentos);
  va_end(argumentos);
  return texto;
}

std::string textoVisible(const std::string& texto) {
  std::string limpio;
  for (char c : texto) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '\n' || c == '\r') continue;
    limpio += (u >= 0x20 && u < 0x7f) ? c : '?';
  }
  return limpio;
}
