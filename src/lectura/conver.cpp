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
  const int inicio = posicion;
  if (esComentario(linea)) return 0.0;
  estado = kSinNumero;
  const int largo = static_cast<int>(std::strlen(linea));
  int primero = 0;
  // The walk includes the terminator at index `largo`, so that a number
  // running to the end of the line is still ended and read.
  for (int i = inicio; i <= largo; ++i) {
    const char c = linea[i];
    if (estado == kSinNumero) {
      if (empiezaNumero(c)) {
        estado = kDentroDeNumero;
        primero = i;
      }
    } else if (terminaNumero(c)) {
      char texto[kLargoLinea + 1];
      const int n = i - primero + 1;
      std::memcpy(texto, linea + primero, n);
      texto[n] = '\0';
      posicion = i + 1;
      estado = kNumeroLeido;
      return std::atof(texto);
    }
  }
  return 0.0;
}
