// espectro: the elastic response spectrum of one earthquake record.
// Reads "Datos.dat" and "Aceleracion.dat" from the working directory (or
// from each folder given) and writes "salida.dat"; exit status 0 when the
// spectrum was computed.
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "archivos/reemplazo.h"
#include "programa/ejecucion.h"
#include "programa/opciones.h"
#include "programa/par.h"
#include "programa/suite.h"

int main(int argc, char** argv) {
  const Opciones opciones = leerOpciones(argc, argv);
  switch (opciones.accion) {
    case Opciones::Accion::kAyuda:
      std::fputs(kTextoAyuda, stdout);
      return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    case Opciones::Accion::kVersion:
      std::fputs(kTextoVersion, stdout);
      return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    case Opciones::Accion::kErrorDeUso:
      std::fprintf(stderr,
                   "espectro: %s\nuso: espectro [-q] [-j N] [--sin-limites] [--periodos=LISTA] "
                   "[--csv] [CARPETA...]\n       espectro --rotd [...] [H1 H2 | CARPETA...]; "
                   "espectro --help lo explica\n",
                   opciones.error.c_str());
      return 2;
    case Opciones::Accion::kCorrer:
      break;
  }
  // A console reader that goes away must not end the run: the results file
  // is what matters, and progress lines are only a courtesy.
  std::signal(SIGPIPE, SIG_IGN);
  // A file-size limit must fail the write, which is then reported and
  // leaves the previous results, rather than kill the run mid-file.
  std::signal(SIGXFSZ, SIG_IGN);
  limpiarTemporalesAlTerminar();
  const auto& carpetas = opciones.carpetas;
  if (carpetas.size() > 1) {
    return correrSuite(carpetas, opciones.trabajos, opciones.silencioso, opciones.ajustes,
                       opciones.rotd);
  }
  // One folder: its periods take the cores (-j), as several folders would.
  AjustesCorrida ajustes = opciones.ajustes;
  ajustes.hilos = opciones.trabajos;
  std::FILE* consola = opciones.silencioso ? nullptr : stdout;
  const std::string carpeta = carpetas.empty() ? "" : carpetas[0];
  if (opciones.rotd) {
    const ArchivosPar par = opciones.par.empty()
                                ? parDeCarpeta(carpeta)
                                : ArchivosPar{"", opciones.par[0], opciones.par[1]};
    return correrPar(par, consola, stderr, ajustes).estado;
  }
  return correrEnCarpeta(carpeta, consola, stderr, ajustes).estado;
}
