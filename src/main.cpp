// espectro: the elastic response spectrum of one earthquake record.
// Reads "Datos.dat" and "Aceleracion.dat" from the working directory and
// writes "salida.dat"; exit status 0 when the spectrum was computed.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "corrida.h"

namespace {

void cerrarSiAbierto(std::FILE* archivo) {
  if (archivo != nullptr) std::fclose(archivo);
}

}  // namespace

int main() {
  // A console reader that goes away must not end the run: the results file
  // is what matters, and progress lines are only a courtesy.
  std::signal(SIGPIPE, SIG_IGN);

  std::FILE* salida = std::fopen("salida.dat", "w");
  if (salida == nullptr) {
    std::fputs("espectro: no se pudo crear el archivo de resultados 'salida.dat'.\n", stderr);
    return EXIT_FAILURE;
  }
  std::FILE* datos = std::fopen("Datos.dat", "r");
  std::FILE* aceleraciones = std::fopen("Aceleracion.dat", "r");
  auto estado = std::make_unique<EstadoCorrida>();
  const bool calculado = correrEspectro(datos, aceleraciones, salida, stdout, *estado);
  cerrarSiAbierto(datos);
  cerrarSiAbierto(aceleraciones);

  const bool escrito = !std::ferror(salida);
  if (std::fclose(salida) != 0 || !escrito) {
    std::fputs("espectro: fallo la escritura de 'salida.dat'; el archivo quedo incompleto.\n",
               stderr);
    return EXIT_FAILURE;
  }
  if (!calculado) {
    std::fputs("espectro: no se calculo el espectro; 'salida.dat' dice por que.\n", stderr);
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
