/*
 * Parses the text report of a spectrum run into a Resultados. leerResultados loads the lines,
 * recognises the file by its two closing lines, finds the table header, takes the summary values
 * by their prefixes and leaves the rows to leerTabla, which checks each through leerFila. The
 * fixed texts must match the report character for character, apart from trailing blanks. On
 * failure `error` says why, and `resultados` may already be partly filled.
 */
#include "graficar/resultados.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

const char* const kCierre = "Terminado. Cerrando el archivo con los resultados 'Salida.dat'";
const char* const kCierreDatos = "============= Cerrando el archivo de datos. =================";
const char* const kEncabezado =
    " Periodo      Sd          Sv          Sa          Psv          Psa";

// Starts with one empty line so that back() is valid from the first byte. A final newline
// therefore leaves an empty string at the end, which leerTabla skips.
std::vector<std::string> lineas(std::FILE* archivo) {
  std::vector<std::string> todas(1);
  // `c` is an int so that EOF stays distinct from every byte value.
  for (int c; (c = std::fgetc(archivo)) != EOF;) {
    if (c == '\n') {
      todas.emplace_back();
    } else {
      todas.back() += static_cast<char>(c);
    }
  }
  return todas;
}

// A line shorter than the prefix compares as different, so no length test is needed.
bool empiezaCon(const std::string& linea, const char* prefijo) {
  return linea.compare(0, std::strlen(prefijo), prefijo) == 0;
}

// Also drops the '\r' of CRLF files, which would spoil the exact comparisons.
std::string sinBlancosFinales(std::string texto) {
  while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\r')) texto.pop_back();
  return texto;
}

// The number after `prefijo` on the first line that begins with it.
bool valorTras(const std::vector<std::string>& todas, const char* prefijo, double& valor) {
  for (const std::string& linea : todas) {
    if (!empiezaCon(linea, prefijo)) continue;
    char* fin = nullptr;
    valor = std::strtod(linea.c_str() + std::strlen(prefijo), &fin);
    // The first matching line decides: if no finite number follows the prefix there, later lines
    // are not tried. Text after the number, such as a unit, is ignored.
    return fin != linea.c_str() + std::strlen(prefijo) && std::isfinite(valor);
  }
  return false;
}

// Six finite numbers and nothing else.
bool leerFila(const std::string& linea, FilaEspectro& fila) {
  double* campos[] = {&fila.T, &fila.Sd, &fila.Sv, &fila.Sa, &fila.Psv, &fila.Psa};
  const char* p = linea.c_str();
  for (double* campo : campos) {
    char* fin = nullptr;
    *campo = std::strtod(p, &fin);
    // Refuses a missing number (strtod does not advance), "nan", "inf" or an overflow, and a
    // number run into other text, such as "1.5x".
    if (fin == p || !std::isfinite(*campo) || (*fin != ' ' && *fin != '\0')) return false;
    p = fin;
  }
  while (*p == ' ') ++p;
  return *p == '\0';
}

// Appends to `filas`, which must come empty for the row number in the message to be right. Rows
// read before a damaged one stay there.
bool leerTabla(const std::vector<std::string>& todas, std::size_t desde,
               std::vector<FilaEspectro>& filas, std::string& error) {
  for (std::size_t i = desde; i < todas.size(); ++i) {
    const std::string linea = sinBlancosFinales(todas[i]);
    if (linea == kCierre) break;
    if (linea.empty()) continue;
    FilaEspectro fila;
    if (!leerFila(linea, fila)) {
      // Both numbers count from 1: after two good rows the damaged one is row 3. At most 80 bytes
      // of it are quoted.
      error = "la fila " + std::to_string(filas.size() + 1) + " de la tabla (linea " +
              std::to_string(i + 1) + ") esta danada: '" + linea.substr(0, 80) + "'";
      return false;
    }
    filas.push_back(fila);
  }
  if (filas.empty()) {
    error = "la tabla no tiene filas: la grilla de periodos estaba vacia";
    return false;
  }
  return true;
}

}  // namespace

bool leerResultados(std::FILE* archivo, Resultados& resultados, std::string& error) {
  const std::vector<std::string> todas = lineas(archivo);
  bool cierre = false, datos = false;
  std::size_t encabezado = 0;
  for (std::size_t i = 0; i < todas.size(); ++i) {
    const std::string linea = sinBlancosFinales(todas[i]);
    cierre = cierre || linea == kCierre;
    datos = datos || linea == kCierreDatos;
    // Keeps the index just after the first header, that of the units line, so 0 can mean "not
    // found". With the header at index 10 this is 11, and the rows start at 12.
    if (encabezado == 0 && linea == kEncabezado) encabezado = i + 1;
  }
  // Checked before the header, so that a foreign file is told apart from a finished run that
  // produced no table.
  if (!cierre || !datos) {
    error = "no es un archivo de resultados de espectro";
    return false;
  }
  if (encabezado == 0) {
    error = "no tiene tabla: la corrida no calculo el espectro (vea sus lineas 'Error en')";
    return false;
  }
  if (!valorTras(todas, " Amortiguamiento = ", resultados.amortiguamiento) ||
      !valorTras(todas, "Maxima aceleracion terreno ag_max=", resultados.ag_max)) {
    error = "falta el resumen con el amortiguamiento y ag_max antes de la tabla";
    return false;
  }
  // Optional: without such a line the identification is left as it was. The prefix is 8 characters
  // long.
  for (const std::string& linea : todas) {
    if (empiezaCon(linea, " Sismo: ")) {
      resultados.identificacion = sinBlancosFinales(linea.substr(8));
      break;
    }
  }
  // The units line follows the header; the rows follow the units line.
  return leerTabla(todas, encabezado + 1, resultados.filas, error);
}
