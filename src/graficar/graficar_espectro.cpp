// graficar-espectro: draws the results file of espectro as an SVG picture.
// Usage: graficar-espectro [ENTRADA SALIDA.svg], by default "salida.dat"
// and "espectro.svg" in the working directory.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "archivos/reemplazo.h"
#include "graficar/resultados.h"
#include "graficar/svg.h"

namespace {

int fallar(const std::string& mensaje) {
  std::fprintf(stderr, "graficar-espectro: %s\n", mensaje.c_str());
  return EXIT_FAILURE;
}

int graficar(const std::string& entrada, const std::string& destino) {
  std::FILE* archivo = std::fopen(entrada.c_str(), "r");
  if (archivo == nullptr) {
    return fallar("no se pudo abrir '" + entrada + "': " + std::strerror(errno));
  }
  Resultados resultados;
  std::string error;
  const bool leido = leerResultados(archivo, resultados, error);
  std::fclose(archivo);
  if (!leido || !dibujable(resultados, error)) return fallar(entrada + ": " + error);

  // The picture replaces the destination only once complete: a failure
  // leaves whatever stood there, and never removes a file it did not make.
  ArchivoReemplazo salida;
  if (!salida.abrir(destino, error)) {
    return fallar("no se pudo crear '" + destino + "': " + error);
  }
  dibujarEspectro(salida.get(), resultados);
  if (!salida.confirmar(error)) return fallar("no se pudo escribir '" + destino + "': " + error);
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 1 && argc != 3) {
    std::fputs("uso: graficar-espectro [ENTRADA SALIDA.svg]\n", stderr);
    return 2;
  }
  std::signal(SIGXFSZ, SIG_IGN);
  limpiarTemporalesAlTerminar();
  try {
    return graficar(argc == 3 ? argv[1] : "salida.dat", argc == 3 ? argv[2] : "espectro.svg");
  } catch (const std::bad_alloc&) {
    return fallar("no hay memoria suficiente");
  }
}
