// USGS SMC (National Strong-Motion Project), one component a file: 11 text
// lines, the first naming the kind of data after a code ("2 CORRECTED
// ACCELEROGRAM", or uncorrected), 48 integers in 6 lines of 8I10 (16: the
// comment lines, 17: the points; -32768 unknown), 50 reals in 10 lines of
// 5E15 (2: the samples a second, 30 and 32: the largest and smallest value;
// 1.7E38 unknown), the comment lines ("|..."), then the values in fields of
// 10 that may run together ("1.5057E+0-2.2223E+0"), in cm/s^2 by the
// format's convention. A file whose rate is unknown holds pairs of time and
// value at uneven times.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "formato/texto.h"
#include "registros/encabezados.h"
#include "registros/registro.h"

namespace {

constexpr int kLineasTexto = 11;
constexpr int kLineasEnteros = 6;
constexpr int kAnchoEntero = 10;
constexpr int kLineasReales = 10;
constexpr int kAnchoReal = 15;
constexpr long kEnteroDesconocido = -32768;
constexpr double kRealDesconocido = 1.0e38;  // 1.7E38 as written; anything this large

// Reals 22 and 23, the sensor's natural frequency [Hz] and damping; 6, 7
// and 8 the moment magnitude, Ms and ML (the first stated). An uncorrected
// file's own frequency is the one to correct it with: its corrected file
// rounds the period.
void leerInstrumento(const std::vector<std::string>& reales, Componente& c) {
  auto real = [&](std::size_t k) {
    const double x = k <= reales.size() ? std::strtod(reales[k - 1].c_str(), nullptr) : 1e39;
    return std::fabs(x) < kRealDesconocido ? x : -1.0;
  };
  const double f = real(22), z = real(23);
  if (f > 0.0 && z > 0.0 && z < 1.0) {
    c.periodoInstrumento = 1.0 / f;
    c.amortiguamientoInstrumento = z;
  }
  for (const auto& [k, tipo] : {std::pair{6, "Mw"}, std::pair{7, "Ms"}, std::pair{8, "ML"}}) {
    const double m = real(static_cast<std::size_t>(k));
    if (m > 0.0 && m < 10.0) {
      c.magnitud = m;
      c.tipoMagnitud = tipo;
      break;
    }
  }
}

// The fields of a line of fixed width, or none when one is not a number.
std::vector<std::string> campos(const std::string& linea, int ancho) {
  std::vector<std::string> c;
  for (std::size_t i = 0; i < linea.size(); i += static_cast<std::size_t>(ancho)) {
    const std::string campo = asciiLimpio(linea.substr(i, static_cast<std::size_t>(ancho)));
    if (campo.empty()) continue;
    if (decimalDe(campo).empty()) return {};
    c.push_back(campo);
  }
  return c;
}

// The values of a header block of `lineas` lines; false when a line does
// not hold `porLinea` numbers (the last one may hold fewer).
bool leerNumeros(std::FILE* archivo, int lineas, int ancho, std::size_t porLinea,
                 std::vector<std::string>& valores) {
  std::string linea;
  for (int k = 0; k < lineas; ++k) {
    if (!leerLineaDe(archivo, linea)) return false;
    const std::vector<std::string> c = campos(linea, ancho);
    if (c.size() != porLinea) return false;
    valores.insert(valores.end(), c.begin(), c.end());
  }
  return true;
}

// "2 CORRECTED ACCELEROGRAM": the kind after its code, or "".
std::string claseDe(const std::string& primera) {
  if (primera.size() < 3 || primera[0] < '0' || primera[0] > '9' || primera[1] != ' ') return "";
  return asciiLimpio(primera.substr(2));
}

// "station = San Francisco, 1295 Shafter, F component=    360": the text
// between `clave` and `hasta`.
std::string entre(const std::string& linea, const char* clave, const char* hasta) {
  const std::size_t a = linea.find(clave);
  if (a == std::string::npos) return "";
  const std::size_t inicio = a + std::strlen(clave);
  const std::size_t b = hasta != nullptr ? linea.find(hasta, inicio) : std::string::npos;
  return asciiLimpio(linea.substr(inicio, b == std::string::npos ? std::string::npos : b - inicio));
}

// The peak and its resolution from the largest and smallest values, as
// printed ("0.1044078E+03": a resolution of 1e-4).
void picoDe(const std::string& maximo, const std::string& minimo, Componente& c) {
  const double a = std::strtod(maximo.c_str(), nullptr);
  const double b = std::strtod(minimo.c_str(), nullptr);
  if (!(std::fabs(a) < kRealDesconocido) || !(std::fabs(b) < kRealDesconocido)) return;
  const std::string& mayor = std::fabs(a) >= std::fabs(b) ? maximo : minimo;
  c.picoCmS2 = std::max(std::fabs(a), std::fabs(b));
  const std::size_t e = mayor.find_first_of("Ee");
  const double exponente = e == std::string::npos ? 0.0 : std::strtod(mayor.c_str() + e + 1, nullptr);
  c.resolucionPico = resolucionDe(mayor.substr(0, e)) * std::pow(10.0, exponente);
}

}  // namespace

bool leerSmc(std::FILE* archivo, RegistroLeido& registro, std::string& error) {
  std::string primera;
  if (!leerLineaDe(archivo, primera)) return false;
  const std::string clase = claseDe(primera);
  if (clase.empty()) return false;
  std::vector<std::string> lineas, enteros, reales;
  if (!leerLineasDeTexto(archivo, primera, kLineasTexto, lineas) ||
      !leerNumeros(archivo, kLineasEnteros, kAnchoEntero, 8, enteros) ||
      !leerNumeros(archivo, kLineasReales, kAnchoReal, 5, reales)) {
    return false;
  }
  registro.formato = "USGS SMC";
  const std::string tipo = mayusculas(clase);
  const bool corregido = empiezaCon(tipo, "CORRECTED ACCELEROGRAM");
  if (!corregido && !empiezaCon(tipo, "UNCORRECTED ACCELEROGRAM")) {
    error = "el archivo SMC guarda '" + clase + "', no aceleraciones: use su archivo de "
            "aceleraciones (CORRECTED ACCELEROGRAM)";
    return false;
  }
  Componente c;
  c.sinCorregir = !corregido;
  c.nombre = entre(lineas[5], "component=", nullptr);
  c.estacion = entre(lineas[5], "station =", " component=");
  std::istringstream fecha(lineas[3]);
  long anio = 0, mes = 0, dia = 0;
  if (fecha >> anio >> mes >> dia && anio > 0) c.fecha = formato("%ld/%02ld/%02ld", anio, mes, dia);
  c.npts = std::strtol(enteros[16].c_str(), nullptr, 10);
  const long comentarios = std::strtol(enteros[15].c_str(), nullptr, 10);
  const double tasa = std::strtod(reales[1].c_str(), nullptr);
  if (!(tasa < kRealDesconocido)) {
    error = "el archivo SMC no da su frecuencia de muestreo (1.7E38, desconocida): guarda pares "
            "de tiempo y valor a tiempos desiguales, que no se remuestrean porque cambiaria el "
            "registro; use el archivo del mismo registro a intervalos iguales";
    return false;
  }
  const long hz = std::lround(tasa);
  if (c.npts < 2 || c.npts == kEnteroDesconocido || comentarios < 0 ||
      comentarios == kEnteroDesconocido || hz <= 0 || std::fabs(tasa - static_cast<double>(hz)) > 1e-9) {
    error = "el encabezado SMC no da sus puntos (entero 17), sus lineas de comentario (entero 16) "
            "o una frecuencia de muestreo entera (real 2)";
    return false;
  }
  c.textoDt = intervaloDeFrecuencia(hz);
  leerDecimal("1", c.factor);
  leerInstrumento(reales, c);
  picoDe(reales[29], reales[31], c);
  std::string linea;
  for (long k = 0; k < comentarios; ++k) {
    if (!leerLineaDe(archivo, linea)) break;
  }
  c.valores.inicio = std::ftell(archivo);
  c.valores.ancho = 10;
  registro.componentes.push_back(c);
  return true;
}
