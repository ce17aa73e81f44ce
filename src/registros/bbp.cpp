// The time series of the SCEC Broadband Platform (.bbp), as its simulations
// deliver them: comment lines that begin with '#' or '%', the last of which
// names the columns ("time(sec)  N-S(cm/s/s)  E-W(cm/s/s)  U-D(cm/s/s)"; the
// platform's guide also shows "time(s) NS (cm/s) EW(cm/s) UP (cm/s)"), then
// one row a sample: its time and the three components, north-south,
// east-west and up-down, in the units named. Some headers also name the
// station ("site: 5017-A-GLP", "stat=s01"). There is no count: the rows are
// the samples, and their times must be evenly spaced.
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "registros/encabezados.h"
#include "registros/registro.h"

namespace {

constexpr int kLineasMaximas = 100;

bool esComentarioBbp(const std::string& linea) {
  return !linea.empty() && (linea[0] == '#' || linea[0] == '%');
}

// A column of the names line: "N-S(cm/s/s)" -> N-S, CM/S/S.
struct Columna {
  std::string nombre, unidad;
};

// The columns the names line gives, its marker and blanks set aside; none
// when it does not begin with the time.
std::vector<Columna> columnasDe(const std::string& linea) {
  std::string junto;
  for (char c : linea.substr(1)) {
    if (c != ' ' && c != '\t') junto += c;
  }
  std::vector<Columna> columnas;
  std::size_t i = 0;
  while (i < junto.size()) {
    const std::size_t abre = junto.find('(', i);
    const std::size_t cierra = abre == std::string::npos ? abre : junto.find(')', abre);
    if (cierra == std::string::npos) return {};
    columnas.push_back({junto.substr(i, abre - i), mayusculas(junto.substr(abre + 1, cierra - abre - 1))});
    i = cierra + 1;
  }
  if (columnas.empty() || mayusculas(columnas[0].nombre) != "TIME") return {};
  return columnas;
}

bool esNombre(const std::string& nombre, std::initializer_list<const char*> formas) {
  for (const char* f : formas) {
    if (mayusculas(nombre) == f) return true;
  }
  return false;
}

// What the units of the components are, or why they are not converted.
std::string razonDeUnidades(const std::string& unidad) {
  if (unidad == "CM/S/S" || unidad == "CM/S^2" || unidad == "CM/S2" || unidad == "CM/SEC/SEC" ||
      unidad == "CM/SEC2" || unidad == "CM/S**2") {
    return "";
  }
  if (unidad == "CM/S" || unidad == "CM/SEC") {
    return "es una historia de velocidades (cm/s) del Broadband Platform; convierta la de "
           "aceleraciones (.acc.bbp)";
  }
  if (unidad == "CM") {
    return "es una historia de desplazamientos (cm) del Broadband Platform; convierta la de "
           "aceleraciones (.acc.bbp)";
  }
  return "las unidades '" + unidad + "' no se convierten (se lee cm/s/s)";
}

// The station a comment names, "site:  5017-A-GLP" or "Sim NGAH, stat=s01".
std::string estacionDe(const std::vector<std::string>& comentarios) {
  for (const std::string& c : comentarios) {
    for (const char* clave : {"site:", "stat="}) {
      const std::string estacion = palabraTras(c, clave);
      if (!estacion.empty()) return asciiLimpio(estacion.substr(0, estacion.find(',')));
    }
  }
  return "";
}

// The resolution a time is printed to: 1e-8 for "2.500000e-02".
double resolucion(const std::string& token) {
  const std::size_t e = token.find_first_of("eE");
  const double mantisa = resolucionDe(token.substr(0, e));
  return e == std::string::npos ? mantisa : mantisa * std::pow(10.0, std::atof(token.c_str() + e + 1));
}

// The four fields of a row, each a decimal number; false for anything else.
bool filaDe(const std::string& linea, std::vector<std::string>& campos) {
  campos.clear();
  std::istringstream palabras(linea);
  for (std::string p; palabras >> p;) {
    if (decimalDe(p).empty()) return false;
    campos.push_back(p);
  }
  return campos.size() == 4;
}

// The rows that follow the header: their count, the interval (the exact
// difference of the first two times) and whether every time lies on
// t0 + i dt to the resolution it is printed to.
bool leerFilas(std::FILE* archivo, long& filas, std::string& textoDt, std::string& error) {
  std::string linea, primero;
  std::vector<std::string> campos;
  double t0 = 0.0, dt = 0.0;
  filas = 0;
  while (leerLineaDe(archivo, linea) && !asciiLimpio(linea).empty()) {
    if (!filaDe(linea, campos)) {
      error = "la fila " + std::to_string(filas + 1) + " ('" + asciiLimpio(linea.substr(0, 60)) +
              "') no es el tiempo y las tres componentes";
      return false;
    }
    const double t = std::strtod(campos[0].c_str(), nullptr);
    if (filas == 0) {
      t0 = t;
      primero = campos[0];
    } else if (filas == 1) {
      Decimal a, b;
      leerDecimal(decimalDe(primero), a);
      leerDecimal(decimalDe(campos[0]), b);
      textoDt = texto(sumar(b, opuesto(a)));
      dt = t - t0;
    } else if (std::fabs(t - (t0 + static_cast<double>(filas) * dt)) >
               0.5 * resolucion(campos[0]) + 1e-12 * std::fabs(t)) {
      error = "las filas no estan espaciadas por igual en el tiempo (la " +
              std::to_string(filas + 1) + " es de t = " + campos[0] +
              " s): remuestrear cambiaria el registro";
      return false;
    }
    ++filas;
  }
  if (std::ferror(archivo)) {
    error = "fallo la lectura del archivo";
    return false;
  }
  if (filas < 2 || !(dt > 0.0)) {
    error = "tiene menos de dos filas, o sus tiempos no crecen";
    return false;
  }
  return true;
}

}  // namespace

bool leerBbp(std::FILE* archivo, RegistroLeido& registro, std::string& error) {
  std::vector<std::string> comentarios;
  std::vector<Columna> columnas;
  std::string linea;
  long inicio = -1;
  for (int k = 0; k < kLineasMaximas; ++k) {
    const long aqui = std::ftell(archivo);
    if (!leerLineaDe(archivo, linea)) break;
    if (!esComentarioBbp(linea)) {
      inicio = aqui;
      break;
    }
    comentarios.push_back(linea);
    const std::vector<Columna> estas = columnasDe(linea);
    if (!estas.empty()) columnas = estas;
  }
  if (columnas.empty() || inicio < 0) return false;
  registro.formato = "Broadband Platform (BBP)";
  if (columnas.size() != 4 || !esNombre(columnas[1].nombre, {"N-S", "NS"}) ||
      !esNombre(columnas[2].nombre, {"E-W", "EW"}) ||
      !esNombre(columnas[3].nombre, {"U-D", "UD", "UP"})) {
    error = "sus columnas no son el tiempo, N-S, E-W y U-D";
    return false;
  }
  for (std::size_t k = 2; k < columnas.size(); ++k) {
    if (columnas[k].unidad != columnas[1].unidad) {
      error = "sus componentes no estan en unas mismas unidades";
      return false;
    }
  }
  error = razonDeUnidades(columnas[1].unidad);
  if (!error.empty()) return false;
  long filas = 0;
  std::string textoDt;
  if (std::fseek(archivo, inicio, SEEK_SET) != 0 || !leerFilas(archivo, filas, textoDt, error)) {
    return false;
  }
  for (int k = 1; k <= 3; ++k) {
    Componente c;
    c.nombre = asciiLimpio(columnas[static_cast<std::size_t>(k)].nombre);
    c.estacion = estacionDe(comentarios);
    c.npts = filas;
    c.textoDt = textoDt;
    leerDecimal("1", c.factor);
    c.valores.inicio = inicio;
    c.valores.columnas = 4;
    c.valores.columna = k;
    registro.componentes.push_back(c);
  }
  return true;
}
