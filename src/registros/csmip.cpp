// CSMIP V1 and V2 (California Geological Survey, Strong Motion
// Instrumentation Program): three channels a file, each with 25 text
// lines, 7 lines of integers and 13 of reals, then the data line (V2: "N
// points of accel data equally spaced at DT sec, in cm/sec2. (8f10.6)";
// V1: "N Accelerogram points at R pts/sec in units of g"), the values in
// fixed fields that may touch, in V2 the velocity and displacement blocks,
// and a "/&" line ending the channel.
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "registros/encabezados.h"
#include "registros/registro.h"

namespace {

constexpr int kLineasTexto = 25;
const char* const kDatos = "points of accel data equally spaced at";
const char* const kDatosV1 = "Accelerogram points at";

// The first word after "Chan  1:": 360, Up, 90.
std::string canalDe(const std::string& linea) {
  const std::size_t chan = linea.find("Chan");
  const std::size_t dos = chan == std::string::npos ? chan : linea.find(':', chan);
  if (dos == std::string::npos) return "";
  std::istringstream palabras(linea.substr(dos + 1));
  std::string nombre;
  palabras >> nombre;
  return nombre;
}

// "Record of Mon Feb 13, 2012 13:06:45.0 PST": the date, Feb 13, 2012.
std::string fechaDe(const std::string& linea) {
  const std::size_t de = linea.find("Record of");
  if (de == std::string::npos) return "";
  std::istringstream palabras(linea.substr(de + 9));
  std::string dia, mes, numero, anio;
  palabras >> dia >> mes >> numero >> anio;
  return mes + " " + numero + " " + anio;
}

// The text before the first run of two blanks: "Willow Creek".
std::string hastaDosBlancos(const std::string& linea) {
  return asciiLimpio(linea.substr(0, linea.find("  ")));
}

bool unidadesDe(const std::string& linea, Decimal& factor) {
  const char* t =
      linea.find("cm/sec2") != std::string::npos || linea.find("CM/SEC/SEC") != std::string::npos
          ? "1"
      : linea.find("in units of g") != std::string::npos ? "980.665"
                                                         : nullptr;
  return t != nullptr && leerDecimal(t, factor);
}

bool leerCanal(std::FILE* archivo, const std::string& primera, RegistroLeido& registro,
               std::string& error) {
  std::vector<std::string> lineas;
  if (!leerLineasDeTexto(archivo, primera, kLineasTexto, lineas)) return false;
  std::string linea;
  Componente c;
  c.nombre = canalDe(primera);
  c.fecha = fechaDe(lineas[2]);
  std::istringstream numero(lineas[5].substr(std::min(lineas[5].size(), std::size_t{11})));
  std::string estacion;
  numero >> estacion;
  c.estacion = estacion + " " + hastaDosBlancos(lineas[6]);
  const std::size_t igual = lineas[17].find('=');
  if (lineas[17].find("Peak acceleration") != std::string::npos && igual != std::string::npos) {
    std::istringstream pico(lineas[17].substr(igual + 1));
    std::string valor;
    pico >> valor;
    c.picoCmS2 = std::fabs(std::strtod(valor.c_str(), nullptr));
    c.resolucionPico = resolucionDe(valor);
  }
  while (leerLineaDe(archivo, linea) && linea.find(kDatos) == std::string::npos &&
         linea.find(kDatosV1) == std::string::npos) {
  }
  const bool v1 = linea.find(kDatosV1) != std::string::npos;
  const char* marca = v1 ? kDatosV1 : kDatos;
  const std::size_t donde = linea.find(marca);
  if (donde == std::string::npos) {
    error = "el canal " + c.nombre + " no tiene su linea '" + kDatos + "'";
    return false;
  }
  c.npts = std::strtol(linea.c_str(), nullptr, 10);
  std::istringstream resto(linea.substr(donde + std::string(marca).size()));
  std::string dt;
  resto >> dt;
  // V1 gives the rate: the interval is its inverse, exact for the usual rates.
  if (v1) dt = intervaloDeFrecuencia(std::strtol(dt.c_str(), nullptr, 10));
  Decimal intervalo;
  if (c.npts < 2 || !leerDecimal(decimalDe(dt), intervalo) || intervalo.negativo ||
      intervalo.digitos == "0" || !unidadesDe(linea, c.factor)) {
    error = "la linea '" + asciiLimpio(linea.substr(0, 70)) +
            "' no da la cantidad, el intervalo o unas unidades que se lean";
    return false;
  }
  c.textoDt = texto(intervalo);
  const std::size_t f = linea.find("(8f");
  c.valores.ancho = f == std::string::npos ? 10 : std::atoi(linea.c_str() + f + 3);
  c.valores.inicio = std::ftell(archivo);
  registro.componentes.push_back(c);
  saltarHasta(archivo, "/&");
  return true;
}

}  // namespace

bool leerCsmip(std::FILE* archivo, RegistroLeido& registro, std::string& error) {
  std::string linea;
  if (!leerLineaDe(archivo, linea) || linea.find("Chan") == std::string::npos) return false;
  const char* primera =
      linea.compare(0, 22, "Corrected accelerogram") == 0     ? "Corrected accelerogram"
      : linea.compare(0, 24, "Uncorrected accelerogram") == 0 ? "Uncorrected accelerogram"
                                                              : nullptr;
  if (primera == nullptr) return false;
  registro.formato = primera[0] == 'U' ? "CSMIP V1" : "CSMIP V2";
  const std::size_t largo = std::string(primera).size();
  do {
    if (!leerCanal(archivo, linea, registro, error)) {
      return error.empty() && !registro.componentes.empty();
    }
  } while (leerLineaDe(archivo, linea) && linea.compare(0, largo, primera) == 0);
  return true;
}
