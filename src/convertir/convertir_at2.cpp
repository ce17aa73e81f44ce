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
#include "convertir/at2.h"
#include "formato/salida_dat.h"

#ifndef ESPECTRO_VERSION
#define ESPECTRO_VERSION "desconocida"
#endif

namespace {

const char* const kUso = "uso: convertir-at2 [-f] REGISTRO.AT2 [SALIDA]\n";

const char* const kAyuda =
    "\n"
    "Escribe el 'Aceleracion.dat' de espectro (o SALIDA) con un registro PEER .AT2,\n"
    "en cm/s2, convertido exactamente en decimal desde g, cm/s2 o m/s2.\n"
    "\n"
    "  -f          reemplaza SALIDA si existe (nunca un registro)\n"
    "  --          lo que sigue son archivos, aunque empiece con '-'\n"
    "  -h, --help  esta ayuda\n"
    "  --version   la version\n"
    "Manual: man convertir-at2\n";

int fallar(const std::string& mensaje) {
  std::fprintf(stderr, "convertir-at2: %s\n", mensaje.c_str());
  return EXIT_FAILURE;
}

void avisar(const std::string& mensaje) {
  std::fprintf(stderr, "convertir-at2: aviso: %s\n", mensaje.c_str());
}

// A record is never replaced, not even with -f: `convertir-at2 -f *.AT2`
// would name a second record as the destination, and the record itself may
// be named twice. Returns why, or nothing when `destino` may be written.
std::string destinoProhibido(const std::string& origen, const std::string& destino) {
  struct stat deOrigen, deDestino;
  if (stat(destino.c_str(), &deDestino) != 0 || !S_ISREG(deDestino.st_mode)) return "";
  if (stat(origen.c_str(), &deOrigen) == 0 && deOrigen.st_dev == deDestino.st_dev &&
      deOrigen.st_ino == deDestino.st_ino) {
    return "'" + destino + "' es el mismo archivo que el registro '" + origen +
           "'; no se reemplaza un registro con su conversion: de otro destino";
  }
  std::FILE* archivo = std::fopen(destino.c_str(), "r");
  if (archivo == nullptr) return "";
  const bool registro = empiezaComoAT2(archivo);
  std::fclose(archivo);
  if (!registro) return "";
  return "'" + destino + "' es un registro AT2 (NPTS y DT en su cuarta linea); no se reemplaza, " +
         "ni con -f: de como destino un archivo de aceleraciones (para varios registros, " +
         "conviertalos uno a uno)";
}

// The samples are written as they are read, to a temporary file put in
// place only once the whole record converted: a failure leaves nothing.
int convertir(const std::string& origen, const std::string& destino, bool reemplazar) {
  struct stat info;
  const std::string prohibido = destinoProhibido(origen, destino);
  if (!prohibido.empty()) return fallar(prohibido);
  if (!reemplazar && stat(destino.c_str(), &info) == 0) {
    return fallar("'" + destino + "' ya existe; use -f para reemplazarlo");
  }
  std::FILE* entrada = std::fopen(origen.c_str(), "r");
  if (entrada == nullptr) {
    return fallar("no se pudo abrir '" + origen + "': " + std::strerror(errno));
  }
  EncabezadoAT2 encabezado;
  std::string error;
  if (!leerEncabezadoAT2(entrada, encabezado, error)) {
    std::fclose(entrada);
    return fallar(origen + ": " + error);
  }
  ArchivoReemplazo salida;
  const auto modo =
      reemplazar ? ArchivoReemplazo::Modo::kReemplazar : ArchivoReemplazo::Modo::kSoloNuevo;
  if (!salida.abrir(destino, error, modo)) {
    std::fclose(entrada);
    return fallar("no se pudo crear un archivo junto a '" + destino + "': " + error);
  }
  // A record is converted once and kept: worth a disk flush.
  salida.sincronizar();
  escribirCabecera(salida.get(), encabezado, origen);
  ConversionAT2 conversion;
  const bool convertido = convertirMuestras(entrada, encabezado, salida.get(), conversion, error);
  std::fclose(entrada);
  if (!convertido) return fallar(origen + ": " + error);
  if (!salida.confirmar(error)) {
    return fallar(error == std::strerror(EEXIST)
                      ? "'" + destino + "' ya existe; use -f para reemplazarlo"
                      : "no se pudo escribir '" + destino + "': " + error);
  }
  if (conversion.sinSaltoFinal) {
    avisar(origen +
           ": el archivo no termina en un salto de linea; se convirtio su ultimo valor "
           "tal como esta");
  }
  if (conversion.muestras > kMaxMuestras) {
    avisar("el registro tiene " + std::to_string(conversion.muestras) +
           " muestras; espectro usa solo las primeras " + std::to_string(kMaxMuestras) +
           ", y espectro --sin-limites el registro entero.");
  }
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  bool reemplazar = false;
  bool soloArchivos = false;
  std::vector<std::string> nombres;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (soloArchivos || a.empty() || a[0] != '-') {
      nombres.push_back(a);
    } else if (a == "--") {
      soloArchivos = true;
    } else if (a == "-f") {
      reemplazar = true;
    } else if (a == "-h" || a == "--help") {
      std::fputs(kUso, stdout);
      std::fputs(kAyuda, stdout);
      return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    } else if (a == "--version") {
      std::fputs("convertir-at2 " ESPECTRO_VERSION "\n", stdout);
      return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    } else {
      std::fprintf(stderr, "convertir-at2: opcion desconocida '%s'\n%s", a.c_str(), kUso);
      return 2;
    }
  }
  if (nombres.empty() || nombres.size() > 2) {
    std::fputs(kUso, stderr);
    return 2;
  }
  std::signal(SIGXFSZ, SIG_IGN);
  limpiarTemporalesAlTerminar();
  try {
    return convertir(nombres[0], nombres.size() == 2 ? nombres[1] : kArchivoRegistro, reemplazar);
  } catch (const std::bad_alloc&) {
    return fallar("no hay memoria suficiente");
  }
}
