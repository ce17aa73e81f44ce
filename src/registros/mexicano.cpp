// The Mexican standard acceleration file, version 2.0, as the Instituto de
// Ingenieria (UNAM) and CICESE write it: "LABEL : value" lines, one value
// per channel after each '/', then the data after "DATOS DE ACELERACION"
// and its ruler and channel lines, one row a sample, one column a channel.
// CICESE writes the same labels with other punctuation and spacing, so
// labels are matched by their letters and digits alone.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "registros/encabezados.h"
#include "registros/registro.h"

namespace {

// Letters and digits of a label, in capitals: "NUM. TOTAL DE MUESTRAS, C1-C6"
// is NUMTOTALDEMUESTRASC1C6.
std::string clave(const std::string& etiqueta) {
  std::string c;
  for (char ch : etiqueta) {
    if (std::isalnum(static_cast<unsigned char>(ch))) c += static_cast<char>(std::toupper(ch));
  }
  return c;
}

// The value of the first label that holds every one of `partes`.
std::string valorDe(const std::map<std::string, std::string>& claves,
                    std::initializer_list<const char*> partes) {
  for (const auto& [k, v] : claves) {
    bool todas = true;
    for (const char* p : partes) todas = todas && k.find(p) != std::string::npos;
    if (todas) return v;
  }
  return "";
}

// The values after each '/': "/V/N00E/N90E"; CICESE adds ';' and '+'.
std::vector<std::string> porCanal(const std::string& texto) {
  std::vector<std::string> valores;
  std::size_t barra = texto.find('/');
  while (barra != std::string::npos) {
    const std::size_t siguiente = texto.find('/', barra + 1);
    std::string v = texto.substr(
        barra + 1, siguiente == std::string::npos ? std::string::npos : siguiente - barra - 1);
    std::string limpio;
    for (char ch : v) {
      if (ch != ';' && ch != '+') limpio += ch;
    }
    valores.push_back(asciiLimpio(limpio));
    barra = siguiente;
  }
  return valores;
}

bool factorDe(const std::string& unidades, Decimal& factor) {
  const std::string u = clave(unidades);
  const char* t = u.rfind("GAL", 0) == 0 || u.rfind("CMS", 0) == 0 ? "1"
                  : u == "G"                                       ? "980.665"
                                                                   : nullptr;
  return t != nullptr && leerDecimal(t, factor);
}

}  // namespace

bool leerMexicano(std::FILE* archivo, RegistroLeido& registro, std::string& error) {
  std::map<std::string, std::string> claves;
  std::string linea;
  bool estandar = false;
  for (int k = 0; k < 200 && leerLineaDe(archivo, linea); ++k) {
    if (clave(linea).find("ARCHIVOESTANDARDEACELERACION") != std::string::npos) estandar = true;
    if (clave(linea).rfind("DATOSDEACELERACION", 0) == 0) break;
    const std::size_t dos = linea.find(':');
    if (dos != std::string::npos && dos > 0) {
      claves.emplace(clave(linea.substr(0, dos)), asciiLimpio(linea.substr(dos + 1)));
    }
  }
  if (!estandar) return false;
  registro.formato = "archivo estandar de aceleracion 2.0";
  // The ruler, the channel numbers, their orientations, the ruler again.
  for (int k = 0; k < 4; ++k) leerLineaDe(archivo, linea);
  const long inicio = std::ftell(archivo);
  const std::vector<std::string> nombres = porCanal(valorDe(claves, {"ORIENTACION", "C1C6"}));
  const std::vector<std::string> intervalos = porCanal(valorDe(claves, {"INTERVALODEMUESTREO"}));
  const std::vector<std::string> cuentas = porCanal(valorDe(claves, {"NUMTOTALDEMUESTRAS"}));
  const std::vector<std::string> picos = porCanal(valorDe(claves, {"ACELMAX", "GAL"}));
  const std::string formatoDatos = valorDe(claves, {"FORMATODATOS"});
  Decimal factor;
  const int columnas = std::atoi(formatoDatos.c_str());
  const std::size_t f = formatoDatos.find_first_of("FfEe");
  const int ancho = f == std::string::npos ? 0 : std::atoi(formatoDatos.c_str() + f + 1);
  if (nombres.empty() || intervalos.size() < nombres.size() || cuentas.size() < nombres.size() ||
      columnas != static_cast<int>(nombres.size()) || ancho <= 0 ||
      !factorDe(valorDe(claves, {"UNIDADESDELOSDATOS"}), factor)) {
    error =
        "el encabezado no da, para cada canal, su orientacion, intervalo y numero de "
        "muestras, o el formato y las unidades de los datos";
    return false;
  }
  // Each channel's sensor, between slashes in the channel order (empty:
  // unknown); the magnitudes as "/M=7.1" or "/Mb=5.2/Ms=5.8", the first
  // taken. The pre-event memory is the logger's setting, which the motion
  // does not always keep to: it is not taken for a noise window.
  const std::vector<std::string> frecuencias = porCanal(valorDe(claves, {"FRECNAT", "C1C6"}));
  const std::vector<std::string> amortiguamientos =
      porCanal(valorDe(claves, {"AMORTIGUAMIENTODESENSORES", "C1C6"}));
  const std::vector<std::string> magnitudes = porCanal(valorDe(claves, {"MAGNITUD"}));
  for (std::size_t k = 0; k < nombres.size(); ++k) {
    Componente c;
    c.nombre = nombres[k];
    const double f = k < frecuencias.size() ? std::strtod(frecuencias[k].c_str(), nullptr) : 0.0;
    const double z =
        k < amortiguamientos.size() ? std::strtod(amortiguamientos[k].c_str(), nullptr) : 0.0;
    if (f > 0.0 && z > 0.0 && z < 1.0) {
      c.periodoInstrumento = 1.0 / f;
      c.amortiguamientoInstrumento = z;
    }
    if (!magnitudes.empty()) {
      const std::size_t igual = magnitudes[0].find('=');
      const double m = igual == std::string::npos
                           ? 0.0
                           : std::strtod(magnitudes[0].c_str() + igual + 1, nullptr);
      if (m > 0.0 && m < 10.0) {
        c.magnitud = m;
        c.tipoMagnitud = asciiLimpio(magnitudes[0].substr(0, igual));
      }
    }
    c.estacion = valorDe(claves, {"CLAVEDELAESTACION"});
    c.fecha = valorDe(claves, {"FECHADELSISMO"});
    Decimal dt;
    if (!leerDecimal(decimalDe(intervalos[k]), dt) || dt.negativo || dt.digitos == "0") {
      error = "el intervalo '" + intervalos[k] + "' del canal " + c.nombre + " no es un numero";
      return false;
    }
    c.textoDt = texto(dt);
    c.npts = std::strtol(cuentas[k].c_str(), nullptr, 10);
    c.factor = factor;
    if (k < picos.size() && !decimalDe(picos[k]).empty()) {
      c.picoCmS2 = std::fabs(std::strtod(picos[k].c_str(), nullptr));
      c.resolucionPico = resolucionDe(picos[k]);
    }
    c.valores.inicio = inicio;
    c.valores.ancho = ancho;
    c.valores.columnas = columnas;
    c.valores.columna = static_cast<int>(k);
    registro.componentes.push_back(c);
  }
  return true;
}
