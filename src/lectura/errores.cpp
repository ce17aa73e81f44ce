#include "lectura/errores.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

namespace {

std::string sinBlancosAlrededor(const std::string& texto) {
  const char* blancos = " \n";
  const std::size_t inicio = texto.find_first_not_of(blancos);
  if (inicio == std::string::npos) return "";
  return texto.substr(inicio, texto.find_last_not_of(blancos) - inicio + 1);
}

std::string formatear(const char* formato, va_list argumentos) {
  va_list copia;
  va_copy(copia, argumentos);
  const int largo = std::vsnprintf(nullptr, 0, formato, copia);
  va_end(copia);
  std::string texto(largo > 0 ? static_cast<std::size_t>(largo) : 0, '\0');
  if (largo > 0) std::vsnprintf(&texto[0], texto.size() + 1, formato, argumentos);
  return texto;
}

}  // namespace

std::string formato(const char* plantilla, ...) {
  va_list argumentos;
  va_start(argumentos, plantilla);
  std::string texto = formatear(plantilla, argumentos);
  va_end(argumentos);
  return texto;
}

void escribirLineaDeError(ArchivoResultados& salida, const std::string& texto) {
  std::fputs(texto.c_str(), salida.archivo);
  salida.errores.push_back(sinBlancosAlrededor(texto));
}

void escribirError(ArchivoResultados& salida, const char* archivo, const char* formato, ...) {
  va_list argumentos;
  va_start(argumentos, formato);
  const std::string mensaje = formatear(formato, argumentos);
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
  escribirError(salida, archivo,
                "fallo la lectura del archivo despues de la linea %d (%s); lo leido no se usa.",
                lector.numeroLinea(), std::strerror(lector.error()));
  return false;
}
