#include "convertir/entrada.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr char kMarcaDeOrden[] = "\xEF\xBB\xBF";

// `inicio` and then the rest of `entrada` into a temporary file.
std::FILE* copiaTemporal(const char* inicio, std::size_t largo, std::FILE* entrada,
                         std::string& error) {
  std::FILE* copia = std::tmpfile();
  if (copia == nullptr) {
    error = std::string("no se pudo crear una copia temporal (") + std::strerror(errno) + ")";
    return nullptr;
  }
  errno = 0;
  bool escrita = std::fwrite(inicio, 1, largo, copia) == largo;
  char bloque[1 << 16];
  for (std::size_t n; escrita && (n = std::fread(bloque, 1, sizeof bloque, entrada)) > 0;) {
    escrita = std::fwrite(bloque, 1, n, copia) == n;
  }
  escrita = escrita && std::fflush(copia) == 0;
  const int causa = errno != 0 ? errno : EIO;
  if (std::ferror(entrada) || !escrita) {
    error = std::string(std::ferror(entrada) ? "fallo la lectura (" : "fallo la copia temporal (") +
            std::strerror(causa) + ")";
    std::fclose(copia);
    return nullptr;
  }
  std::rewind(copia);
  return copia;
}

}  // namespace

std::FILE* abrirRegistro(const std::string& ruta, std::string& error, bool deCorrido) {
  struct stat info;
  if (stat(ruta.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    error = "'" + ruta + "' es una carpeta; de el archivo del registro que hay en ella";
    return nullptr;
  }
  std::FILE* archivo = std::fopen(ruta.c_str(), "r");
  if (archivo == nullptr) {
    error = "no se pudo abrir '" + ruta + "': " + std::strerror(errno);
    return nullptr;
  }
  const bool buscable = S_ISREG(info.st_mode) && std::fseek(archivo, 0, SEEK_SET) == 0;
  // Read as it comes, the first byte can be given back: only a file that
  // begins as a mark does and is not one needs the copy.
  if (deCorrido && !buscable) {
    const int primero = std::getc(archivo);
    if (primero != 0xEF) {
      if (primero != EOF) std::ungetc(primero, archivo);
      return archivo;
    }
    std::ungetc(primero, archivo);
  }
  char inicio[3];
  const std::size_t leidos = std::fread(inicio, 1, sizeof inicio, archivo);
  const bool marca = leidos == 3 && std::memcmp(inicio, kMarcaDeOrden, 3) == 0;
  if (marca && deCorrido) return archivo;
  if (buscable && !marca && std::fseek(archivo, 0, SEEK_SET) == 0) return archivo;
  std::FILE* copia = copiaTemporal(inicio, marca ? 0 : leidos, archivo, error);
  std::fclose(archivo);
  if (copia == nullptr) error = "'" + ruta + "': " + error;
  return copia;
}
