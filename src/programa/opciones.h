#pragma once

#include <string>

// What the command line asks of espectro.
struct Opciones {
  enum class Accion { kCorrer, kAyuda, kVersion, kErrorDeUso };
  Accion accion = Accion::kCorrer;
  bool silencioso = false;  // no progress lines
  std::string error;        // for kErrorDeUso: what was wrong
};

// Reads the arguments (argv[1..argc-1]). The run itself takes none: any
// argument that is not an option of the program is a usage error, so that
// a slip never reads or overwrites anything.
Opciones leerOpciones(int argc, const char* const* argv);

// The usage text of --help, and the first line of --version.
extern const char* const kTextoAyuda;
extern const char* const kTextoVersion;
