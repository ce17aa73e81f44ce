// BHRC V1 (Building and Housing Research Center, Iran), the uncorrected
// volume: components one after another (L, V, T), each with 13 text lines
// ("* VOL1DS FILE: ...", the component alone on the fifth, "NO. OF POINTS =
// N  DURATION = D" on the eleventh, "UNITS ARE SECONDS AND G/10" on the
// twelfth), 7 lines of integers and 7 of reals in 13 columns (the seventh
// real: the samples a second), then one value a field, 10 to a line, in
// g/10, and a "/&" line. No peak is stated.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "registros/encabezados.h"
#include "registros/registro.h"

namespace {

constexpr int kLineasTexto = 13;
constexpr int kLineasEnteros = 7;
constexpr int kLineasReales = 7;
constexpr std::size_t kAnchoReal = 13;
const char* const kPrimera = "* VOL1DS FILE:";
const char* const kUnidades = "UNITS ARE SECONDS AND G/10";

bool esPrimera(const std::string& linea) { return empiezaCon(linea, kPrimera); }

// The reals of the header, field by field of 13 (the first line's last one
// cut short counts as one).
std::vector<std::string> reales(const std::vector<std::string>& lineas) {
  std::vector<std::string> r;
  for (const std::string& l : lineas) {
    for (std::size_t i = 0; i < l.size(); i += kAnchoReal) {
      const std::string campo = asciiLimpio(l.substr(i, kAnchoReal));
      if (!campo.empty()) r.push_back(campo);
    }
  }
  return r;
}

bool leerComponente(std::FILE* archivo, const std::string& primera, RegistroLeido& registro,
                    std::string& error) {
  std::vector<std::string> texto, numeros;
  std::string linea;
  if (!leerLineasDeTexto(archivo, primera, kLineasTexto, texto)) return false;
  for (int k = 0; k < kLineasEnteros + kLineasReales && leerLineaDe(archivo, linea); ++k) {
    if (k >= kLineasEnteros) numeros.push_back(linea);
  }
  Componente c;
  c.sinCorregir = true;
  c.nombre = asciiLimpio(texto[4]);
  std::istringstream estacion(texto[7].substr(0, texto[7].find(" Station")));
  std::getline(estacion, c.estacion);
  c.estacion = asciiLimpio(c.estacion);
  c.fecha = palabraTras(texto[2], "Origin Time :");
  c.npts = std::strtol(palabraTras(texto[10], "NO. OF POINTS =").c_str(), nullptr, 10);
  const double duracion = std::strtod(palabraTras(texto[10], "DURATION =").c_str(), nullptr);
  const std::vector<std::string> r = reales(numeros);
  const double tasa = r.size() >= 7 ? std::strtod(r[6].c_str(), nullptr) : 0.0;
  const long hz = std::lround(tasa);
  // The stated duration is the points over the rate: a check of both.
  if (c.npts < 2 || hz <= 0 || std::fabs(tasa - static_cast<double>(hz)) > 1e-9 ||
      std::fabs(static_cast<double>(c.npts) / tasa - duracion) > 0.001 ||
      !empiezaCon(texto[11], kUnidades)) {
    error = "el encabezado BHRC de la componente " + c.nombre +
            " no da sus puntos, una frecuencia de muestreo (el real 7) que con ellos de su "
            "duracion, o unidades en G/10";
    return false;
  }
  c.textoDt = intervaloDeFrecuencia(hz);
  // Line 9, "mb      Ms      Mw6.1   M        ML   (BHRC   )": each value right
  // after its label, blank when unknown; Mw first.
  for (const char* tipo : {"Mw", "Ms", "ML", "mb"}) {
    const std::size_t donde = texto[8].find(tipo);
    if (donde == std::string::npos) continue;
    char* fin = nullptr;
    const char* desde = texto[8].c_str() + donde + std::strlen(tipo);
    const double m = std::strtod(desde, &fin);
    if (fin != desde && *desde != ' ' && m > 0.0 && m < 10.0) {
      c.magnitud = m;
      c.tipoMagnitud = tipo;
      break;
    }
  }
  // Real 1 the instrument's period [s], finer than the text's; real 2 its damping.
  const double T = std::strtod(r[0].c_str(), nullptr), z = std::strtod(r[1].c_str(), nullptr);
  if (T > 0.0 && z > 0.0 && z < 1.0) {
    c.periodoInstrumento = T;
    c.amortiguamientoInstrumento = z;
  }
  leerDecimal("98.0665", c.factor);
  c.valores.inicio = std::ftell(archivo);
  c.valores.ancho = static_cast<int>(kAnchoReal);
  registro.componentes.push_back(c);
  saltarHasta(archivo, "/&");
  return true;
}

}  // namespace

bool leerBhrc(std::FILE* archivo, RegistroLeido& registro, std::string& error) {
  std::string linea;
  if (!leerLineaDe(archivo, linea) || !esPrimera(linea)) return false;
  std::vector<std::string> texto;
  if (!leerLineasDeTexto(archivo, linea, kLineasTexto, texto) ||
      !empiezaCon(texto[11], kUnidades)) {
    return false;
  }
  registro.formato = "BHRC V1";
  std::rewind(archivo);
  leerLineaDe(archivo, linea);
  do {
    if (!leerComponente(archivo, linea, registro, error)) {
      return error.empty() && !registro.componentes.empty();
    }
  } while (leerLineaDe(archivo, linea) && esPrimera(linea));
  return true;
}
