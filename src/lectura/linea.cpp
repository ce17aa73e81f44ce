#include "lectura/linea.h"

bool leerLinea(std::FILE* archivo, char (&linea)[kLargoLinea]) {
  return std::fgets(linea, kLargoLinea, archivo) != nullptr;
}

bool esComentario(const char* linea) { return linea[0] == '%'; }
