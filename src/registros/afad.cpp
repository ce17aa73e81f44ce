// AFAD / NSMN ASCII (Turkey's national strong-motion network): "STRONG
// GROUND MOTION RECORDS OF TURKIYE", then "LABEL : value" lines (NUMBER OF
// DATA, SAMPLING INTERVAL (sec), RAW PGA VALUES (gal) : (N-S) a (E-W) b
// (U-D) c, the exact peaks of the columns), a line naming the columns, and
// one row a sample: N-S, E-W and U-D in gal. Place names are in Latin-5.
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "registros/encabezados.h"
#include "registros/registro.h"

namespace {

const char* const kPrimera = "STRONG GROUND MOTION RECORDS OF TURK";
const char* const kColumnas[] = {"N-S", "E-W", "U-D"};
constexpr int kLineasMaximas = 40;

// Turkish letters of Latin-5 as their plain letters, where Latin-1 has
// others at those bytes (0xDD is I with a dot in one, Y acute in the other).
std::string sinLatin5(std::string texto) {
  for (char& ch : texto) {
    switch (static_cast<unsigned char>(ch)) {
      case 0xD0: ch = 'G'; break;
      case 0xDD: ch = 'I'; break;
      case 0xDE: ch = 'S'; break;
      case 0xF0: ch = 'g'; break;
      case 0xFD: ch = 'i'; break;
      case 0xFE: ch = 's'; break;
      default: break;
    }
  }
  return asciiLimpio(texto);
}

}  // namespace

bool leerAfad(std::FILE* archivo, RegistroLeido& registro, std::string& error) {
  std::string linea;
  if (!leerLineaDe(archivo, linea) || !empiezaCon(linea, kPrimera)) return false;
  registro.formato = "AFAD ASCII";
  std::map<std::string, std::string> claves;
  bool columnas = false;
  for (int k = 0; k < kLineasMaximas && !columnas && leerLineaDe(archivo, linea); ++k) {
    const std::size_t dos = linea.find(':');
    if (dos != std::string::npos) {
      claves[asciiLimpio(linea.substr(0, dos))] = linea.substr(dos + 1);
    }
    columnas = linea.find("N-S") != std::string::npos && linea.find("U-D") != std::string::npos &&
               dos == std::string::npos;
  }
  Decimal dt;
  const std::string intervalo = asciiLimpio(claves["SAMPLING INTERVAL (sec)"]);
  char* fin = nullptr;
  const std::string datos = asciiLimpio(claves["NUMBER OF DATA"]);
  const long npts = std::strtol(datos.c_str(), &fin, 10);
  if (!columnas || *fin != '\0' || npts < 2 || !leerDecimal(intervalo, dt) || dt.negativo ||
      dt.digitos == "0") {
    error = "el encabezado AFAD no da NUMBER OF DATA, SAMPLING INTERVAL (sec) o la linea de "
            "las columnas N-S, E-W y U-D";
    return false;
  }
  const long inicio = std::ftell(archivo);
  const std::string picos = claves["RAW PGA VALUES (gal)"];
  for (int k = 0; k < 3; ++k) {
    Componente c;
    c.nombre = kColumnas[k];
    c.estacion = sinLatin5(claves["STATION ID"]) + " " + sinLatin5(claves["PLACE"]);
    c.fecha = palabraTras(claves["EARTHQUAKE DATE"], "");
    c.npts = npts;
    c.textoDt = texto(dt);
    leerDecimal("1", c.factor);
    const std::string pico = palabraTras(picos, std::string("(") + kColumnas[k] + ")");
    if (!decimalDe(pico).empty()) {
      c.picoCmS2 = std::fabs(std::strtod(pico.c_str(), nullptr));
      c.resolucionPico = resolucionDe(pico);
    }
    c.valores.inicio = inicio;
    c.valores.columnas = 3;
    c.valores.columna = k;
    registro.componentes.push_back(c);
  }
  return true;
}
