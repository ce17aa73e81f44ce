#pragma once

#include <cstdio>

#include "lectura/errores.h"

// The frame each input stage writes around its own lines.
struct TextosBloque {
  const char* sinArchivo;  // the file could not be opened
  const char* leyendo;     // before the stage's own lines
  const char* cierre;      // last, whether or not the file was opened
};

// Writes the frame and, when the file is open, runs `leer()` inside it.
// Returns what `leer` returns, or false when there was no file.
template <class Lector>
bool leerBloque(std::FILE* archivo, ArchivoResultados& salida, const TextosBloque& textos,
                Lector leer) {
  bool usable = false;
  if (archivo == nullptr) {
    escribirLineaDeError(salida, textos.sinArchivo);
  } else {
    std::fputs(textos.leyendo, salida.archivo);
    usable = leer();
  }
  std::fputs(textos.cierre, salida.archivo);
  return usable;
}
