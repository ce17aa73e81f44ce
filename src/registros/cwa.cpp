// CWA ASCII (Central Weather Administration, Taiwan): "#Key: value" lines
// (#StationCode, #SampleRate(Hz), #RecordLength(sec), #AmplitudeUnit,
// #AmplitudeMAX. U: max~ min for each column, #DataSequence: Time U(+);
// N(+); E(+), #Data: 4F10.3), then one row a sample: the time and the three
// components. There is no count: the rows are the length times the rate.
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "registros/encabezados.h"
#include "registros/registro.h"

namespace {

constexpr int kLineasMaximas = 60;

// The key of a header line, "#SampleRate(Hz): 50" -> "SampleRate(Hz)".
std::map<std::string, std::string> leerClaves(std::FILE* archivo, long& inicioDatos) {
  std::map<std::string, std::string> claves;
  std::string linea;
  for (int k = 0; k < kLineasMaximas; ++k) {
    const long aqui = std::ftell(archivo);
    if (!leerLineaDe(archivo, linea)) break;
    if (linea.empty() || asciiLimpio(linea).empty()) continue;
    if (linea[0] != '#') {
      inicioDatos = aqui;
      break;
    }
    const std::size_t dos = linea.find(':');
    if (dos != std::string::npos) {
      claves[asciiLimpio(linea.substr(1, dos - 1))] = asciiLimpio(linea.substr(dos + 1));
    }
  }
  return claves;
}

// The components the data sequence names after the time: "Time U(+);
// N(+); E(+)" -> U, N, E.
std::vector<std::string> componentesDe(const std::string& secuencia) {
  std::vector<std::string> nombres;
  std::istringstream palabras(secuencia);
  std::string palabra;
  palabras >> palabra;  // Time
  while (palabras >> palabra) nombres.push_back(palabra.substr(0, palabra.find('(')));
  return nombres;
}

// "0.658~   -0.837": the larger magnitude and the resolution it is printed to.
void picoDe(const std::string& valores, Componente& c) {
  const std::size_t tilde = valores.find('~');
  if (tilde == std::string::npos) return;
  const std::string a = asciiLimpio(valores.substr(0, tilde));
  const std::string b = asciiLimpio(valores.substr(tilde + 1));
  if (decimalDe(a).empty() || decimalDe(b).empty()) return;
  const double x = std::fabs(std::strtod(a.c_str(), nullptr));
  const double y = std::fabs(std::strtod(b.c_str(), nullptr));
  c.picoCmS2 = std::max(x, y);
  c.resolucionPico = resolucionDe(x >= y ? a : b);
}

}  // namespace

bool leerCwa(std::FILE* archivo, RegistroLeido& registro, std::string& error) {
  long inicio = -1;
  std::map<std::string, std::string> claves = leerClaves(archivo, inicio);
  if (!claves.count("StationCode") || !claves.count("SampleRate(Hz)") ||
      !claves.count("DataSequence")) {
    return false;
  }
  registro.formato = "CWA ASCII";
  const std::vector<std::string> nombres = componentesDe(claves["DataSequence"]);
  char* fin = nullptr;
  const long hz = std::strtol(claves["SampleRate(Hz)"].c_str(), &fin, 10);
  const double duracion = std::strtod(claves["RecordLength(sec)"].c_str(), nullptr);
  const double filas = duracion * static_cast<double>(hz);
  const std::string unidad = mayusculas(palabraTras(claves["AmplitudeUnit"], ""));
  if (inicio < 0 || nombres.empty() || *fin != '\0' || hz <= 0 || !(filas >= 2.0) ||
      std::fabs(filas - std::round(filas)) > 1e-6) {
    error = "el encabezado CWA no da una frecuencia entera (#SampleRate(Hz)), la duracion "
            "(#RecordLength(sec)) o las columnas (#DataSequence)";
    return false;
  }
  if (unidad != "GAL." && unidad != "GAL") {
    error = "las unidades '" + claves["AmplitudeUnit"] + "' no se convierten (se lee gal)";
    return false;
  }
  const std::string formatoDatos = claves["Data"];
  const std::size_t f = mayusculas(formatoDatos).find('F');
  for (std::size_t k = 0; k < nombres.size(); ++k) {
    Componente c;
    c.nombre = nombres[k];
    c.estacion = claves["StationCode"];
    c.fecha = claves["Origin Time(GMT+08)"].substr(0, 10);
    c.npts = std::lround(filas);
    c.textoDt = intervaloDeFrecuencia(hz);
    leerDecimal("1", c.factor);
    picoDe(claves["AmplitudeMAX. " + nombres[k]], c);
    c.valores.inicio = inicio;
    c.valores.ancho = f == std::string::npos ? 0 : std::atoi(formatoDatos.c_str() + f + 1);
    c.valores.columnas = static_cast<int>(nombres.size()) + 1;
    c.valores.columna = static_cast<int>(k) + 1;
    registro.componentes.push_back(c);
  }
  return true;
}
