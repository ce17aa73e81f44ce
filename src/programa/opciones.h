#pragma once

#include <string>
#include <vector>

#include "programa/ejecucion.h"

// What the command line asks of espectro.
struct Opciones {
  enum class Accion { kCorrer, kAyuda, kVersion, kErrorDeUso };
  Accion accion = Accion::kCorrer;
  bool silencioso = false;            // no progress lines
  std::vector<std::string> carpetas;  // none: the working directory
  bool rotd = false;                  // the spectrum of a pair of components
  bool conPercentiles = false;        // --percentiles was given
  bool conEndurecimiento = false;     // --endurecimiento was given
  std::vector<std::string> par;       // with --rotd, the two components' files; none: folders
  int trabajos = 0;                   // records at once; 0: one per core
  AjustesCorrida ajustes;             // engine and mode of every folder
  std::string error;                  // for kErrorDeUso: what was wrong
};

// Reads the arguments (argv[1..argc-1]): options, then the folders to run;
// with --rotd, either the two files of a pair or folders of pairs. A folder
// that does not exist, an unknown option or a bad value is a usage error,
// found before anything is read or written.
Opciones leerOpciones(int argc, const char* const* argv);

// The usage text of --help, and the first line of --version.
extern const char* const kTextoAyuda;
extern const char* const kTextoVersion;
