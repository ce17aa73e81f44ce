/*
 * Fills a Biblioteca from a flatfile or from record folders, in the same shape for both: one list
 * of periods, and for each record an `sa` with one value per period, NaN where there is no
 * positive finite one. leerFlatfile finds its columns by their header names, then reads a record
 * per row; leerCarpetas makes a record of each folder and holds them all to the first one's
 * periods. The choice between RotD50 and Psa is made in one place, so the files listed for a
 * folder and the spectrum read from it follow the same measure. After a refusal the library may be
 * partly filled.
 */
#include "seleccion/biblioteca.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "archivos/identidad.h"
#include "archivos/lineas.h"
#include "escalamiento/tablas.h"
#include "formato/texto.h"

// leerFlatfile refers to these by position: 0 the record, 1 the earthquake, 3 to 6 magnitude,
// distance, Vs30 and mechanism. A change of order here has to be made there too.
const char* const kColumnasFlatfile[7] = {
    "Record Sequence Number",       "EQID",       "Earthquake Name",
    "Earthquake Magnitude",         "ClstD (km)", "Vs30 (m/s) selected for analysis",
    "Mechanism Based on Rake Angle"};

namespace {

// A row of PEER's full flatfile is some 3,000 characters; this bounds what
// a line that is not one may take.
constexpr std::size_t kLargoMaximo = 1 << 20;
constexpr double kFaltante = -999.0;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The fields of a line of the file, its line end's carriage return apart.
std::vector<std::string> campos(std::string linea) {
  if (!linea.empty() && linea.back() == '\r') linea.pop_back();
  return camposCsv(linea);
}

std::string recortado(const std::string& t) {
  const std::size_t a = t.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return t.substr(a, t.find_last_not_of(" \t") + 1 - a);
}

// A cell's number; NaN for an empty cell, -999 or what is not a number.
double valor(const std::string& celda) {
  const std::string t = recortado(celda);
  if (t.empty()) return kNaN;
  char* fin = nullptr;
  const double v = numeroDecimal(t.c_str(), &fin);
  // Text left after the number, as in "7.1a", makes the cell missing. The comparison is on the
  // parsed value, so "-999" and "-999.0" are both caught.
  if (*fin != '\0' || !std::isfinite(v) || v == kFaltante) return kNaN;
  return v;
}

// The period of a column named T<period>S ("T0.010S"); 0 when it is not one.
double periodoDeColumna(const std::string& nombre) {
  // At least one character must stand between the T and the S. "T0.010S" gives 0.01; as a period
  // must be positive, 0 is free to mean that the column is something else.
  if (nombre.size() < 3 || nombre[0] != 'T' || nombre.back() != 'S') return 0.0;
  const std::string medio = nombre.substr(1, nombre.size() - 2);
  char* fin = nullptr;
  const double T = numeroDecimal(medio.c_str(), &fin);
  return *fin == '\0' && T > 0.0 && std::isfinite(T) ? T : 0.0;
}

}  // namespace

bool leerFlatfile(const std::string& ruta, Biblioteca& b, std::string& error) {
  std::FILE* archivo = std::fopen(ruta.c_str(), "r");
  if (archivo == nullptr) {
    error = "no se pudo abrir '" + ruta + "' (" + std::strerror(errno) + ")";
    return false;
  }
  // Closes the file on every return below.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> cerrar(archivo, std::fclose);
  std::string linea;
  bool larga = false;
  if (!leerLineaAcotada(archivo, linea, kLargoMaximo, larga) || larga) {
    error = "'" + ruta + "' no tiene la cabecera de un flatfile";
    return false;
  }
  const std::vector<std::string> cabecera = campos(linea);
  int columna[7];
  for (int k = 0; k < 7; ++k) {
    columna[k] = -1;
    // There is no break, so if a name is repeated in the header its last column is the one used.
    for (std::size_t j = 0; j < cabecera.size(); ++j)
      if (recortado(cabecera[j]) == kColumnasFlatfile[k]) columna[k] = static_cast<int>(j);
    // The earthquake's name is not needed; the others are.
    if (columna[k] < 0 && k != 2) {
      error = std::string("'") + ruta + "' no tiene la columna '" + kColumnasFlatfile[k] +
              "' de un flatfile de NGA-West2";
      return false;
    }
  }
  std::vector<std::size_t> deSa;
  // Reset only once the named columns are found: a header refused before this leaves the caller's
  // library as it was.
  b = Biblioteca();
  b.flatfile = true;
  for (std::size_t j = 0; j < cabecera.size(); ++j) {
    const double T = periodoDeColumna(recortado(cabecera[j]));
    if (T == 0.0) continue;
    // Written as a negation of "greater", it refuses a repeated period as well as a falling one.
    if (!b.periodos.empty() && !(T > b.periodos.back())) {
      error = formato("'%s': las columnas de Sa deben ir en periodos crecientes (%s)", ruta.c_str(),
                      cabecera[j].c_str());
      return false;
    }
    b.periodos.push_back(T);
    // deSa[k] is the file's column for periodos[k]; the two grow together, which is what lines up
    // each record's `sa` with the periods.
    deSa.push_back(j);
  }
  if (b.periodos.empty()) {
    error = "'" + ruta + "' no tiene columnas T<periodo>S de RotD50";
    return false;
  }
  for (int n = 2; leerLineaAcotada(archivo, linea, kLargoMaximo, larga); ++n) {
    if (larga) {
      error = formato("'%s', linea %d: demasiado larga para una fila de flatfile", ruta.c_str(), n);
      return false;
    }
    if (recortado(linea).empty()) continue;
    const std::vector<std::string> c = campos(linea);
    // Extra fields are let through; too few are not, since every column index used below is only
    // known to lie within the header's width.
    if (c.size() < cabecera.size()) {
      error = formato("'%s', linea %d: %zu campos, y la cabecera tiene %zu", ruta.c_str(), n,
                      c.size(), cabecera.size());
      return false;
    }
    Candidato r;
    r.registro = recortado(c[static_cast<std::size_t>(columna[0])]);
    r.sismo = recortado(c[static_cast<std::size_t>(columna[1])]);
    r.magnitud = valor(c[static_cast<std::size_t>(columna[3])]);
    r.distancia = valor(c[static_cast<std::size_t>(columna[4])]);
    r.vs30 = valor(c[static_cast<std::size_t>(columna[5])]);
    r.mecanismo = valor(c[static_cast<std::size_t>(columna[6])]);
    for (std::size_t j : deSa) {
      const double s = valor(c[j]);
      // The comparison is false for NaN too, so zero, negative and missing ordinates all become
      // NaN; the selection takes logarithms of these values.
      r.sa.push_back(s > 0.0 ? s : kNaN);
    }
    b.registros.push_back(std::move(r));
  }
  if (std::ferror(archivo)) {
    error = "fallo la lectura de '" + ruta + "'";
    return false;
  }
  return true;
}

namespace {

// A pair's RotD50 where the folder has one, else its record's Psa.
std::string medidaDeCarpeta(const std::string& carpeta) {
  return existeArchivo(enCarpeta(carpeta, "salida_rotd.csv")) ? "rotd50" : "psa";
}

}  // namespace

std::vector<std::string> archivosDeBiblioteca(const std::vector<std::string>& bibliotecas,
                                              bool flatfile) {
  if (flatfile) return bibliotecas;
  std::vector<std::string> a;
  for (const std::string& carpeta : bibliotecas)
    for (const std::string& archivo : archivosDeCarpeta(carpeta, medidaDeCarpeta(carpeta)))
      a.push_back(archivo);
  return a;
}

bool leerCarpetas(const std::vector<std::string>& carpetas, Biblioteca& b, std::string& error) {
  b = Biblioteca();
  for (const std::string& carpeta : carpetas) {
    EspectroRegistro e;
    if (!leerEspectroDeCarpeta(carpeta, medidaDeCarpeta(carpeta), e, error)) return false;
    // Each turn adds a record or returns, so this holds for the first folder alone. The others
    // must match its periods exactly, with no tolerance.
    if (b.registros.empty()) {
      b.periodos = e.periodos;
    } else if (e.periodos != b.periodos) {
      error = "'" + carpeta + "' tiene otros periodos que '" + b.registros.front().registro +
              "': las carpetas de una biblioteca se calculan en los mismos periodos";
      return false;
    }
    // The folder is also its own earthquake, so a limit per earthquake does not group different
    // folders. With NaN metadata it fails any metadata filter that is set.
    Candidato r{carpeta, carpeta, kNaN, kNaN, kNaN, kNaN, {}};
    for (double s : e.sa) r.sa.push_back(s > 0.0 && std::isfinite(s) ? s : kNaN);
    b.registros.push_back(std::move(r));
  }
  return true;
}
