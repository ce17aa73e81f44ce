/*
 * Tells whether different names lead to one file, so that a run can refuse an output that would
 * overwrite an input or an earlier output. Each pair is compared by device and inode first, which
 * catches hard links, then by resolved path, which also works before the file exists. The answers
 * describe the disk only at the moment of the call.
 */
#include "archivos/identidad.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "formato/texto.h"

namespace {

// As many links as the system follows before it gives up (ELOOP).
constexpr int kMaximoEnlaces = 40;

// Where writing `ruta` would create or write the file: its links followed
// even when the last one leads nowhere yet, which stat() cannot tell.
std::string rutaFinal(const std::string& ruta) {
  namespace fs = std::filesystem;
  std::error_code e;
  fs::path actual = ruta;
  for (int k = 0; k < kMaximoEnlaces && fs::is_symlink(fs::symlink_status(actual, e)); ++k) {
    const fs::path destino = fs::read_symlink(actual, e);
    if (e) break;
    // A relative target counts from the link's own folder, not the working one: out/a -> b gives
    // out/b.
    actual = destino.is_absolute() ? destino : actual.parent_path() / destino;
  }
  // weakly_canonical accepts a tail that does not exist, where canonical would fail.
  const fs::path final = fs::weakly_canonical(fs::absolute(actual, e), e);
  return e ? "" : final.lexically_normal().string();
}

}  // namespace

bool mismoArchivo(const std::string& a, const std::string& b) {
  struct stat deA, deB;
  return stat(a.c_str(), &deA) == 0 && stat(b.c_str(), &deB) == 0 && deA.st_dev == deB.st_dev &&
         deA.st_ino == deB.st_ino;
}

bool mismoDestino(const std::string& a, const std::string& b) {
  if (mismoArchivo(a, b)) return true;
  const std::string finalA = rutaFinal(a);
  // Two failed resolutions both give "", which must not count as a match.
  return !finalA.empty() && finalA == rutaFinal(b);
}

std::string entradaEnDestino(const std::string& destino, const std::vector<std::string>& entradas) {
  for (const std::string& entrada : entradas) {
    if (mismoDestino(destino, entrada)) return entrada;
  }
  return "";
}

std::string salidaSobreEntrada(const std::vector<std::string>& salidas,
                               std::vector<std::string> entradas) {
  const std::size_t deEntrada = entradas.size();
  for (const std::string& salida : salidas) {
    const std::string entrada = entradaEnDestino(salida, entradas);
    if (!entrada.empty()) {
      const bool esResultado =
          std::find(entradas.begin() + deEntrada, entradas.end(), entrada) != entradas.end();
      return "'" + textoVisible(salida) + "' es el mismo archivo que '" + textoVisible(entrada) +
             "' (un enlace u otro nombre del mismo archivo): escribirlo borraria " +
             (esResultado ? "la tabla" : "esa entrada") + "; no se modifico ningun archivo.";
    }
    // Later outputs are checked against this one too: with 2 inputs, the first output sits at
    // index 2, from deEntrada on, so a clash with it is worded as the table.
    entradas.push_back(salida);
  }
  return "";
}
