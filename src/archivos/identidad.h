#pragma once

#include <string>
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

// Why the results `salidas` may not be written, in their order, or "": one
// is an input of the run under another name (a link, a hard link, another
// path), which opening it for writing would empty before it is read, or a
// results file before it.
std::string salidaSobreEntrada(const std::vector<std::string>& salidas,
                               std::vector<std::string> entradas);

// Whether `ruta` names a file or folder, through any link.
bool existeArchivo(const std::string& ruta);

// `nombre` in `carpeta` ("" for the working directory; a trailing '/' is
// not doubled).
std::string enCarpeta(const std::string& carpeta, const std::string& nombre);

// The inputs any program may read in each of `carpetas`: its Datos.dat,
// Aceleracion.dat, H1.dat and H2.dat ("" the working directory). A
// destination of one folder must be none of them, of any folder of the run.
std::vector<std::string> entradasDeCarpetas(const std::vector<std::string>& carpetas);
