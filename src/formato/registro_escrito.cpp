/*
 * Writes an acceleration record as text: comments behind '%', then identification, interval and
 * one sample per line, with no count of samples. Only `comentario` is wrapped to the width; each
 * of `lineas` goes out as it comes.
 */
#include "formato/registro_escrito.h"

#include <algorithm>

namespace {

// A comment of any length as lines of the format's width (98 characters
// and the line end), broken at spaces.
void escribirComentario(std::FILE* s, const std::string& texto) {
  constexpr std::size_t kAncho = 96;  // after "% "
  std::size_t desde = 0;
  while (desde < texto.size()) {
    std::size_t hasta = std::min(texto.size(), desde + kAncho);
    if (hasta < texto.size()) {
      // The search includes hasta itself, so a piece of exactly 96 that ends at a space stays
      // whole. A 100-character word is cut into 96 and 4; espacio > desde keeps a piece from being
      // empty, which would stall the loop.
      const std::size_t espacio = texto.rfind(' ', hasta);
      if (espacio != std::string::npos && espacio > desde) hasta = espacio;
    }
    std::fprintf(s, "%% %s\n", texto.substr(desde, hasta - desde).c_str());
    desde = hasta;
    while (desde < texto.size() && texto[desde] == ' ') ++desde;
  }
}

}  // namespace

void escribirRegistro(std::FILE* s, const Acelerograma& origen, const std::vector<double>& cm,
                      const std::string& comentario, const std::vector<std::string>& lineas) {
  escribirComentario(s, comentario);
  for (const std::string& l : lineas) std::fprintf(s, "%% %s\n", l.c_str());
  std::string identificacion = origen.identificacion;
  // A line end kept from the source would add a blank line before the interval.
  while (!identificacion.empty() &&
         (identificacion.back() == '\n' || identificacion.back() == '\r'))
    identificacion.pop_back();
  std::fprintf(s, "%s\n", identificacion.c_str());
  std::fprintf(s, "%.17g\n", origen.DeltatAg);
  for (double x : cm) std::fprintf(s, "%.17g\n", x);
}
