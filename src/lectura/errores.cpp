#include "lectura/errores.h"

#include <cmath>
#include <cstdarg>

void escribirError(std::FILE* salida, const char* archivo, const char* formato, ...) {
  std::fprintf(salida, "\nError en '%s': ", archivo);
  va_list argumentos;
  va_start(argumentos, formato);
  std::vfprintf(salida, formato, argumentos);
  va_end(argumentos);
}

bool verificarFinito(std::FILE* salida, const char* archivo, const char* nombre, double valor) {
  if (std::isfinite(valor)) return true;
  escribirError(salida, archivo, "el valor leido para %s no es un numero finito.", nombre);
  return false;
}

bool faltaValor(std::FILE* salida, const char* archivo, const char* valor) {
  escribirError(salida, archivo, "el archivo termina antes %s.", valor);
  return false;
}
