// GeoNet V1A and V2A (GNS Science, New Zealand): three components a file,
// each with 16 text lines, 40 integers in 4 lines of 10I8 (34 to 36: the
// lengths of the acceleration, velocity and displacement blocks), 60 reals
// in 6 lines of 10F8, then the blocks in 10F8 fields; accelerations in
// mm/s^2. A V2A states its interval as "... at 0.020 sec intervals"; a V1A
// (uncorrected) holds the acceleration block only, and states units and
// interval on one line: "Raw readings in units of 1.00 mm/s/s at
// intervals of 0.005 s".
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "registros/encabezados.h"
#include "registros/registro.h"

namespace {

constexpr int kLineasTexto = 16;

bool esPrimeraLinea(const std::string& linea) {
  return linea.compare(0, 22, "Corrected accelerogram") == 0 ||
         linea.compare(0, 24, "Uncorrected accelerogram") == 0;
}

bool leerComponente(std::FILE* archivo, const std::string& primera, RegistroLeido& registro,
                    std::string& error) {
  std::vector<std::string> lineas;
  if (!leerLineasDeTexto(archivo, primera, kLineasTexto, lineas)) return false;
  std::string linea;
  std::vector<long> enteros;
  for (int k = 0; k < 4 && leerLineaDe(archivo, linea); ++k) {
    for (std::size_t i = 0; i < linea.size(); i += 8) {
      enteros.push_back(std::strtol(linea.substr(i, 8).c_str(), nullptr, 10));
    }
  }
  // The reals, 10 a line in fields of 8: 1 the sensor's natural frequency
  // [Hz], 2 its damping, 15 the magnitude (its type only in the text).
  std::vector<double> reales;
  for (int k = 0; k < 6 && leerLineaDe(archivo, linea); ++k) {
    for (std::size_t i = 0; i < linea.size(); i += 8)
      reales.push_back(std::strtod(linea.substr(i, 8).c_str(), nullptr));
  }
  if (enteros.size() < 36) {
    error = "el encabezado GeoNet no tiene sus 40 enteros";
    return false;
  }
  Componente c;
  c.sinCorregir = registro.formato == "GeoNet V1A";
  if (reales.size() >= 2 && reales[0] > 0.0 && reales[1] > 0.0 && reales[1] < 1.0) {
    c.periodoInstrumento = 1.0 / reales[0];
    c.amortiguamientoInstrumento = reales[1];
  }
  // Its type is only in the text ("M  4.17", "Mw 7.82").
  if (reales.size() >= 15 && reales[14] > 0.0 && reales[14] < 10.0) {
    c.magnitud = reales[14];
    c.tipoMagnitud = "M";
  }
  c.npts = enteros[33];
  c.estacion = palabraTras(lineas[1], "Site");
  c.fecha = asciiLimpio(lineas[7].substr(0, 24));
  c.nombre = palabraTras(lineas[12], "Component");
  std::string dt;
  for (const std::string& l : lineas) {
    if (dt.empty() && l.find(" sec intervals") != std::string::npos) {
      dt = palabraTras(l, " at ");
    }
    if (dt.empty()) dt = palabraTras(l, "at intervals of");
  }
  Decimal intervalo, unidad, decimo;
  // Raw readings may be in units of other than 1 mm/s^2.
  std::string enUnidades;
  for (const std::string& l : lineas) {
    if (enUnidades.empty()) enUnidades = palabraTras(l, "in units of");
  }
  if (enUnidades.empty()) enUnidades = "1";
  if (c.npts < 2 || !leerDecimal(decimalDe(dt), intervalo) || intervalo.negativo ||
      intervalo.digitos == "0" || !leerDecimal(decimalDe(enUnidades), unidad) ||
      !leerDecimal("0.1", decimo)) {
    error = "el encabezado GeoNet de la componente " + c.nombre +
            " no da su numero de valores o su intervalo ('... at DT sec intervals' o '... at "
            "intervals of DT s')";
    return false;
  }
  c.textoDt = texto(intervalo);
  c.factor = multiplicar(unidad, decimo);
  std::string pico;
  for (const std::string& l : lineas) {
    if (pico.empty() && empiezaCon(l, "Acceleration:")) {
      pico = palabraTras(l, l.find("Peak") != std::string::npos ? "Peak" : "peak");
    }
  }
  if (!decimalDe(pico).empty()) {
    c.picoCmS2 = std::fabs(std::strtod(pico.c_str(), nullptr)) * 0.1;
    c.resolucionPico = resolucionDe(pico) * 0.1;
  }
  c.valores.inicio = std::ftell(archivo);
  c.valores.ancho = 8;
  c.valores.terminaEnCuenta = true;
  registro.componentes.push_back(c);
  return true;
}

}  // namespace

bool leerGeonet(std::FILE* archivo, RegistroLeido& registro, std::string& error) {
  std::string primera, segunda;
  if (!leerLineaDe(archivo, primera) || !esPrimeraLinea(primera) ||
      !leerLineaDe(archivo, segunda) || segunda.compare(0, 5, "Site ") != 0) {
    return false;
  }
  registro.formato = primera[0] == 'U' ? "GeoNet V1A" : "GeoNet V2A";
  std::rewind(archivo);
  std::string linea;
  while (leerLineaDe(archivo, linea)) {
    if (!esPrimeraLinea(linea)) continue;
    if (!leerComponente(archivo, linea, registro, error)) {
      return error.empty() && !registro.componentes.empty();
    }
  }
  return !registro.componentes.empty();
}
