#pragma once

#include <sys/types.h>

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Whether names `a` and `b` lead to the same file, through any symbolic
// link, hard link or path (`sub/../x`): the device and inode of what each
// names, links followed. False when either does not exist.
bool mismoArchivo(const std::string& a, const std::string& b);

// Whether writing `a` and `b` would write one file: the same file now, or
// the same place once their links are followed, a link that leads nowhere
// yet included (salida.csv -> salida.dat in a fresh folder).
bool mismoDestino(const std::string& a, const std::string& b);

// The first of `entradas` that is the same file as `destino`, or the same
// destination, or "" when none is: a program that wrote `destino` would
// write over that input.
std::string entradaEnDestino(const std::string& destino, const std::vector<std::string>& entradas);

// Files known by where their names lead, each taken once (a stat and its
// links followed), then found among in constant time: a run of a thousand
// folders checks each of their destinations against thousands of inputs.
class Identidades {
 public:
  Identidades() = default;
  explicit Identidades(const std::vector<std::string>& rutas);
  void anadir(const std::string& ruta);
  // The first added that `ruta` is the same file as, or the same
  // destination, as mismoDestino() tells; nullptr when none is. `indice`
  // gets its place in the order added.
  const std::string* buscar(const std::string& ruta, std::size_t* indice = nullptr) const;
  std::size_t cuantas() const { return rutas_.size(); }

 private:
  std::vector<std::string> rutas_;
  std::map<std::pair<dev_t, ino_t>, std::size_t> porNodo_;
  std::map<std::string, std::size_t> porRuta_;  // the path writing it would lead to
};

// Why the results `salidas` may not be written, in their order, or "": one
// is an input of the run under another name (a link, a hard link, another
// path), which opening it for writing would empty before it is read, or a
// results file before it. `deLaCorrida`, when given, holds further inputs
// of the run (every folder's), taken once for all its folders.
std::string salidaSobreEntrada(const std::vector<std::string>& salidas,
                               const std::vector<std::string>& entradas,
                               const Identidades* deLaCorrida = nullptr);

// Whether `ruta` names a file or folder, through any link.
bool existeArchivo(const std::string& ruta);

// Whether `ruta` names a folder, through any link.
bool esCarpeta(const std::string& ruta);

// `nombre` in `carpeta` ("" for the working directory; a trailing '/' is
// not doubled).
std::string enCarpeta(const std::string& carpeta, const std::string& nombre);

// The inputs any program may read in each of `carpetas`: its Datos.dat,
// Aceleracion.dat, H1.dat and H2.dat ("" the working directory). A
// destination of one folder must be none of them, of any folder of the run.
std::vector<std::string> entradasDeCarpetas(const std::vector<std::string>& carpetas);
