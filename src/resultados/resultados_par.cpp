/*
 * Turns the text results of a pair of records into five curves over one shared list of periods.
 * leerResultadosDePar goes through the lines once, in stages: summary lines up to the table's
 * header, one units line, then data rows up to the closing line. Completeness is checked after
 * that pass and the curves are filled last, so a refusal leaves `curvas` as it was.
 * esResultadoDePar looks at the title alone and goes back to the start, so that the same stream
 * can then be read in full.
 */
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "archivos/lineas.h"
#include "formato/salida_dat.h"
#include "formato/salida_rotd.h"
#include "formato/texto.h"
#include "resultados/resultados.h"

namespace {

constexpr std::size_t kLargoMaximo = 1024;

std::string sinBlancos(std::string texto) {
  while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\r')) texto.pop_back();
  const std::size_t inicio = texto.find_first_not_of(' ');
  return inicio == std::string::npos ? "" : texto.substr(inicio);
}

// A line shorter than the prefix is simply unequal: compare() stops at the line's end.
bool empiezaCon(const std::string& linea, const std::string& prefijo) {
  return linea.compare(0, prefijo.size(), prefijo) == 0;
}

// The numbers of a row, all finite; false for anything else on it.
bool numerosDe(const std::string& linea, std::vector<double>& numeros) {
  numeros.clear();
  const char* p = linea.c_str();
  while (*p != '\0') {
    char* fin = nullptr;
    const double v = numeroDecimal(p, &fin);
    // The character after a number must be a blank or the end, so "1.5x" refuses the whole row
    // instead of giving 1.5.
    if (fin == p || !std::isfinite(v) || (*fin != ' ' && *fin != '\0')) return false;
    numeros.push_back(v);
    p = fin;
    while (*p == ' ') ++p;
  }
  return !numeros.empty();
}

// The curves in their order, each with how it is drawn.
void prepararCurvas(std::vector<Resultados>& curvas) {
  curvas.assign(5, Resultados());
  // In the order of the table's columns: curve k is filled from column k + 1, so moving an entry
  // would put its name and colour on another curve's numbers.
  const Resultados::Estilo estilos[] = {
      {"#7f7f7f", "", 1.2, "Psa H1"},
      {"#b07aa1", "", 1.2, "Psa H2"},
      {"#2ca02c", " stroke-dasharray=\"6,4\"", 1.8, "RotD00"},
      {"#1f4e9c", "", 3.0, "RotD50"},
      {"#d62728", "", 3.0, "RotD100"},
  };
  for (int k = 0; k < 5; ++k) curvas[static_cast<std::size_t>(k)].estilo = estilos[k];
}

}  // namespace

bool esResultadoDePar(std::FILE* archivo) {
  std::string linea;
  bool larga = false;
  bool es = false;
  // The first line that is not blank decides; a title after two blank lines is still found, after
  // three it is not.
  for (int k = 0; k < 3 && leerLineaAcotada(archivo, linea, kLargoMaximo, larga); ++k) {
    if (sinBlancos(linea).empty()) continue;
    es = sinBlancos(linea) == sinBlancos(lineaDe(kTituloRotD));
    break;
  }
  // fseek, not rewind: a read that failed stays failed for the reader that
  // follows, which would otherwise read the file again as if it had not.
  std::fseek(archivo, 0, SEEK_SET);
  return es;
}

bool leerResultadosDePar(std::FILE* archivo, std::vector<Resultados>& curvas, std::string& error) {
  // Cleared so that an errno left by an earlier call is not reported as the cause of a failed
  // read; if it is still 0 then, EIO stands in.
  errno = 0;
  const std::string encabezado = sinBlancos(lineaDe(kEncabezadoRotD));
  const std::string cierre = lineaDe(kCierreRotD);
  const std::string amortiguamiento = sinBlancos(prefijoDe(kFormatoAmortiguamientoPar));
  const std::string identificacion = "Identificacion: ";
  std::vector<std::string> ids;
  // The -1 means that no damping line has been seen; a damping of 0 is accepted below.
  double xi = -1.0, agMax = 0.0;
  bool tabla = false, unidades = false, fin = false;
  std::vector<std::vector<double>> filas;
  std::string cruda;
  bool larga = false;
  while (!fin && leerLineaAcotada(archivo, cruda, kLargoMaximo, larga)) {
    const std::string linea = sinBlancos(cruda);
    if (linea == sinBlancos(cierre)) {
      fin = true;
    } else if (!tabla && empiezaCon(linea, identificacion)) {
      ids.push_back(linea.substr(identificacion.size()));
    } else if (!tabla && empiezaCon(linea, amortiguamiento)) {
      xi = numeroDecimal(linea.c_str() + amortiguamiento.size(), nullptr);
    } else if (!tabla && empiezaCon(linea, "ag_max H")) {
      agMax = std::max(agMax, numeroDecimal(linea.c_str() + linea.find('=') + 1, nullptr));
    } else if (!tabla && empiezaCon(linea, encabezado)) {
      tabla = true;
    } else if (tabla && !unidades) {
      // Taken whatever it holds, even blank, so this test must come before the one for data rows.
      unidades = true;  // the units line follows the header
    } else if (tabla && !linea.empty()) {
      std::vector<double> v;
      // Seven numbers are required, though the curves use the first six: the period and five
      // ordinates.
      if (larga || !numerosDe(linea, v) || v.size() < 7) {
        error = "la fila " + std::to_string(filas.size() + 1) + " de la tabla esta danada: '" +
                linea.substr(0, 80) + "'";
        return false;
      }
      // Tested before the row is added, so the table in memory never passes the limit.
      if (filas.size() == static_cast<std::size_t>(kMaxPeriodosSinLimites)) {
        error = "la tabla tiene mas filas de las que espectro escribe";
        return false;
      }
      filas.push_back(v);
    }
  }
  // The loop ends alike on a failed read and at the end of the file; asking here first keeps a
  // read failure from being reported as a file of another kind.
  if (std::ferror(archivo)) {
    error = std::string("fallo la lectura: ") + std::strerror(errno != 0 ? errno : EIO);
    return false;
  }
  if (!fin || !tabla || ids.size() != 2 || xi < 0.0) {
    error = "no es un archivo de resultados de un par de espectro --rotd";
    return false;
  }
  if (filas.empty()) {
    error = "la tabla no tiene filas: la grilla de periodos estaba vacia";
    return false;
  }
  prepararCurvas(curvas);
  for (std::size_t k = 0; k < curvas.size(); ++k) {
    Resultados& c = curvas[k];
    c.identificacion = ids[0] + " / " + ids[1];
    c.amortiguamiento = xi;
    c.ag_max = agMax;
    for (const std::vector<double>& v : filas) {
      c.filas.push_back(filaDePsa(v[0], v[k + 1]));
    }
  }
  return true;
}
