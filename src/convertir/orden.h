#pragma once

#include <string>
#include <vector>

// What the command line of a converter asks: [-f] [--quitar-media] [-c
// COMPONENTE] ARCHIVO [DESTINO], with -h, --help, --version and -- as every
// program here.
struct OrdenConversion {
  bool reemplazar = false;           // -f
  bool quitarMedia = false;          // --quitar-media
  bool procesar = false;             // --procesar, for a program that takes it
  std::string componente;            // -c, for a program that takes it
  std::vector<std::string> nombres;  // the record, and the destination when given
};

// The text of a converter's help and version.
struct TextosPrograma {
  const char* nombre;   // "convertir-at2"
  const char* uso;      // the usage line(s)
  const char* ayuda;    // what --help adds
  const char* version;  // the version number
  bool conComponente;   // whether -c and --procesar are options
};

// Reads argv into `orden`. Returns -1 when the program is to go on, or the
// exit status to end with now: 0 after --help or --version, 2 for a usage
// error (said on standard error).
int leerOrdenConversion(int argc, char** argv, const TextosPrograma& textos,
                        OrdenConversion& orden);
