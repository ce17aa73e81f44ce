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
  for (int k = 0; k < kMaximoEnlaces && fs::is_symlink(fs::symlink_status(actual, e)); ++k) {
    const fs::path destino = fs::read_symlink(actual, e);
    if (e) break;
    actual = destino.is_absolute() ? destino : actual.parent_path() / destino;
  }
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
  return !finalA.empty() && finalA == rutaFinal(b);
}

std::string entradaEnDestino(const std::string& destino, const std::vector<std::string>& entradas) {
  for (const std::string& entrada : entradas) {
    if (mismoDestino(destino, entrada)) return entrada;
  }
  return "";
}

namespace {

// What mismoDestino compares, taken once a name: a run of a thousand
// folders checks each destination against thousands of inputs.
struct Identidad {
  bool existe = false;
  dev_t dispositivo = 0;
  ino_t nodo = 0;
  std::string final;
};

Identidad identidadDe(const std::string& ruta) {
  Identidad i;
  struct stat info;
  if (stat(ruta.c_str(), &info) == 0) {
    i.existe = true;
    i.dispositivo = info.st_dev;
    i.nodo = info.st_ino;
  }
  i.final = rutaFinal(ruta);
  return i;
}

bool mismoDestino(const Identidad& a, const Identidad& b) {
  if (a.existe && b.existe && a.dispositivo == b.dispositivo && a.nodo == b.nodo) return true;
  return !a.final.empty() && a.final == b.final;
}

}  // namespace

std::string salidaSobreEntrada(const std::vector<std::string>& salidas,
                               std::vector<std::string> entradas) {
  const std::size_t deEntrada = entradas.size();
  std::vector<Identidad> identidades;
  for (const std::string& entrada : entradas) identidades.push_back(identidadDe(entrada));
  for (const std::string& salida : salidas) {
    const Identidad deSalida = identidadDe(salida);
    for (std::size_t k = 0; k < entradas.size(); ++k) {
      if (!mismoDestino(deSalida, identidades[k])) continue;
      return "'" + textoVisible(salida) + "' es el mismo archivo que '" +
             textoVisible(entradas[k]) +
             "' (un enlace u otro nombre del mismo archivo): escribirlo borraria " +
             (k >= deEntrada ? "la tabla" : "esa entrada") + "; no se modifico ningun archivo.";
    }
    entradas.push_back(salida);
    identidades.push_back(deSalida);
  }
  return "";
}

bool existeArchivo(const std::string& ruta) {
  struct stat info;
  return stat(ruta.c_str(), &info) == 0;
}

std::string enCarpeta(const std::string& carpeta, const std::string& nombre) {
  return carpeta.empty() || carpeta.back() == '/' ? carpeta + nombre : carpeta + "/" + nombre;
}

std::vector<std::string> entradasDeCarpetas(const std::vector<std::string>& carpetas) {
  std::vector<std::string> entradas;
  for (const std::string& carpeta : carpetas) {
    for (const char* nombre :
         {kArchivoDatos, kArchivoRegistro, kArchivoComponente1, kArchivoComponente2}) {
      entradas.push_back(enCarpeta(carpeta, nombre));
    }
  }
  return entradas;
}
