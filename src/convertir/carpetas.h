#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "registros/registro.h"

// One component of a record converted into a folder of its own.
struct ConversionEnCarpeta {
  const Componente* componente = nullptr;
  std::string carpeta;  // as the console names it: "CE89146-360"
  ResultadoConversion resultado;
  bool datosEscritos = false;  // a Datos.dat was written in it
};

// Converts every component of `registro`, read from `entrada`, into a
// folder of its own in folder `junto` ("" for the working directory, else
// ending in '/'), named after `origen` and the component ("CE89146-360";
// two components of one name take their number too: "-HNE-1", "-HNE-3"),
// each with its Aceleracion.dat and, when it holds none, a Datos.dat.
// All or nothing: every destination is checked before any is written,
// each folder is built under a temporary name, and all are put in place at
// the end, with the termination signals held back meanwhile; after a
// failure, or a signal before then, none of them is left. Returns false
// with the reason in Spanish in `error`.
bool convertirEnCarpetas(std::FILE* entrada, const std::string& origen,
                         const RegistroLeido& registro, const std::string& junto, bool reemplazar,
                         const char* programa, std::vector<ConversionEnCarpeta>& hechas,
                         std::string& error);
