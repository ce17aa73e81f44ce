// COSMOS V1 and V2 (the Consortium of Organizations for Strong-Motion
// Observation Systems' format, v01.20), one or more channels a file. Each
// channel: its text lines (the first says how many), an integer header and
// a real header each announced with its count and Fortran format, comment
// lines announced likewise, then a data line with the count, the units and
// the format of the values, the values, and an end-of-data line naming the
// channel. V0 files hold raw counts and are refused.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "registros/encabezados.h"
#include "registros/registro.h"

namespace {

// Real values 40 and 41, the sensor's natural frequency [Hz] and damping;
// 24 the pre-event seconds; 13 to 15 Mw, Ms and ML (the first stated);
// -999 unknown.
void leerInstrumento(const std::vector<std::string>& reales, Componente& c) {
  auto real = [&](std::size_t k) {
    return k <= reales.size() ? std::strtod(reales[k - 1].c_str(), nullptr) : -999.0;
  };
  const double f = real(40), z = real(41);
  if (f > 0.0 && z > 0.0 && z < 1.0) {
    c.periodoInstrumento = 1.0 / f;
    c.amortiguamientoInstrumento = z;
  }
  if (real(24) > 0.0) c.preevento = real(24);
  for (const auto& [k, tipo] : {std::pair{13, "Mw"}, std::pair{14, "Ms"}, std::pair{15, "ML"}}) {
    const double m = real(static_cast<std::size_t>(k));
    if (m > -10.0 && m != -999.0 && m < 10.0) {
      c.magnitud = m;
      c.tipoMagnitud = tipo;
      break;
    }
  }
}

// The number before `clave` in a line ("13 text lines", "20 lines").
long numeroAntes(const std::string& linea, const char* clave) {
  const std::size_t donde = linea.find(clave);
  if (donde == std::string::npos) return -1;
  std::size_t i = donde;
  while (i > 0 && linea[i - 1] == ' ') --i;
  std::size_t j = i;
  while (j > 0 && std::isdigit(static_cast<unsigned char>(linea[j - 1]))) --j;
  return j < i ? std::strtol(linea.c_str() + j, nullptr, 10) : -1;
}

// The field width of a Fortran format "(5F15.6)", "(10I8)", "(1E15.6)".
int anchoDeFormato(const std::string& linea) {
  const std::size_t abre = linea.rfind('(');
  if (abre == std::string::npos) return 0;
  std::size_t i = abre + 1;
  while (i < linea.size() && std::isdigit(static_cast<unsigned char>(linea[i]))) ++i;
  if (i >= linea.size() || !std::isalpha(static_cast<unsigned char>(linea[i]))) return 0;
  return std::atoi(linea.c_str() + i + 1);
}

// A header block: its announcing line, then `lineas` lines of fixed fields.
bool leerBloque(std::FILE* archivo, const char* clave, std::vector<std::string>& valores) {
  std::string linea;
  if (!leerLineaDe(archivo, linea) || linea.find(clave) == std::string::npos) return false;
  const long lineas = numeroAntes(linea, " lines");
  const int ancho = anchoDeFormato(linea);
  if (lineas < 0 || ancho <= 0) return false;
  for (long k = 0; k < lineas; ++k) {
    if (!leerLineaDe(archivo, linea)) return false;
    for (std::size_t i = 0; i < linea.size(); i += static_cast<std::size_t>(ancho)) {
      valores.push_back(asciiLimpio(linea.substr(i, static_cast<std::size_t>(ancho))));
    }
  }
  return true;
}

// The exact factor to cm/s^2 of the units the data line names.
bool factorDe(const std::string& unidades, Decimal& factor) {
  const char* t = unidades == "cm/sec2" || unidades == "cm/s2"   ? "1"
                  : unidades == "mm/sec2" || unidades == "mm/s2" ? "0.1"
                  : unidades == "m/sec2" || unidades == "m/s2"   ? "100"
                  : unidades == "g"                              ? "980.665"
                                                                 : nullptr;
  return t != nullptr && leerDecimal(t, factor);
}

std::string trasClave(const std::string& linea, const char* clave) {
  const std::size_t donde = linea.find(clave);
  if (donde == std::string::npos) return "";
  const std::size_t inicio = linea.find_first_not_of(' ', donde + std::strlen(clave));
  if (inicio == std::string::npos) return "";
  return linea.substr(inicio, linea.find(' ', inicio) - inicio);
}

// The units of the data line, without the period that may end them
// ("units=g.").
std::string unidadesDe(const std::string& linea) {
  std::string u = trasClave(linea, "units=");
  u = u.substr(0, u.find('('));
  while (!u.empty() && (u.back() == '.' || u.back() == ',')) u.pop_back();
  return u;
}

// "Rcrd of Tue Aug 28, 2018 19:33:00.0 PDT": Aug 28, 2018; "" when the
// line gives no such date.
std::string fechaDeRegistro(const std::string& linea) {
  for (const char* de : {"Rcrd of ", "Record of "}) {
    const std::size_t donde = linea.find(de);
    if (donde != 0) continue;
    const std::size_t coma = linea.find(", ", donde);
    if (coma == std::string::npos || coma < 6) return "";
    const std::size_t inicio = linea.rfind(' ', linea.rfind(' ', coma - 1) - 1);
    return asciiLimpio(linea.substr(inicio + 1, coma + 6 - inicio - 1));
  }
  return "";
}

// The end-of-data line of a channel: "End-of-data for Chan  1
// acceleration", as the format gives it, or "End of data for channel 1",
// as some processing centres write it.
bool esFinDeDatos(const std::string& linea) {
  return linea.compare(0, 11, "End-of-data") == 0 || linea.compare(0, 11, "End of data") == 0;
}

// The channel's name: the one its end-of-data line gives ("ChanBNZ"), or,
// where that is only its number ("Chan  1", "channel 1"), the orientation
// its text line gives ("Sta Chan  1: 360 deg").
std::string nombreDeCanal(const std::string& finDeDatos, const std::vector<std::string>& lineas) {
  const bool largo = finDeDatos.find("channel") != std::string::npos;
  const std::string nombre = trasClave(finDeDatos, largo ? "channel" : "Chan");
  const bool numero = !nombre.empty() && nombre.find_first_not_of("0123456789") == std::string::npos;
  if (!numero) return nombre;
  for (const std::string& l : lineas) {
    const std::size_t chan = l.find("Chan");
    const std::size_t dos = chan == std::string::npos ? chan : l.find(':', chan);
    if (dos == std::string::npos) continue;
    const std::string orientacion = trasClave(l.substr(dos), ":");
    if (!orientacion.empty()) return orientacion;
  }
  return nombre;
}

// One channel from its first text line; false at the end of the file.
bool leerCanal(std::FILE* archivo, const std::string& primera, RegistroLeido& registro,
               std::string& error) {
  const long lineasDeTexto = numeroAntes(primera, " text lines");
  if (lineasDeTexto < 1) return false;
  std::vector<std::string> lineas;
  if (!leerLineasDeTexto(archivo, primera, static_cast<int>(lineasDeTexto), lineas)) return false;
  std::string linea;
  if (primera.compare(0, 3, "Raw") == 0) {
    error = "es un archivo COSMOS V0, de cuentas sin factor a unidades fisicas: use su V1 o V2";
    return false;
  }
  std::vector<std::string> enteros, reales;
  if (!leerBloque(archivo, "Integer-header values", enteros) ||
      !leerBloque(archivo, "Real-header values", reales) || reales.size() < 64 ||
      !leerLineaDe(archivo, linea)) {
    error = "el encabezado COSMOS no tiene sus bloques de enteros y de reales";
    return false;
  }
  for (long k = numeroAntes(linea, " Comment line"); k > 0; --k) leerLineaDe(archivo, linea);
  if (!leerLineaDe(archivo, linea) || linea.find(" pts") == std::string::npos) {
    error = "falta la linea de datos de aceleracion del canal";
    return false;
  }
  Componente c;
  c.sinCorregir = registro.formato == "COSMOS V1";
  c.npts = numeroAntes(linea, " acceleration pts");
  const std::string nombreUnidades = unidadesDe(linea);
  if (trasClave(linea, "units=").find("(50)") != std::string::npos || nombreUnidades == "counts") {
    error = "es un archivo COSMOS V0, de cuentas sin factor a unidades fisicas: use su V1 o V2";
    return false;
  }
  if (c.npts < 2 || !factorDe(nombreUnidades, c.factor)) {
    error = "la linea de datos '" + asciiLimpio(linea.substr(0, 60)) +
            "' no da cuantos valores de aceleracion hay, o en unidades que se lean";
    return false;
  }
  // Real value 62 is the interval in milliseconds, 64 the peak in the data's units.
  Decimal ms, milesima;
  if (!leerDecimal(decimalDe(reales[61]), ms) || ms.negativo || ms.digitos == "0" ||
      !leerDecimal("0.001", milesima)) {
    error = "el valor 62 del encabezado real, el intervalo en ms, no es un numero positivo";
    return false;
  }
  c.textoDt = texto(multiplicar(ms, milesima));
  const double pico = std::strtod(reales[63].c_str(), nullptr);
  if (pico != -999.0) {
    Decimal p;
    leerDecimal(decimalDe(reales[63]), p);
    c.picoCmS2 = std::fabs(std::strtod(texto(multiplicar(p, c.factor)).c_str(), nullptr));
    c.resolucionPico = 1e-6 * std::strtod(texto(c.factor).c_str(), nullptr);
  }
  leerInstrumento(reales, c);
  c.valores.inicio = std::ftell(archivo);
  c.valores.ancho = anchoDeFormato(linea);
  c.estacion = trasClave(lineas.size() > 4 ? lineas[4] : "", "Code:");
  c.fecha = trasClave(lineas.size() > 3 ? lineas[3] : "", "Origin:");
  // An origin not yet determined: the date the record started.
  if (c.fecha.empty() || !std::isdigit(static_cast<unsigned char>(c.fecha[0]))) {
    c.fecha = fechaDeRegistro(lineas.size() > 1 ? lineas[1] : "");
  }
  // The values, then the end-of-data line that names the channel.
  while (leerLineaDe(archivo, linea)) {
    if (esFinDeDatos(linea)) {
      c.nombre = nombreDeCanal(linea, lineas);
      break;
    }
  }
  if (c.nombre.empty()) c.nombre = std::to_string(registro.componentes.size() + 1);
  registro.componentes.push_back(c);
  return true;
}

}  // namespace

bool leerCosmos(std::FILE* archivo, RegistroLeido& registro, std::string& error) {
  std::string linea;
  if (!leerLineaDe(archivo, linea) || linea.find("(Format v") == std::string::npos ||
      numeroAntes(linea, " text lines") < 1) {
    return false;
  }
  registro.formato = linea.compare(0, 3, "Raw") == 0            ? "COSMOS V0"
                     : linea.compare(0, 12, "Uncorrected ") == 0 ? "COSMOS V1"
                                                                 : "COSMOS V2";
  for (;;) {
    if (!leerCanal(archivo, linea, registro, error))
      return error.empty() ? !registro.componentes.empty() : false;
    // Every channel to the end of the file: after a channel's acceleration
    // may come its velocity and displacement, a blank line, or the next
    // channel of files put one after another, each with a header of its
    // own that counts only itself ("1 Chns").
    bool otro = false;
    while (!otro && leerLineaDe(archivo, linea))
      otro = linea.find("(Format v") != std::string::npos;
    if (!otro) return true;
  }
}
