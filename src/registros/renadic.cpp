// RENADIC v1 (Universidad de Chile), in the layout of the CDMG volume 1 it
// descends from, told apart by the network naming itself in the header
// ("UNIVERSIDAD DE CHILE - RENADIC"): channels one after another, each with
// 13 text lines, 7 lines of integers and 7 of reals, then pairs of time and
// acceleration in 7-column fields that touch after 100 s, 10 fields a
// line, ending "/& ---- END OF DATA FOR CHANNEL n". Accelerations in g/10;
// the header's MAX is in g. The interval is not stated as such: it is the
// record length over the number of points.
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "registros/encabezados.h"
#include "registros/registro.h"
#include "formato/texto.h"

namespace {

constexpr int kLineasTexto = 13;
constexpr int kLineasNumeros = 7 + 7;

bool leerCanal(std::FILE* archivo, const std::string& primera, RegistroLeido& registro,
               std::string& error) {
  std::vector<std::string> lineas;
  if (!leerLineasDeTexto(archivo, primera, kLineasTexto, lineas)) return false;
  std::string linea;
  for (int k = 0; k < kLineasNumeros; ++k) leerLineaDe(archivo, linea);
  Componente c;
  c.nombre = palabraTras(lineas[6], ":");
  std::istringstream estacion(lineas[5]);
  estacion >> c.estacion;
  std::istringstream fecha(lineas[2]);
  fecha >> c.fecha;
  c.npts = std::strtol(palabraTras(lineas[10], "NO. OF POINTS =").c_str(), nullptr, 10);
  const double largo = std::strtod(palabraTras(lineas[10], "RECORD LENGTH =").c_str(), nullptr);
  if (c.npts < 2 || !(largo > 0.0) || lineas[11].find("G/10") == std::string::npos) {
    error = "el encabezado RENADIC del canal " + c.nombre +
            " no da sus puntos, la duracion del registro o unidades en G/10";
    return false;
  }
  c.textoDt = formato("%.10g", largo / static_cast<double>(c.npts));
  leerDecimal("98.0665", c.factor);
  const std::string pico = palabraTras(lineas[11], "MAX  =");
  if (!decimalDe(pico).empty()) {
    c.picoCmS2 = std::fabs(std::strtod(pico.c_str(), nullptr)) * 980.665;
    c.resolucionPico = resolucionDe(pico) * 980.665;
  }
  // "INSTR PERIOD = 0.0390 SEC,  DAMPING =0.7000": the magnitude of its
  // line 9 is a placeholder on some files and unknown on others.
  const double T = std::strtod(palabraTras(lineas[9], "INSTR PERIOD =").c_str(), nullptr);
  const double z = std::strtod(palabraTras(lineas[9], "DAMPING =").c_str(), nullptr);
  if (T > 0.0 && z > 0.0 && z < 1.0) {
    c.periodoInstrumento = T;
    c.amortiguamientoInstrumento = z;
  }
  c.sinCorregir = true;
  c.valores.inicio = std::ftell(archivo);
  c.valores.ancho = 7;
  c.valores.columnas = 2;
  c.valores.columna = 1;
  registro.componentes.push_back(c);
  saltarHasta(archivo, "/&");
  return true;
}

}  // namespace

bool leerRenadic(std::FILE* archivo, RegistroLeido& registro, std::string& error) {
  std::string linea;
  const char* const kPrimera = "UNCORRECTED ACCELEROGRAM DATA";
  if (!leerLineaDe(archivo, linea) || linea.compare(0, 29, kPrimera) != 0) return false;
  std::vector<std::string> cabeza;
  bool renadic = false;
  for (int k = 1; k < kLineasTexto; ++k) {
    if (!leerLineaDe(archivo, linea)) return false;
    cabeza.push_back(linea);
    renadic = renadic || linea.find("RENADIC") != std::string::npos ||
              linea.find("UNIVERSIDAD DE CHILE") != std::string::npos;
  }
  if (cabeza[10].find("G/10") == std::string::npos) return false;
  if (!renadic) {
    // The CDMG's own volume 1 (NEWPORT.RAW and the like): pairs of time
    // and value at the uneven times of a digitised film.
    error = "es un volumen 1 del CDMG (datos sin corregir, en pares de tiempo y valor a tiempos "
            "desiguales), que no se remuestrea porque cambiaria el registro: use su volumen 2 "
            "(CORRECTED ACCELEROGRAM), a intervalos iguales";
    return false;
  }
  registro.formato = "RENADIC v1";
  std::rewind(archivo);
  while (leerLineaDe(archivo, linea)) {
    if (linea.compare(0, 29, kPrimera) != 0) continue;
    if (!leerCanal(archivo, linea, registro, error)) {
      return error.empty() && !registro.componentes.empty();
    }
  }
  return !registro.componentes.empty();
}
