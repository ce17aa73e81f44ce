// ESM / ITACA ASCII (Engineering Strong-Motion database): 64 lines of
// "KEY: value" (split at the first colon: values hold colons), then one
// value a line, in the units UNITS names.
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "registros/encabezados.h"
#include "registros/registro.h"

namespace {

constexpr int kLineasEncabezado = 64;

// The exact factor from the file's units to cm/s^2, or false.
bool factorDe(const std::string& unidades, Decimal& factor) {
  const char* texto = unidades == "cm/s^2"  ? "1"
                      : unidades == "m/s^2" ? "100"
                      : unidades == "g"     ? "980.665"
                                            : nullptr;
  return texto != nullptr && leerDecimal(texto, factor);
}

}  // namespace

bool leerEsm(std::FILE* archivo, RegistroLeido& registro, std::string& error) {
  std::map<std::string, std::string> claves;
  std::string linea;
  for (int i = 0; i < kLineasEncabezado; ++i) {
    if (!leerLineaDe(archivo, linea)) return false;
    const std::size_t dos = linea.find(':');
    if (dos == std::string::npos) return false;
    claves[asciiLimpio(linea.substr(0, dos))] = asciiLimpio(linea.substr(dos + 1));
    if (i == 0 && linea.compare(0, 11, "EVENT_NAME:") != 0) return false;
  }
  if (!claves.count("SAMPLING_INTERVAL_S") || !claves.count("NDATA")) return false;
  registro.formato = "ESM/ITACA ASCII";
  // The processed files write their values in capitals, the uncorrected
  // ones of the web service ("..._RawAcc_...") as words.
  if (mayusculas(claves["DATA_TYPE"]) != "ACCELERATION") {
    error = "el archivo ESM guarda '" + claves["DATA_TYPE"] +
            "', no aceleraciones: descargue el archivo de aceleracion (ACC)";
    return false;
  }
  Componente c;
  c.sinCorregir = claves["DATA_TYPE"] != "ACCELERATION";
  c.nombre = claves["STREAM"];
  // MAGNITUDE_W, else MAGNITUDE_L; an empty value unknown. The instrument's
  // fields are empty on every file seen, and not taken.
  for (const auto& [clave, tipo] :
       {std::pair{"MAGNITUDE_W", "Mw"}, std::pair{"MAGNITUDE_L", "ML"}}) {
    char* fin = nullptr;
    const std::string& v = claves[clave];
    const double m = std::strtod(v.c_str(), &fin);
    if (fin != v.c_str() && m > 0.0 && m < 10.0) {
      c.magnitud = m;
      c.tipoMagnitud = tipo;
      break;
    }
  }
  c.estacion = claves["NETWORK"] + "." + claves["STATION_CODE"];
  c.fecha = claves["EVENT_DATE_YYYYMMDD"];
  Decimal dt;
  if (!leerDecimal(claves["SAMPLING_INTERVAL_S"], dt) || dt.negativo || dt.digitos == "0") {
    error = "SAMPLING_INTERVAL_S = '" + claves["SAMPLING_INTERVAL_S"] + "' no es un intervalo";
    return false;
  }
  c.textoDt = texto(dt);
  char* fin = nullptr;
  c.npts = std::strtol(claves["NDATA"].c_str(), &fin, 10);
  if (*fin != '\0' || c.npts < 2) {
    error = "NDATA = '" + claves["NDATA"] + "' no es un numero de muestras";
    return false;
  }
  if (!factorDe(claves["UNITS"], c.factor)) {
    error = "las unidades '" + claves["UNITS"] + "' no se convierten (se leen cm/s^2, m/s^2 y g)";
    return false;
  }
  const std::string pico = claves["PGA_CM/S^2"];
  if (!decimalDe(pico).empty()) {
    c.picoCmS2 = std::fabs(std::strtod(pico.c_str(), nullptr));
    c.resolucionPico = resolucionDe(pico);
  }
  c.valores.inicio = std::ftell(archivo);
  registro.componentes.push_back(c);
  return true;
}
