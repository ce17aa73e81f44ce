#include "lectura/valores.h"

#include "lectura/conver.h"
#include "lectura/linea.h"

namespace {

// Takes the first `cuantos` numbers of a value line, or none of them.
bool numerosDeLinea(const char* linea, double* valores, int cuantos) {
  double leidos[3];
  int posicion = 0;
  for (int k = 0; k < cuantos; ++k) {
    int estado = kSinNumero;
    leidos[k] = conver(linea, posicion, estado);
    if (estado != kNumeroLeido) return false;
  }
  for (int k = 0; k < cuantos; ++k) valores[k] = leidos[k];
  return true;
}

}  // namespace

bool leerValores(std::FILE* archivo, double* valores, int cuantos) {
  char linea[kLargoLinea];
  while (leerLinea(archivo, linea)) {
    if (esComentario(linea)) continue;
    if (numerosDeLinea(linea, valores, cuantos)) return true;
  }
  return false;
}
