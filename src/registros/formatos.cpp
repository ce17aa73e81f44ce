// The formats convertir-registro and the Python module read, in the order
// they are tried: each reader says whether a file is of its format from
// the file's own markers, so the order only saves time. A new format is a
// reader in this folder and a line of kFormatos.
#include <strings.h>

#include <cstdlib>

#include "registros/encabezados.h"
#include "registros/registro.h"

// Each returns false with `error` empty when the file is not of its
// format, and with `error` set when it is but cannot be used; the file is
// read from its start.
bool leerKnet(std::FILE* archivo, RegistroLeido& registro, std::string& error);
bool leerEsm(std::FILE* archivo, RegistroLeido& registro, std::string& error);
bool leerCosmos(std::FILE* archivo, RegistroLeido& registro, std::string& error);
bool leerCsmip(std::FILE* archivo, RegistroLeido& registro, std::string& error);
bool leerGeonet(std::FILE* archivo, RegistroLeido& registro, std::string& error);
bool leerMexicano(std::FILE* archivo, RegistroLeido& registro, std::string& error);
bool leerRenadic(std::FILE* archivo, RegistroLeido& registro, std::string& error);
bool leerSmc(std::FILE* archivo, RegistroLeido& registro, std::string& error);
bool leerBhrc(std::FILE* archivo, RegistroLeido& registro, std::string& error);
bool leerAfad(std::FILE* archivo, RegistroLeido& registro, std::string& error);
bool leerCwa(std::FILE* archivo, RegistroLeido& registro, std::string& error);
bool leerUsc(std::FILE* archivo, RegistroLeido& registro, std::string& error);
bool leerBbp(std::FILE* archivo, RegistroLeido& registro, std::string& error);

namespace {

struct Formato {
  const char* nombre;  // as the list of formats read names it
  bool (*leer)(std::FILE*, RegistroLeido&, std::string&);
};

const Formato kFormatos[] = {
    {"K-NET y KiK-net ASCII", leerKnet},
    {"ESM/ITACA ASCII", leerEsm},
    {"COSMOS V1 y V2", leerCosmos},
    {"CSMIP V1 y V2", leerCsmip},
    {"GeoNet V1A y V2A", leerGeonet},
    {"el archivo estandar de aceleracion 2.0 de Mexico (UNAM, CICESE)", leerMexicano},
    {"RENADIC v1", leerRenadic},
    {"USGS SMC", leerSmc},
    {"BHRC V1", leerBhrc},
    {"AFAD ASCII", leerAfad},
    {"CWA ASCII", leerCwa},
    {"USC volumen 2", leerUsc},
    {"Broadband Platform (BBP)", leerBbp},
};

}  // namespace

std::string formatosLeidos() {
  std::string lista = "PEER AT2";
  for (const Formato& f : kFormatos) lista += std::string(", ") + f.nombre;
  return lista;
}

std::string listaDeComponentes(const RegistroLeido& r) {
  std::string lista;
  for (std::size_t k = 0; k < r.componentes.size(); ++k) {
    lista +=
        (k ? ", " : "") + std::to_string(k + 1) + " (" + asciiLimpio(r.componentes[k].nombre) + ")";
  }
  return lista;
}

int componentePedida(const RegistroLeido& r, const std::string& pedida) {
  char* fin = nullptr;
  const long n = std::strtol(pedida.c_str(), &fin, 10);
  if (*fin == '\0' && n >= 1 && n <= static_cast<long>(r.componentes.size())) {
    return static_cast<int>(n - 1);
  }
  for (std::size_t k = 0; k < r.componentes.size(); ++k) {
    if (strcasecmp(r.componentes[k].nombre.c_str(), pedida.c_str()) == 0) {
      return static_cast<int>(k);
    }
  }
  return -1;
}

bool leerRegistro(std::FILE* archivo, RegistroLeido& registro, std::string& error) {
  for (const Formato& f : kFormatos) {
    registro = RegistroLeido();
    error.clear();
    std::rewind(archivo);
    if (f.leer(archivo, registro, error)) return true;
    if (!error.empty()) return false;
  }
  error = "no es un registro de un formato conocido (se leen " + formatosLeidos() + ")";
  return false;
}
