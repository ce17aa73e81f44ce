// USC volume 2 (University of Southern California, the Caltech tapes'
// lineage): one component, 25 text lines beginning "CORRECTED ACCELEROGRAM"
// as an old CDMG V2 does, told apart by the second ("FILE n OF UNCORRECTED
// ACCELEROGRAM DATA OF VOLUME I"); the component on the eighth ("COMP
// N08W"), "PEAK ACCELERATION = v CMS/SEC/SEC" on the eighteenth; then 7
// lines of integers and 13 of reals, and the data line "N POINTS OF ACC DATA
// EQUALLY SPACED AT DT SEC. IN UNITS CM/SEC/SEC" ("IN UNITS" at times
// left out), the values 8 to a line in fields of 10. The values are cm/s^2
// as the data and peak lines say: the "UNITS ARE SEC AND G/10" line is
// copied from the volume 1 header. A volume 1 holds pairs of time and value
// at uneven times, and is refused.
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "registros/encabezados.h"
#include "registros/registro.h"

namespace {

constexpr int kLineasTexto = 25;
const char* const kDeVolumen1 = "OF UNCORRECTED ACCELEROGRAM DATA OF VOLUME I";
const char* const kDatos = "POINTS OF ACC DATA EQUALLY SPACED AT";

// "FILE     0 OF UNCORRECTED ACCELEROGRAM DATA OF VOLUME I:".
bool nombraVolumen1(const std::string& linea) {
  return empiezaCon(linea, "FILE") && linea.find(kDeVolumen1) != std::string::npos;
}

bool unidadesCm(const std::string& linea) {
  return linea.find("CM/SEC/SEC") != std::string::npos ||
         linea.find("CMS/SEC/SEC") != std::string::npos;
}

}  // namespace

bool leerUsc(std::FILE* archivo, RegistroLeido& registro, std::string& error) {
  std::string primera, segunda;
  if (!leerLineaDe(archivo, primera) || !leerLineaDe(archivo, segunda)) return false;
  if (nombraVolumen1(primera)) {
    registro.formato = "USC volumen 1";
    error = "es un volumen 1 de la USC (datos sin corregir, en pares de tiempo y valor a tiempos "
            "desiguales), que no se remuestrea porque cambiaria el registro: use su volumen 2 "
            "(CORRECTED ACCELEROGRAM), a intervalos iguales";
    return false;
  }
  if (!empiezaCon(primera, "CORRECTED ACCELEROGRAM") || !nombraVolumen1(segunda)) return false;
  registro.formato = "USC volumen 2";
  std::rewind(archivo);
  std::vector<std::string> lineas;
  if (!leerLineaDe(archivo, primera) || !leerLineasDeTexto(archivo, primera, kLineasTexto, lineas)) {
    error = "el encabezado USC tiene menos de 25 lineas de texto";
    return false;
  }
  Componente c;
  c.nombre = palabraTras(lineas[7], "COMP");
  c.estacion = asciiLimpio(palabraTras(lineas[5], "STATION", 2) + " " + lineas[6].substr(0, 70));
  std::istringstream fecha(lineas[3]);
  std::string mes, dia, anio;
  fecha >> mes >> dia >> anio;
  c.fecha = mes + " " + dia + " " + anio;
  const std::string pico = palabraTras(lineas[17], "PEAK ACCELERATION =");
  if (!decimalDe(pico).empty() && unidadesCm(lineas[17])) {
    c.picoCmS2 = std::fabs(std::strtod(pico.c_str(), nullptr));
    c.resolucionPico = resolucionDe(pico);
  }
  std::string linea;
  while (leerLineaDe(archivo, linea) && linea.find(kDatos) == std::string::npos) {
  }
  const std::size_t donde = linea.find(kDatos);
  std::string dt = donde == std::string::npos ? "" : palabraTras(linea, kDatos);
  Decimal intervalo;
  c.npts = std::strtol(linea.c_str(), nullptr, 10);
  const bool sinUnidades = linea.find("IN UNITS") == std::string::npos;
  if (donde == std::string::npos || c.npts < 2 || !leerDecimal(decimalDe(dt), intervalo) ||
      intervalo.negativo || intervalo.digitos == "0" ||
      !(unidadesCm(linea) || (sinUnidades && unidadesCm(lineas[17])))) {
    error = "falta la linea 'N POINTS OF ACC DATA EQUALLY SPACED AT DT SEC. IN UNITS CM/SEC/SEC', "
            "o no da la cantidad, el intervalo o unas unidades que se lean";
    return false;
  }
  c.textoDt = texto(intervalo);
  leerDecimal("1", c.factor);
  c.valores.inicio = std::ftell(archivo);
  c.valores.ancho = 10;
  c.valores.terminaEnCuenta = true;
  registro.componentes.push_back(c);
  return true;
}
