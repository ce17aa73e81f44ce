// leer_registro: a record of any format convertir-registro reads, or an
// accelerogram file of espectro's own form, as samples in cm/s^2.
#include "python/registros.h"

#include <pybind11/numpy.h>
#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "avisos.h"
#include "formato/texto.h"
#include "lectura/acelerograma.h"
#include "lectura/errores.h"
#include "python/comprobaciones.h"
#include "registros/at2.h"
#include "registros/registro.h"

namespace {

// The error open() would raise: FileNotFoundError, PermissionError,
// IsADirectoryError...
[[noreturn]] void fallarComoOpen(int numero, const std::string& ruta) {
  errno = numero;
  PyErr_SetFromErrnoWithFilename(PyExc_OSError, ruta.c_str());
  throw py::error_already_set();
}

std::FILE* abrir(const std::string& ruta) {
  struct stat info;
  if (stat(ruta.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) fallarComoOpen(EISDIR, ruta);
  std::FILE* archivo = std::fopen(ruta.c_str(), "r");
  if (archivo == nullptr) fallarComoOpen(errno, ruta);
  return archivo;
}

// Closes the file however the reading ends.
struct Cerrar {
  std::FILE* archivo;
  ~Cerrar() {
    if (archivo != nullptr) std::fclose(archivo);
  }
};

// The accelerogram file a converter wrote, back as samples [cm/s^2], the
// interval and the identification.
py::tuple leidoDe(const std::string& texto) {
  std::vector<double> muestras;
  std::string identificacion;
  double dt = 0.0;
  int n = 0;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fin = texto.find('\n', inicio);
    if (fin == std::string::npos) fin = texto.size();
    const std::string linea = texto.substr(inicio, fin - inicio);
    inicio = fin + 1;
    if (!linea.empty() && linea[0] == '%') continue;
    if (n == 0) {
      identificacion = linea;
    } else if (n == 1) {
      dt = std::strtod(linea.c_str(), nullptr);
    } else {
      muestras.push_back(std::strtod(linea.c_str(), nullptr));
    }
    ++n;
  }
  py::array_t<double> a(static_cast<py::ssize_t>(muestras.size()));
  std::copy(muestras.begin(), muestras.end(), a.mutable_data());
  return py::make_tuple(a, dt, identificacion);
}

// A component asked of a file of one: its number, 1, or its name.
void verificarUnica(const py::object& componente, const std::string& nombre) {
  if (componente.is_none()) return;
  const std::string pedida = py::str(componente);
  if (pedida == "1" || (!nombre.empty() && strcasecmp(pedida.c_str(), nombre.c_str()) == 0)) return;
  throw py::value_error("no tiene la componente '" + pedida + "'; tiene 1" +
                        (nombre.empty() ? "" : " (" + nombre + ")"));
}

// "SISMO, ESTACION, 090": the component, the last of its fields.
std::string componenteAT2(const EncabezadoAT2& e) {
  const std::string& l = e.lineas[1];
  const std::size_t coma = l.rfind(',');
  std::string c = coma == std::string::npos ? "" : l.substr(coma + 1);
  c.erase(0, c.find_first_not_of(' '));
  c.erase(c.find_last_not_of(' ') + 1);
  return c;
}

bool convertirAT2(std::FILE* archivo, const std::string& ruta, const py::object& componente,
                  bool quitarMedia, std::FILE* salida, std::string& error) {
  EncabezadoAT2 encabezado;
  ConversionAT2 conversion;
  Decimal media;
  if (!leerEncabezadoAT2(archivo, encabezado, error) ||
      (quitarMedia && !mediaDeMuestras(archivo, media, error))) {
    return false;
  }
  verificarUnica(componente, componenteAT2(encabezado));
  const Decimal menos = opuesto(media);
  escribirCabecera(salida, encabezado, ruta, "espectro.leer_registro");
  return convertirMuestras(archivo, encabezado, salida, conversion, error,
                           quitarMedia ? &menos : nullptr);
}

bool convertirDeRed(std::FILE* archivo, const std::string& ruta, const py::object& componente,
                    bool quitarMedia, std::FILE* salida, std::string& error) {
  RegistroLeido r;
  if (!leerRegistro(archivo, r, error)) return false;
  for (Componente& c : r.componentes) c.quitarMedia = quitarMedia;
  int k = 0;
  if (componente.is_none() && r.componentes.size() > 1) {
    error = r.formato + " con " + std::to_string(r.componentes.size()) +
            " componentes: " + listaDeComponentes(r) + "; elija una con componente=";
    return false;
  }
  if (!componente.is_none()) {
    const std::string pedida = py::str(componente);
    k = componentePedida(r, pedida);
    if (k < 0) {
      error = "no tiene la componente '" + pedida + "'; tiene " + listaDeComponentes(r);
      return false;
    }
  }
  ResultadoConversion resultado;
  return convertirComponente(archivo, ruta, r, r.componentes[static_cast<std::size_t>(k)], salida,
                             resultado, error);
}

// A file in the form of Aceleracion.dat, read as espectro reads it, its
// warnings as RuntimeWarnings; nullopt-like empty tuple when it is not one.
bool leerDeEspectro(std::FILE* archivo, const std::string& ruta, const py::object& componente,
                    bool quitarMedia, py::tuple& leido, std::string& error) {
  std::rewind(archivo);
  char* texto = nullptr;
  std::size_t largo = 0;
  std::FILE* descarte = open_memstream(&texto, &largo);
  ArchivoResultados salida(descarte);
  Acelerograma registro;
  std::vector<double> cmS2;
  registro.archivo = ruta;
  registro.lectura.comoSeLeyeron = &cmS2;
  ModoCorrida sinLimites;
  sinLimites.sinLimites = true;
  const bool bien = leerAcelerograma(archivo, salida, registro, sinLimites);
  std::fclose(descarte);
  std::free(texto);
  if (!bien) {
    error = salida.errores.empty() ? "no se pudo leer" : salida.errores.front();
    return false;
  }
  // Taken for that form only when it is that form: any other text (a binary,
  // a table of columns, another program's header) would read as samples.
  const LecturaRegistro& l = registro.lectura;
  if (l.otrosNumerosConDeltatAg || l.variosNumeros.lineas > 0) {
    error = formato("su linea %d tiene mas de un numero, y en ese archivo el intervalo y cada "
                    "muestra van solos en su linea",
                    l.otrosNumerosConDeltatAg ? l.lineaDeltatAg : l.variosNumeros.primeraLinea);
    return false;
  }
  verificarUnica(componente, registro.lectura.componente);
  if (quitarMedia) {
    throw py::value_error(ruta +
                          ": quitar_media se aplica a los registros de las redes; a un "
                          "archivo de aceleraciones, reste la media con numpy");
  }
  for (const std::string& aviso : avisosDelRegistro(registro, true)) avisar(aviso);
  py::array_t<double> a(static_cast<py::ssize_t>(cmS2.size()));
  std::copy(cmS2.begin(), cmS2.end(), a.mutable_data());
  leido = py::make_tuple(a, registro.DeltatAg, std::string(registro.identificacion));
  return true;
}

}  // namespace

py::tuple leerRegistroPy(const std::string& ruta, const py::object& componente, bool quitarMedia) {
  std::FILE* archivo = abrir(ruta);
  const Cerrar cerrar{archivo};
  char* texto = nullptr;
  std::size_t largo = 0;
  std::FILE* salida = open_memstream(&texto, &largo);
  std::string error;
  bool bien = false;
  try {
    bien = empiezaComoAT2(archivo)
               ? (std::rewind(archivo),
                  convertirAT2(archivo, ruta, componente, quitarMedia, salida, error))
               : (std::rewind(archivo),
                  convertirDeRed(archivo, ruta, componente, quitarMedia, salida, error));
  } catch (...) {
    std::fclose(salida);
    std::free(texto);
    throw;
  }
  std::fclose(salida);
  const std::string convertido(texto, largo);
  std::free(texto);
  if (bien) return leidoDe(convertido);
  const bool desconocido = error.compare(0, 14, "no es un regis") == 0;
  if (desconocido) {
    py::tuple leido;
    std::string razon;
    if (leerDeEspectro(archivo, ruta, componente, quitarMedia, leido, razon)) return leido;
    error += ", ni un archivo de aceleraciones de espectro (" + razon + ")";
  }
  throw py::value_error(ruta + ": " + error);
}
