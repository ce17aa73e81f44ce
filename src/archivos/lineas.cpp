/*
 * Consumes a whole line whatever its length but stores only its start, so that the next call
 * begins on the next line.
 */
#include "archivos/lineas.h"

bool leerLineaAcotada(std::FILE* archivo, std::string& linea, std::size_t maximo, bool& larga) {
  linea.clear();
  larga = false;
  bool alguno = false;
  int c;
  while ((c = std::fgetc(archivo)) != EOF && c != '\n') {
    alguno = true;
    if (linea.size() < maximo) {
      linea += static_cast<char>(c);
    } else {
      larga = true;
    }
  }
  // A last line without a newline still counts.
  if (std::ferror(archivo) || (c == EOF && !alguno)) return false;
  if (!linea.empty() && linea.back() == '\r') linea.pop_back();
  return true;
}
