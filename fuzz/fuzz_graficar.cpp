// Feeds arbitrary bytes to the results-file reader and draws what it
// accepts, trapping on a refusal without a reason or a picture that does
// not end.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "formato/salida_dat.h"
#include "graficar/svg.h"
#include "resultados/resultados.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t largo) {
  // The first byte picks the view, so that every view meets every table.
  OpcionesDibujo opciones;
  if (largo > 0) {
    opciones.vista = static_cast<Vista>(bytes[0] % 3);
    ++bytes;
    --largo;
  }
  std::string entrada(reinterpret_cast<const char*>(bytes), largo);
  std::FILE* archivo =
      entrada.empty() ? std::fopen("/dev/null", "r") : fmemopen(&entrada[0], entrada.size(), "r");
  Resultados resultados;
  std::string error;
  const bool leido = leerResultados(archivo, resultados, error);
  std::fclose(archivo);
  if (!leido) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  if (resultados.filas.empty() ||
      resultados.filas.size() > static_cast<std::size_t>(kMaxPeriodosSinLimites)) {
    __builtin_trap();
  }
  const std::vector<Resultados> espectros = {resultados};
  if (!dibujable(espectros, opciones, error)) return 0;
  char* texto = nullptr;
  std::size_t largoTexto = 0;
  std::FILE* salida = open_memstream(&texto, &largoTexto);
  dibujar(salida, espectros, opciones);
  std::fclose(salida);
  const std::string svg(texto, largoTexto);
  std::free(texto);
  if (svg.size() < 7 || svg.compare(svg.size() - 7, 7, "</svg>\n") != 0) __builtin_trap();
  return 0;
}
