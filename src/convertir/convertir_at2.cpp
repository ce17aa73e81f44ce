// convertir-at2: turns a PEER ".AT2" record into an accelerogram file for
// espectro. Usage: convertir-at2 [-f] REGISTRO.AT2 [SALIDA], SALIDA being
// "Aceleracion.dat" by default; -f lets it replace an existing file.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "convertir/at2.h"

namespace {

constexpr std::size_t kMuestrasEspectro = 8000;

int fallar(const std::string& mensaje) {
  std::fprintf(stderr, "convertir-at2: %s\n", mensaje.c_str());
  return EXIT_FAILURE;
}

std::string carpetaDe(const std::string& ruta) {
  const std::size_t barra = ruta.rfind('/');
  return barra == std::string::npos ? "." : ruta.substr(0, barra == 0 ? 1 : barra);
}

// Writes through a temporary file in the destination's own folder, renamed
// only once complete, so a failure leaves nothing half-written. Without
// `reemplazar` the final link fails rather than replace a file that appeared
// meanwhile.
bool escribirSeguro(const std::string& destino, bool reemplazar, const RegistroAT2& registro,
                    const std::string& origen, std::string& error) {
  std::string plantilla = carpetaDe(destino) + "/.convertir-at2-XXXXXX";
  std::vector<char> nombre(plantilla.begin(), plantilla.end());
  nombre.push_back('\0');
  const int descriptor = mkstemp(nombre.data());
  if (descriptor < 0) {
    error =
        "no se pudo crear un archivo temporal junto a '" + destino + "': " + std::strerror(errno);
    return false;
  }
  const mode_t mascara = umask(0);
  umask(mascara);
  fchmod(descriptor, 0666 & ~mascara);
  std::FILE* salida = fdopen(descriptor, "w");
  escribirAcelerograma(salida, registro, origen);
  bool bien = std::fflush(salida) == 0 && !std::ferror(salida) && fsync(descriptor) == 0;
  bien = std::fclose(salida) == 0 && bien;
  if (bien) {
    bien = reemplazar ? std::rename(nombre.data(), destino.c_str()) == 0
                      : link(nombre.data(), destino.c_str()) == 0;
  }
  const int causa = errno;
  unlink(nombre.data());  // after link() the name is no longer needed; on failure, the remains
  if (!bien) {
    error = causa == EEXIST ? "'" + destino + "' ya existe; use -f para reemplazarlo"
                            : "no se pudo escribir '" + destino + "': " + std::strerror(causa);
  }
  return bien;
}

}  // namespace

int main(int argc, char** argv) {
  bool reemplazar = false;
  std::vector<std::string> nombres;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-f") == 0) {
      reemplazar = true;
    } else {
      nombres.push_back(argv[i]);
    }
  }
  if (nombres.empty() || nombres.size() > 2 || (!nombres[0].empty() && nombres[0][0] == '-')) {
    std::fputs("uso: convertir-at2 [-f] REGISTRO.AT2 [SALIDA]\n", stderr);
    return 2;
  }
  const std::string& origen = nombres[0];
  const std::string destino = nombres.size() == 2 ? nombres[1] : "Aceleracion.dat";
  struct stat info;
  if (!reemplazar && stat(destino.c_str(), &info) == 0) {
    return fallar("'" + destino + "' ya existe; use -f para reemplazarlo");
  }
  std::FILE* entrada = std::fopen(origen.c_str(), "r");
  if (entrada == nullptr) {
    return fallar("no se pudo abrir '" + origen + "': " + std::strerror(errno));
  }
  RegistroAT2 registro;
  std::string error;
  const bool leido = leerAT2(entrada, registro, error);
  std::fclose(entrada);
  if (!leido) return fallar(origen + ": " + error);
  if (!escribirSeguro(destino, reemplazar, registro, origen, error)) return fallar(error);
  if (registro.muestras.size() > kMuestrasEspectro) {
    std::fprintf(stderr,
                 "convertir-at2: aviso: el registro tiene %zu muestras; espectro usa solo las "
                 "primeras %zu.\n",
                 registro.muestras.size(), kMuestrasEspectro);
  }
  return EXIT_SUCCESS;
}
