#include "convertir/escritura.h"

#include <cerrno>
#include <cstring>

#include "convertir/datos_por_omision.h"
#include "convertir/destino.h"

namespace {

std::string yaExiste(const std::string& destino) {
  return "'" + destino + "' ya existe; use -f para reemplazarlo";
}

}  // namespace

bool EscrituraConversion::abrir(const std::string& origen, const std::string& destino,
                                bool reemplazar, std::string& error) {
  destino_ = destino;
  error = destinoProhibido(origen, destino, reemplazar);
  if (!error.empty()) return false;
  const auto modo =
      reemplazar ? ArchivoReemplazo::Modo::kReemplazar : ArchivoReemplazo::Modo::kSoloNuevo;
  if (!registro_.abrir(destino, error, modo)) {
    error = "no se pudo crear un archivo junto a '" + destino + "': " + error;
    return false;
  }
  registro_.sincronizar();
  datos_ = datosQueFaltan(destino);
  if (datos_.empty()) return true;
  if (!archivoDatos_.abrir(datos_, error, ArchivoReemplazo::Modo::kSoloNuevo)) {
    registro_.descartar();
    error = "no se pudo crear '" + datos_ + "': " + error;
    return false;
  }
  archivoDatos_.sincronizar();
  escribirDatosPorOmision(archivoDatos_.get(), programa_);
  return true;
}

bool EscrituraConversion::confirmar(std::string& error) {
  Confirmacion c;
  if (datos_.empty()) {
    c.primero = registro_.confirmar(c.errorPrimero);
  } else {
    c = confirmarJuntos(registro_, archivoDatos_);
  }
  if (!c.primero) {
    error = c.errorPrimero.empty() ? "no se pudo escribir '" + datos_ + "': " + c.errorSegundo
            : c.errorPrimero == std::strerror(EEXIST)
                ? yaExiste(destino_)
                : "no se pudo escribir '" + destino_ + "': " + c.errorPrimero;
    return false;
  }
  if (datos_.empty()) return true;
  if (c.segundo) {
    datosEscritos_ = datos_;
  } else if (c.errorSegundo != std::strerror(EEXIST)) {  // one that appeared meanwhile is the user's
    errorDatos_ = "no se pudo escribir '" + datos_ + "': " + c.errorSegundo;
  }
  return true;
}
