#pragma once

#include <cstdio>
#include <string>

#include "archivos/reemplazo.h"

// The accelerogram file one conversion writes, through a temporary put in
// place only once complete, and the Datos.dat beside it when its folder
// holds none (never replacing one). Both reach the disk before they are
// put in place: a record is converted once and kept.
class EscrituraConversion {
 public:
  explicit EscrituraConversion(const char* programa) : programa_(programa) {}

  // Checks `destino` as destinoProhibido() does and opens its temporary,
  // and that of a Datos.dat when it needs one. Returns false with the
  // reason in Spanish in `error`; nothing is written then.
  bool abrir(const std::string& origen, const std::string& destino, bool reemplazar,
             std::string& error);
  std::FILE* get() const { return registro_.get(); }
  // Puts the accelerogram file in place, then the Datos.dat. Returns false
  // with the reason in `error` when the accelerogram file could not be.
  bool confirmar(std::string& error);
  // The Datos.dat written beside it, or "" when none was.
  const std::string& datosEscritos() const { return datosEscritos_; }
  // Why the Datos.dat that was due could not be written, or "".
  const std::string& errorDatos() const { return errorDatos_; }

 private:
  const char* programa_;
  std::string destino_, datos_, datosEscritos_, errorDatos_;
  ArchivoReemplazo registro_, archivoDatos_;
};
