// K-NET and KiK-net ASCII (NIED, Japan): 17 header lines, the label in
// columns 1 to 18 and the value after it, then 8 integer counts a line.
// The values are counts: times the scale factor, in gal, and the record's
// mean removed, as NIED prescribes. No count is stated: it is the
// duration times the rate.
#include <cmath>
#include <cstdlib>
#include <string>

#include "registros/encabezados.h"
#include "registros/registro.h"
#include "formato/texto.h"

namespace {

constexpr int kLineasEncabezado = 17;

std::string valorDe(const std::string& linea) {
  return linea.size() > 18 ? asciiLimpio(linea.substr(18)) : "";
}

// KiK-net writes its direction as a digit: 1 to 3 in the borehole, 4 to 6
// at the surface.
std::string nombreDe(const std::string& dir) {
  const char* const kiknet[] = {"NS1", "EW1", "UD1", "NS2", "EW2", "UD2"};
  if (dir.size() == 1 && dir[0] >= '1' && dir[0] <= '6') return kiknet[dir[0] - '1'];
  std::string nombre;
  for (char c : dir) {
    if (c != '-') nombre += c;
  }
  return nombre;  // N-S -> NS
}

}  // namespace

bool leerKnet(std::FILE* archivo, RegistroLeido& registro, std::string& error) {
  std::string lineas[kLineasEncabezado];
  long inicio = 0;
  for (std::string& l : lineas) {
    if (!leerLineaDe(archivo, l)) return false;
  }
  if (lineas[0].compare(0, 11, "Origin Time") != 0 ||
      lineas[13].compare(0, 12, "Scale Factor") != 0) {
    return false;
  }
  inicio = std::ftell(archivo);
  registro.formato = "K-NET/KiK-net ASCII";
  Componente c;
  c.estacion = valorDe(lineas[5]);
  c.fecha = valorDe(lineas[0]).substr(0, 10);
  c.nombre = nombreDe(valorDe(lineas[12]));
  const long hz = std::strtol(valorDe(lineas[10]).c_str(), nullptr, 10);
  const double duracion = std::strtod(valorDe(lineas[11]).c_str(), nullptr);
  const std::string escala = valorDe(lineas[13]);
  const std::size_t gal = escala.find("(gal)/");
  const double numerador = std::strtod(escala.c_str(), nullptr);
  const double denominador =
      gal == std::string::npos ? 0.0 : std::strtod(escala.c_str() + gal + 6, nullptr);
  if (hz <= 0 || !(duracion > 0.0) || !(numerador > 0.0) || !(denominador > 0.0)) {
    error =
        "el encabezado K-NET no da la frecuencia de muestreo, la duracion o el factor de "
        "escala 'N(gal)/M' que se necesitan";
    return false;
  }
  c.textoDt = intervaloDeFrecuencia(hz);
  c.npts = std::lround(duracion * static_cast<double>(hz));
  c.escala = numerador / denominador;
  c.restarMedia = true;
  // "Mag.": the JMA magnitude, which the file does not name.
  char* fin = nullptr;
  const std::string mag = valorDe(lineas[4]);
  const double m = std::strtod(mag.c_str(), &fin);
  if (fin != mag.c_str() && m > 0.0 && m < 10.0) {
    c.magnitud = m;
    c.tipoMagnitud = "Mj";
  }
  const std::string pico = valorDe(lineas[14]);
  c.picoCmS2 = std::fabs(std::strtod(pico.c_str(), nullptr));
  c.resolucionPico = resolucionDe(pico);
  c.valores.inicio = inicio;
  registro.componentes.push_back(c);
  return true;
}
