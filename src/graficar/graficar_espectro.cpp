// graficar-espectro: draws the results file of espectro as an SVG picture.
// Usage: graficar-espectro [ENTRADA SALIDA.svg], by default "salida.dat"
// and "espectro.svg" in the working directory.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "graficar/resultados.h"
#include "graficar/svg.h"

namespace {

int fallar(const std::string& mensaje) {
  std::fprintf(stderr, "graficar-espectro: %s\n", mensaje.c_str());
  return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 1 && argc != 3) {
    std::fputs("uso: graficar-espectro [ENTRADA SALIDA.svg]\n", stderr);
    return 2;
  }
  const std::string entrada = argc == 3 ? argv[1] : "salida.dat";
  const std::string destino = argc == 3 ? argv[2] : "espectro.svg";
  std::FILE* archivo = std::fopen(entrada.c_str(), "r");
  if (archivo == nullptr) {
    return fallar("no se pudo abrir '" + entrada + "': " + std::strerror(errno));
  }
  Resultados resultados;
  std::string error;
  const bool leido = leerResultados(archivo, resultados, error);
  std::fclose(archivo);
  if (!leido) return fallar(entrada + ": " + error);

  // Drawn in full before the file is created, so a failure leaves no picture.
  char* texto = nullptr;
  std::size_t largo = 0;
  std::FILE* memoria = open_memstream(&texto, &largo);
  dibujarEspectro(memoria, resultados);
  std::fclose(memoria);
  std::FILE* salida = std::fopen(destino.c_str(), "w");
  bool escrito = salida != nullptr && std::fwrite(texto, 1, largo, salida) == largo;
  if (salida != nullptr) escrito = std::fclose(salida) == 0 && escrito;
  std::free(texto);
  if (!escrito) {
    std::remove(destino.c_str());
    return fallar("no se pudo escribir '" + destino + "'");
  }
  return EXIT_SUCCESS;
}
