// convertir-at2: turns a PEER ".AT2" record into an accelerogram file for
// espectro. Usage: convertir-at2 [-f] REGISTRO.AT2 [SALIDA], SALIDA being
// "Aceleracion.dat" by default; -f lets it replace an existing file.
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "archivos/reemplazo.h"
#include "registros/at2.h"
#include "convertir/conversion_at2.h"
#include "convertir/destino.h"
#include "convertir/entrada.h"
#include "convertir/orden.h"
#include "formato/salida_dat.h"

#ifndef ESPECTRO_VERSION
#define ESPECTRO_VERSION "desconocida"
#endif

namespace {

const char* const kUso = "uso: convertir-at2 [-f] [--quitar-media] REGISTRO.AT2 [SALIDA]\n";

const char* const kAyuda =
    "\n"
    "Escribe el 'Aceleracion.dat' de espectro (o SALIDA) con un registro PEER .AT2,\n"
    "en cm/s2, convertido exactamente en decimal desde g, cm/s2 o m/s2.\n"
    "\n"
    "  -f              reemplaza SALIDA si ya es un archivo de aceleraciones (nunca\n"
    "                  un registro ni otro archivo)\n"
    "  --quitar-media  resta a cada muestra la media del registro, exactamente\n"
    "  --              lo que sigue son archivos, aunque empiece con '-'\n"
    "  -h, --help      esta ayuda\n"
    "  --version       la version\n"
    "Manual: man convertir-at2\n";

int fallar(const std::string& mensaje) {
  std::fprintf(stderr, "convertir-at2: %s\n", mensaje.c_str());
  return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  OrdenConversion orden;
  const TextosPrograma textos = {"convertir-at2", kUso, kAyuda, ESPECTRO_VERSION, false};
  const int estado = leerOrdenConversion(argc, argv, textos, orden);
  if (estado >= 0) return estado;
  const std::vector<std::string>& nombres = orden.nombres;
  const std::string destino = destinoDeArchivo(nombres.size() == 2 ? nombres[1] : kArchivoRegistro);
  std::signal(SIGXFSZ, SIG_IGN);
  limpiarTemporalesAlTerminar();
  try {
    std::string error;
    std::FILE* entrada = abrirRegistro(nombres[0], error, true);
    if (entrada == nullptr) return fallar(error);
    const int resultado =
        convertirAT2(entrada, nombres[0], destino, orden.reemplazar, orden.quitarMedia,
                     "convertir-at2");
    std::fclose(entrada);
    return resultado;
  } catch (const std::bad_alloc&) {
    return fallar("no hay memoria suficiente");
  }
}
