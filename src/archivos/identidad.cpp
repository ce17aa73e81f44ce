/*
 * Tells whether paths written differently lead to the same file, so that a run can refuse an
 * output that would overwrite an input or an earlier output. A file that exists is known by its
 * device and inode, and one still to be created by its resolved path, so both keys are tried.
 * Identidades maps each key to the position of a path in its list, and salidaSobreEntrada relies
 * on those positions to tell inputs from outputs.
 */
#include "archivos/identidad.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "formato/salida_dat.h"
#include "formato/salida_rotd.h"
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
  // symlink_status looks at the link itself, where status would follow it and fail on one that
  // leads nowhere. The bound ends a cycle of links.
  for (int k = 0; k < kMaximoEnlaces && fs::is_symlink(fs::symlink_status(actual, e)); ++k) {
    const fs::path destino = fs::read_symlink(actual, e);
    if (e) break;
    // A relative link counts from the folder that holds it: /r/x/sal leading to ../y/t becomes
    // /r/x/../y/t.
    actual = destino.is_absolute() ? destino : actual.parent_path() / destino;
  }
  const fs::path final = fs::weakly_canonical(fs::absolute(actual, e), e);
  // Empty means the path could not be resolved. Callers test for it before comparing, or two
  // failures would pass for the same file.
  return e ? "" : final.lexically_normal().string();
}

}  // namespace

bool mismoArchivo(const std::string& a, const std::string& b) {
  struct stat deA, deB;
  // stat follows links, so symbolic and hard links both match; a file that does not exist matches
  // nothing here.
  return stat(a.c_str(), &deA) == 0 && stat(b.c_str(), &deB) == 0 && deA.st_dev == deB.st_dev &&
         deA.st_ino == deB.st_ino;
}

bool mismoDestino(const std::string& a, const std::string& b) {
  if (mismoArchivo(a, b)) return true;
  const std::string finalA = rutaFinal(a);
  return !finalA.empty() && finalA == rutaFinal(b);
}

std::string entradaEnDestino(const std::string& destino, const std::vector<std::string>& entradas) {
  for (const std::string& entrada : entradas) {
    if (mismoDestino(destino, entrada)) return entrada;
  }
  return "";
}

Identidades::Identidades(const std::vector<std::string>& rutas) {
  for (const std::string& ruta : rutas) anadir(ruta);
}

void Identidades::anadir(const std::string& ruta) {
  const std::size_t k = rutas_.size();
  rutas_.push_back(ruta);
  struct stat info;
  // emplace leaves an existing key alone, so a file added under two names keeps the position of
  // the first.
  if (stat(ruta.c_str(), &info) == 0) porNodo_.emplace(std::pair{info.st_dev, info.st_ino}, k);
  const std::string final = rutaFinal(ruta);
  if (!final.empty()) porRuta_.emplace(final, k);
}

const std::string* Identidades::buscar(const std::string& ruta, std::size_t* indice) const {
  // The size of the list stands for "not found"; when both keys are found, the earlier path wins.
  std::size_t k = rutas_.size();
  struct stat info;
  if (stat(ruta.c_str(), &info) == 0) {
    const auto n = porNodo_.find({info.st_dev, info.st_ino});
    if (n != porNodo_.end()) k = n->second;
  }
  const std::string final = rutaFinal(ruta);
  if (!final.empty()) {
    const auto r = porRuta_.find(final);
    if (r != porRuta_.end()) k = std::min(k, r->second);
  }
  if (k == rutas_.size()) return nullptr;
  if (indice != nullptr) *indice = k;
  return &rutas_[k];
}

std::string salidaSobreEntrada(const std::vector<std::string>& salidas,
                               const std::vector<std::string>& entradas,
                               const Identidades* deLaCorrida) {
  Identidades conocidas(entradas);
  for (const std::string& salida : salidas) {
    std::size_t k = 0;
    const std::string* entrada = conocidas.buscar(salida, &k);
    // The inputs take the first positions and accepted outputs follow: with three inputs, position
    // 3 is the first output.
    const bool esResultado = entrada != nullptr && k >= entradas.size();
    if (entrada == nullptr && deLaCorrida != nullptr) entrada = deLaCorrida->buscar(salida);
    if (entrada != nullptr) {
      return "'" + textoVisible(salida) + "' es el mismo archivo que '" + textoVisible(*entrada) +
             "' (un enlace u otro nombre del mismo archivo): escribirlo borraria " +
             (esResultado ? "la tabla" : "esa entrada") + "; no se modifico ningun archivo.";
    }
    // Added only after its own search, so that it does not match itself but a later output to the
    // same file does.
    conocidas.anadir(salida);
  }
  return "";
}

bool existeArchivo(const std::string& ruta) {
  struct stat info;
  return stat(ruta.c_str(), &info) == 0;
}

bool esCarpeta(const std::string& ruta) {
  struct stat info;
  return stat(ruta.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string enCarpeta(const std::string& carpeta, const std::string& nombre) {
  // Both "r" and "r/" give "r/a.dat" for a.dat. The empty test must come first, as back() needs a
  // character.
  return carpeta.empty() || carpeta.back() == '/' ? carpeta + nombre : carpeta + "/" + nombre;
}

std::vector<std::string> entradasDeCarpetas(const std::vector<std::string>& carpetas) {
  std::vector<std::string> entradas;
  for (const std::string& carpeta : carpetas) {
    // All four names are listed whether or not the files exist, so two folders give eight paths.
    for (const char* nombre :
         {kArchivoDatos, kArchivoRegistro, kArchivoComponente1, kArchivoComponente2}) {
      entradas.push_back(enCarpeta(carpeta, nombre));
    }
  }
  return entradas;
}
