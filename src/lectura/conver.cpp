#include "lectura/conver.h"

#include <cstdlib>
#include <cstring>

#include "lectura/linea.h"

namespace {

constexpr int kDentroDeNumero = 1;

bool empiezaNumero(char c) { return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9'); }

bool terminaNumero(char c) { return c == ' ' || c == '\t' || c == '\0'; }

}  // namespace

double conver(const char* linea, int& posicion, int& estado) {
  int primero = 0;
  return conver(linea, posicion, estado, primero);
}

double conver(const char* linea, int& posicion, int& estado, int& primero) {
  const int inicio = posicion;
  if (esComentario(linea)) return 0.0;
  estado = kSinNumero;
  const int largo = static_cast<int>(std::strlen(linea));
  int comienzo = 0;
  // The walk includes the terminator at index `largo`, so that a number
  // running to the end of the line is still ended and read.
  for (int i = inicio; i <= largo; ++i) {
    const char c = linea[i];
    if (estado == kSinNumero) {
      if (empiezaNumero(c)) {
        estado = kDentroDeNumero;
        comienzo = i;
      }
    } else if (terminaNumero(c)) {
      posicion = i + 1;
      estado = kNumeroLeido;
      primero = comienzo;
      // The number's text is atof's from `comienzo` through `i`; strtod on
      // the line itself reads the same value without a copy, since no
      // number's syntax runs across the blank, tab or NUL at `i`.
      return std::strtod(linea + comienzo, nullptr);
    }
  }
  return 0.0;
}
