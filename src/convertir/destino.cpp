#include "convertir/destino.h"

#include <sys/stat.h>

#include <cstdio>

#include "convertir/at2.h"
#include "convertir/registro.h"

namespace {

// The format of the record that `ruta` holds, or "" when it holds none.
std::string formatoDeRegistro(const std::string& ruta) {
  std::FILE* archivo = std::fopen(ruta.c_str(), "r");
  if (archivo == nullptr) return "";
  std::string formato;
  if (empiezaComoAT2(archivo)) {
    formato = "AT2";
  } else {
    RegistroLeido registro;
    std::string error;
    if (leerRegistro(archivo, registro, error) || !registro.formato.empty()) {
      formato = registro.formato;
    }
  }
  std::fclose(archivo);
  return formato;
}

}  // namespace

std::string destinoProhibido(const std::string& origen, const std::string& destino) {
  struct stat deOrigen, deDestino;
  if (stat(destino.c_str(), &deDestino) != 0 || !S_ISREG(deDestino.st_mode)) return "";
  if (stat(origen.c_str(), &deOrigen) == 0 && deOrigen.st_dev == deDestino.st_dev &&
      deOrigen.st_ino == deDestino.st_ino) {
    return "'" + destino + "' es el mismo archivo que el registro '" + origen +
           "'; no se reemplaza un registro con su conversion: de otro destino";
  }
  const std::string formato = formatoDeRegistro(destino);
  if (formato.empty()) return "";
  const std::string como = formato == "AT2" ? "un registro AT2 (NPTS y DT en su cuarta linea)"
                                            : "un registro " + formato;
  return "'" + destino + "' es " + como +
         "; no se reemplaza, ni con -f: de como destino un archivo de aceleraciones (para "
         "varios registros, conviertalos uno a uno)";
}
