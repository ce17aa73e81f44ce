#include "convertir/conversion_at2.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "archivos/reemplazo.h"
#include "convertir/at2.h"
#include "convertir/destino.h"
#include "formato/salida_dat.h"

namespace {

const char* programa = "convertir-at2";

int fallar(const std::string& mensaje) {
  std::fprintf(stderr, "%s: %s\n", programa, mensaje.c_str());
  return EXIT_FAILURE;
}

void avisar(const std::string& mensaje) {
  std::fprintf(stderr, "%s: aviso: %s\n", programa, mensaje.c_str());
}

}  // namespace

int convertirAT2(const std::string& origen, const std::string& destino, bool reemplazar,
                 const char* nombrePrograma) {
  programa = nombrePrograma;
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
