#include "lectura/errores.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

#include "formato/salida_dat.h"
#include "formato/texto.h"

void escribirLineaDeError(ArchivoResultados& salida, const std::string& texto) {
  std::fputs(texto.c_str(), salida.archivo);
  salida.errores.push_back(lineaDe(texto.c_str()));
}

void escribirError(ArchivoResultados& salida, const char* archivo, const char* formato, ...) {
  va_list argumentos;
  va_start(argumentos, formato);
  const std::string mensaje = formatoLista(formato, argumentos);
  va_end(argumentos);
  escribirLineaDeError(salida, "\nError en '" + std::string(archivo) + "': " + mensaje);
}

bool verificarFinito(ArchivoResultados& salida, const char* archivo, const char* nombre,
                     double valor) {
  if (std::isfinite(valor)) return true;
  escribirError(salida, archivo, "el valor leido para %s no es un numero finito.", nombre);
  return false;
}

bool faltaValor(ArchivoResultados& salida, const char* archivo, const LectorLineas& lector,
                const char* valor) {
  if (lecturaCompleta(salida, archivo, lector)) {
    escribirError(salida, archivo, "el archivo termina antes %s.", valor);
  }
  return false;
}

bool lecturaCompleta(ArchivoResultados& salida, const char* archivo, const LectorLineas& lector) {
  if (lector.error() == 0) return true;
  if (lector.error() == kErrorNulo) {
    escribirError(salida, archivo,
                  "la linea %d tiene un byte nulo: no es un archivo de texto (un binario, texto "
                  "UTF-16, un dispositivo como /dev/zero); guarde el registro como texto UTF-8 o "
                  "ASCII.",
                  lector.numeroLinea());
    return false;
  }
  escribirError(salida, archivo,
                "fallo la lectura del archivo despues de la linea %d (%s); lo leido no se usa.",
                lector.numeroLinea(), std::strerror(lector.error()));
  return false;
}
