// CSMIP V1 and V2 (California Geological Survey, Strong Motion
// Instrumentation Program, formerly CDMG): channels one after another, each
// with its text lines, its integers and its reals, then the data line, the
// values in fixed fields that may touch, and a "/&" line ending the
// channel.
// V2 ("Corrected accelerogram ... Chan  1: 360 Deg"): 25 text lines, the
// data line "N points of accel data equally spaced at DT sec, in cm/sec2.
// (8f10.6)", then the velocity and displacement blocks. The CDMG processing
// of the 1980s wrote the same lines in capitals ("CORRECTED ACCELEROGRAM",
// "PEAK ACCELERATION = ... CM/SEC/SEC"), its units as "(UNITS: CM/SEC/SEC)"
// and no format: every label is matched whatever its case.
// V1 ("Uncorrected Accelerogram Data"): 13 text lines, the channel on the
// seventh ("Chan  1: 360 Deg"), its peak in g on the twelfth ("Max  =
// -.105 g"), the data line "N Accelerogram points at R pts/sec in units of
// g.  Format: (8f9.6)"; the channels of a file may differ in length.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "registros/encabezados.h"
#include "registros/registro.h"

namespace {

constexpr int kLineasTextoV2 = 25;
constexpr int kLineasTextoV1 = 13;
const char* const kPrimeraV2 = "CORRECTED ACCELEROGRAM";
const char* const kPrimeraV1 = "Uncorrected Accelerogram Data";
const char* const kDatosV2 = "POINTS OF ACCEL DATA EQUALLY SPACED AT";
const char* const kDatosV1 = "ACCELEROGRAM POINTS AT";

// The first word after "Chan  1:": 360, Up, 90.
std::string canalDe(const std::string& linea) {
  const std::size_t chan = mayusculas(linea).find("CHAN");
  const std::size_t dos = chan == std::string::npos ? chan : linea.find(':', chan);
  if (dos == std::string::npos) return "";
  std::istringstream palabras(linea.substr(dos + 1));
  std::string nombre;
  palabras >> nombre;
  return nombre;
}

// "Record of Mon Feb 13, 2012 13:06:45.0 PST" (V1: "Rcrd of"): the date,
// Feb 13, 2012.
std::string fechaDe(const std::string& linea) {
  const std::size_t de = mayusculas(linea).find(" OF ");
  if (de == std::string::npos) return "";
  std::istringstream palabras(linea.substr(de + 4));
  std::string dia, mes, numero, anio;
  palabras >> dia >> mes >> numero >> anio;
  return mes + " " + numero + " " + anio;
}

// The text before the first run of two blanks: "Willow Creek".
std::string hastaDosBlancos(const std::string& linea) {
  return asciiLimpio(linea.substr(0, linea.find("  ")));
}

bool unidadesDe(const std::string& linea, Decimal& factor) {
  const std::string u = mayusculas(linea);
  const char* t = u.find("CM/SEC2") != std::string::npos || u.find("CM/SEC/SEC") != std::string::npos
                      ? "1"
                  : u.find("IN UNITS OF G") != std::string::npos ? "980.665"
                                                                 : nullptr;
  return t != nullptr && leerDecimal(t, factor);
}

// The field width of the data line's format, "(8f10.6)"; 10 where older
// files state none.
int anchoDe(const std::string& linea) {
  const std::size_t f = mayusculas(linea).find("(8F");
  return f == std::string::npos ? 10 : std::atoi(linea.c_str() + f + 3);
}

// The peak after `clave` ("PEAK ACCELERATION =", "MAX  ="), in the units
// `factor` turns into cm/s^2.
void picoDe(const std::string& linea, const char* clave, double factor, Componente& c) {
  const std::size_t donde = mayusculas(linea).find(clave);
  if (donde == std::string::npos) return;
  std::istringstream pico(linea.substr(donde + std::strlen(clave)));
  std::string valor;
  pico >> valor;
  if (decimalDe(valor).empty()) return;
  c.picoCmS2 = std::fabs(std::strtod(valor.c_str(), nullptr)) * factor;
  c.resolucionPico = resolucionDe(valor) * factor;
}

// What the text lines of a channel say of it, as each version places it.
void leerTexto(const std::vector<std::string>& lineas, bool v1, Componente& c) {
  const std::string& estacion = lineas[v1 ? 4 : 5];
  std::istringstream numero(estacion.substr(std::min(estacion.size(), std::size_t{11})));
  std::string codigo;
  numero >> codigo;
  c.estacion = codigo + " " + hastaDosBlancos(lineas[v1 ? 5 : 6]);
  if (v1) {
    c.nombre = canalDe(lineas[6]);
    c.fecha = fechaDe(lineas[1]);
    picoDe(lineas[11], "MAX  =", 980.665, c);
    return;
  }
  // The channel's line, repeated on the first where the first has room.
  c.nombre = canalDe(lineas[0]);
  if (c.nombre.empty()) c.nombre = canalDe(lineas[7]);
  c.fecha = fechaDe(lineas[2]);
  picoDe(lineas[17], "PEAK ACCELERATION =", 1.0, c);
}

// The reals of a V1's header, after its integers (100 of them, 16 a
// line): fields of 10 characters, which may touch ("-999.00000-999.00000").
std::vector<double> realesV1(const std::vector<std::string>& encabezado) {
  constexpr std::size_t kLineasDeEnteros = 7, kAncho = 10;
  std::vector<double> r;
  for (std::size_t k = kLineasDeEnteros; k < encabezado.size(); ++k) {
    const std::string& l = encabezado[k];
    for (std::size_t desde = 0; desde < l.size(); desde += kAncho) {
      const std::string campo = l.substr(desde, kAncho);
      char* fin = nullptr;
      const double x = std::strtod(campo.c_str(), &fin);
      if (fin == campo.c_str()) break;
      r.push_back(x);
    }
  }
  return r;
}

// The newer V1 files' reals: 1 the instrument's period [s], 2 its damping,
// 21 the pre-event seconds; -999, and 0 in some files, unknown.
void leerInstrumentoV1(const std::vector<std::string>& encabezado, Componente& c) {
  const std::vector<double> r = realesV1(encabezado);
  if (r.size() < 21) return;
  if (r[0] > 0.0 && r[1] > 0.0 && r[1] < 1.0) {
    c.periodoInstrumento = r[0];
    c.amortiguamientoInstrumento = r[1];
  }
  if (r[20] > 0.0) c.preevento = r[20];
}

bool leerCanal(std::FILE* archivo, const std::string& primera, bool v1, RegistroLeido& registro,
               std::string& error) {
  std::vector<std::string> lineas;
  if (!leerLineasDeTexto(archivo, primera, v1 ? kLineasTextoV1 : kLineasTextoV2, lineas)) {
    return false;
  }
  std::string linea;
  Componente c;
  c.sinCorregir = v1;
  leerTexto(lineas, v1, c);
  // Up to the data line, never past the end of the channel: the integer
  // and real headers on the way.
  const char* marca = v1 ? kDatosV1 : kDatosV2;
  std::vector<std::string> encabezado;
  while (leerLineaDe(archivo, linea) && mayusculas(linea).find(marca) == std::string::npos &&
         !empiezaCon(linea, "/&")) {
    encabezado.push_back(linea);
  }
  if (v1) leerInstrumentoV1(encabezado, c);
  const std::size_t donde = mayusculas(linea).find(marca);
  if (donde == std::string::npos) {
    error = "el canal " + c.nombre + " no tiene su linea '" +
            (v1 ? "N Accelerogram points at" : "N points of accel data equally spaced at") + "'";
    return false;
  }
  c.npts = std::strtol(linea.c_str(), nullptr, 10);
  std::istringstream resto(linea.substr(donde + std::strlen(marca)));
  std::string dt;
  resto >> dt;
  while (!dt.empty() && dt.back() == ',') dt.pop_back();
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
  c.valores.ancho = anchoDe(linea);
  c.valores.inicio = std::ftell(archivo);
  registro.componentes.push_back(c);
  saltarHasta(archivo, "/&");
  return true;
}

// A V2 from its first line, whatever its case, and the lines of its
// header that every CSMIP V2 has: the channel, or the line of the interval.
// GeoNet begins with the same words and has neither; the volume 2 of USC
// has both, but says on its second line which volume 1 it comes from.
bool esV2(std::FILE* archivo, const std::string& primera) {
  if (!empiezaCon(mayusculas(primera), kPrimeraV2)) return false;
  std::vector<std::string> lineas;
  if (!leerLineasDeTexto(archivo, primera, kLineasTextoV2, lineas)) return false;
  if (mayusculas(lineas[1]).find("OF VOLUME I") != std::string::npos) return false;
  for (const std::string& l : lineas) {
    if (mayusculas(l).find("EQUALLY-SPACED INTERVALS OF") != std::string::npos) return true;
  }
  return !canalDe(primera).empty();
}

}  // namespace

bool leerCsmip(std::FILE* archivo, RegistroLeido& registro, std::string& error) {
  std::string linea;
  if (!leerLineaDe(archivo, linea)) return false;
  const bool v1 = empiezaCon(linea, kPrimeraV1);
  if (!v1 && !esV2(archivo, linea)) return false;
  registro.formato = v1                              ? "CSMIP V1"
                     : empiezaCon(linea, kPrimeraV2) ? "CSMIP (CDMG) V2"
                                                     : "CSMIP V2";
  const std::string primera = v1 ? kPrimeraV1 : kPrimeraV2;
  std::rewind(archivo);
  leerLineaDe(archivo, linea);
  do {
    if (!leerCanal(archivo, linea, v1, registro, error)) {
      return error.empty() && !registro.componentes.empty();
    }
  } while (leerLineaDe(archivo, linea) &&
           empiezaCon(v1 ? linea : mayusculas(linea), primera.c_str()));
  return true;
}
