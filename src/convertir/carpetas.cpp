#include "convertir/carpetas.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "archivos/reemplazo.h"
#include "convertir/datos_por_omision.h"
#include "convertir/destino.h"
#include "formato/salida_dat.h"
#include "registros/encabezados.h"

namespace {

constexpr const char* kRespaldo = ".anterior";

// What is done for one component, and how far it got.
struct Plan {
  ConversionEnCarpeta conversion;
  std::string carpeta;        // its path
  bool nueva = false;         // the folder does not exist yet
  bool reemplaza = false;     // it holds an Aceleracion.dat, replaced with -f
  bool conDatos = false;      // a Datos.dat is to be written
  std::string temporal;       // the folder built, under a temporary name
  std::vector<int> ranuras;   // the notes of the signal handler
  bool puesta = false;        // in place
  bool respaldo = false;      // the replaced file kept in the temporary, until the end
  bool datosPuestos = false;  // its Datos.dat in place
};

std::string dentro(const std::string& carpeta, const char* nombre) {
  return carpeta + "/" + nombre;
}

std::string baseDe(const std::string& ruta) {
  std::string base = ruta.substr(ruta.rfind('/') + 1);
  const std::size_t punto = base.find('.');
  return punto == std::string::npos || punto == 0 ? base : base.substr(0, punto);
}

// ESM names its files NET.STA.LOC.CHA...: the part before the first dot is
// the network, which the stations of an event share, so the folders take
// the station's code there.
std::string baseDeCarpeta(const std::string& origen, const Componente& c) {
  const std::string base = baseDe(origen);
  std::string estacion = asciiLimpio(c.estacion);
  for (char& ch : estacion) {
    if (ch == '/' || ch == ' ') ch = '_';
  }
  return estacion.compare(0, base.size() + 1, base + ".") == 0 ? estacion : base;
}

std::string nombreDe(const Componente& c) {
  std::string nombre = asciiLimpio(c.nombre);
  for (char& ch : nombre) {
    if (ch == '/' || ch == ' ') ch = '_';
  }
  return nombre;
}

std::vector<Plan> planes(const std::string& origen, const RegistroLeido& registro,
                         const std::string& junto) {
  std::map<std::string, int> veces;
  for (const Componente& c : registro.componentes) ++veces[nombreDe(c)];
  std::vector<Plan> lista;
  for (std::size_t k = 0; k < registro.componentes.size(); ++k) {
    const Componente& c = registro.componentes[k];
    Plan p;
    p.conversion.componente = &c;
    p.conversion.carpeta = junto + baseDeCarpeta(origen, c) + "-" + nombreDe(c);
    if (veces[nombreDe(c)] > 1) p.conversion.carpeta += "-" + std::to_string(k + 1);
    p.carpeta = p.conversion.carpeta;
    lista.push_back(p);
  }
  return lista;
}

// Every destination, before anything is written.
bool verificar(const std::string& origen, bool reemplazar, std::vector<Plan>& lista,
               std::string& error) {
  for (Plan& p : lista) {
    struct stat info;
    if (lstat(p.carpeta.c_str(), &info) != 0) {
      p.nueva = p.conDatos = true;
      continue;
    }
    if (stat(p.carpeta.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
      error = "'" + p.carpeta + "' existe y no es una carpeta; no se escribio ninguna componente";
      return false;
    }
    const std::string registro = dentro(p.carpeta, kArchivoRegistro);
    error = destinoProhibido(origen, registro, reemplazar);
    if (!error.empty()) {
      error += "; no se escribio ninguna componente";
      return false;
    }
    p.reemplaza = lstat(registro.c_str(), &info) == 0;
    p.conDatos = !datosQueFaltan(registro).empty();
  }
  return true;
}

// Writes file `ruta` whole, to the disk, with `escribir`; false with the
// reason in `error`.
template <typename Escritor>
bool escribirArchivo(Plan& p, const std::string& ruta, Escritor escribir, std::string& error) {
  p.ranuras.push_back(anotarArchivoTemporal(ruta));
  const int descriptor = open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  std::FILE* archivo = descriptor < 0 ? nullptr : fdopen(descriptor, "w");
  if (archivo == nullptr) {
    error = "no se pudo crear '" + ruta + "': " + std::strerror(errno);
    if (descriptor >= 0) close(descriptor);
    return false;
  }
  if (!escribir(archivo, error)) {
    std::fclose(archivo);
    return false;
  }
  errno = 0;
  bool bien = std::fflush(archivo) == 0 && !std::ferror(archivo) && fsync(descriptor) == 0;
  const int causa = errno != 0 ? errno : EIO;
  bien = std::fclose(archivo) == 0 && bien;
  if (!bien) error = "no se pudo escribir '" + ruta + "': " + std::strerror(causa);
  return bien;
}

bool construir(std::FILE* entrada, const std::string& origen, const RegistroLeido& registro,
               const std::string& junto, const char* programa, Plan& p, std::string& error) {
  int ranura = -1;
  p.temporal = crearCarpetaTemporal(junto + "." + baseDe(p.carpeta) + "-XXXXXX", ranura);
  if (p.temporal.empty()) {
    error = "no se pudo crear una carpeta junto a '" + p.carpeta + "': " + std::strerror(errno);
    return false;
  }
  p.ranuras.push_back(ranura);
  auto conRegistro = [&](std::FILE* salida, std::string& razon) {
    if (convertirComponente(entrada, origen, registro, *p.conversion.componente, salida,
                            p.conversion.resultado, razon)) {
      return true;
    }
    razon = origen + ": " + razon;
    return false;
  };
  auto conDatos = [&](std::FILE* salida, std::string&) {
    escribirDatosPorOmision(salida, programa);
    return true;
  };
  return escribirArchivo(p, dentro(p.temporal, kArchivoRegistro), conRegistro, error) &&
         (!p.conDatos || escribirArchivo(p, dentro(p.temporal, kArchivoDatos), conDatos, error));
}

// rename() that never replaces: an empty folder made meanwhile at the
// destination would be replaced by a plain rename.
bool renombrarSinReemplazar(const std::string& de, const std::string& a) {
  if (renameat2(AT_FDCWD, de.c_str(), AT_FDCWD, a.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  struct stat info;
  if (lstat(a.c_str(), &info) == 0) {
    errno = EEXIST;
    return false;
  }
  return std::rename(de.c_str(), a.c_str()) == 0;
}

bool poner(Plan& p, bool reemplazar, std::string& error) {
  const std::string registro = dentro(p.carpeta, kArchivoRegistro);
  const std::string nuevo = dentro(p.temporal, kArchivoRegistro);
  bool bien;
  if (p.nueva) {
    // Built private, as mkdtemp makes it; put in place as mkdir would make it.
    const mode_t mascara = umask(0);
    umask(mascara);
    bien = chmod(p.temporal.c_str(), 0777 & ~mascara) == 0 &&
           renombrarSinReemplazar(p.temporal, p.carpeta);
    if (bien) p.temporal.clear();
  } else if (p.reemplaza && reemplazar) {
    const std::string respaldo = dentro(p.temporal, kRespaldo);
    p.ranuras.push_back(anotarArchivoTemporal(respaldo));
    p.respaldo = link(registro.c_str(), respaldo.c_str()) == 0;
    bien = p.respaldo && std::rename(nuevo.c_str(), registro.c_str()) == 0;
  } else {
    bien = link(nuevo.c_str(), registro.c_str()) == 0;
  }
  if (!bien) {
    error = "no se pudo poner en su lugar '" + registro + "': " +
            (errno == EEXIST ? "ya existe" : std::strerror(errno)) +
            "; no se escribio ninguna componente";
    return false;
  }
  p.puesta = true;
  p.conversion.datosEscritos = p.conDatos;
  if (!p.nueva && p.conDatos) {
    // One that appeared meanwhile is the user's, and stays.
    p.datosPuestos = link(dentro(p.temporal, kArchivoDatos).c_str(),
                          dentro(p.carpeta, kArchivoDatos).c_str()) == 0;
    p.conversion.datosEscritos = p.datosPuestos;
  }
  return true;
}

void deshacer(Plan& p) {
  if (!p.puesta) return;
  const std::string registro = dentro(p.carpeta, kArchivoRegistro);
  if (p.nueva) {
    unlink(registro.c_str());
    unlink(dentro(p.carpeta, kArchivoDatos).c_str());
    rmdir(p.carpeta.c_str());
    return;
  }
  if (p.respaldo) {
    std::rename(dentro(p.temporal, kRespaldo).c_str(), registro.c_str());
  } else {
    unlink(registro.c_str());
  }
  if (p.datosPuestos) unlink(dentro(p.carpeta, kArchivoDatos).c_str());
}

void limpiar(Plan& p) {
  if (!p.temporal.empty()) {
    for (const char* nombre : {kArchivoRegistro, kArchivoDatos, kRespaldo}) {
      unlink(dentro(p.temporal, nombre).c_str());
    }
    rmdir(p.temporal.c_str());
  }
  for (int ranura : p.ranuras) olvidarTemporal(ranura);
  p.ranuras.clear();
}

// Every folder in place, or none.
bool ponerTodas(std::vector<Plan>& lista, bool reemplazar, std::string& error) {
  const SenalesRetenidas retenidas;
  for (std::size_t k = 0; k < lista.size(); ++k) {
    if (poner(lista[k], reemplazar, error)) continue;
    for (std::size_t j = 0; j < k; ++j) deshacer(lista[j]);
    for (Plan& p : lista) limpiar(p);
    return false;
  }
  for (Plan& p : lista) limpiar(p);
  return true;
}

}  // namespace

bool convertirEnCarpetas(std::FILE* entrada, const std::string& origen,
                         const RegistroLeido& registro, const std::string& junto, bool reemplazar,
                         const char* programa, std::vector<ConversionEnCarpeta>& hechas,
                         std::string& error) {
  std::vector<Plan> lista = planes(origen, registro, junto);
  if (!verificar(origen, reemplazar, lista, error)) return false;
  for (Plan& p : lista) {
    if (!construir(entrada, origen, registro, junto, programa, p, error)) {
      for (Plan& q : lista) limpiar(q);
      error += "; no se escribio ninguna componente";
      return false;
    }
  }
  if (!ponerTodas(lista, reemplazar, error)) return false;
  hechas.clear();
  for (const Plan& p : lista) hechas.push_back(p.conversion);
  return true;
}
