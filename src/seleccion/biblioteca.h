#pragma once

// The records a selection chooses from: the rows of a flatfile in the form
// of PEER's NGA-West2 (its metadata and RotD50 at the periods of its
// T<period>S columns), or record folders with espectro's results.
#include <string>
#include <vector>

struct Candidato {
  std::string registro, sismo;  // the RSN or the folder; the EQID (a folder: itself)
  // The flatfile's metadata; NaN where it has none (−999, an empty cell, a folder).
  double magnitud, distancia, vs30, mecanismo;
  std::vector<double> sa;  // [g] at the library's periods; NaN where missing
};

struct Biblioteca {
  std::vector<double> periodos;  // [s], increasing
  std::vector<Candidato> registros;
  bool flatfile = false;
};

// Reads a flatfile: a CSV (RFC 4180 quotes) whose header names the columns
// below, as PEER's does; the RotD50 ordinates in g in the columns named
// T<period>S. False with the reason in Spanish (naming a missing column,
// the line of a damaged row) in `error`.
bool leerFlatfile(const std::string& ruta, Biblioteca& b, std::string& error);

// The spectra of record folders: salida_rotd.csv's RotD50 where there is
// one, else salida.csv's Psa; every folder at the first one's periods.
bool leerCarpetas(const std::vector<std::string>& carpetas, Biblioteca& b, std::string& error);

// The files a library is read from: the flatfile, or each folder's tables
// and results files.
std::vector<std::string> archivosDeBiblioteca(const std::vector<std::string>& bibliotecas,
                                              bool flatfile);

extern const char* const kColumnasFlatfile[7];
