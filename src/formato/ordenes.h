#pragma once

// The command lines of every program, read alike by glibc's getopt_long:
// options and operands in any order, "--" ending the options, a long
// option as --opcion=VALOR or --opcion VALOR and by any prefix that names
// it alone (--fou for --fourier), short ones grouped (-qf) and with their
// value joined or apart (-j4, -j 4). -h, --help and --version are every
// program's. What each program checks of a value stays its own.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct OpcionDeOrden {
  const char* larga;  // without its dashes ("objetivo"); nullptr: a short one only
  char corta;         // 'q'; 0: a long one only
  bool conValor;
};

struct LecturaDeOrden {
  enum class Fin { kSeguir, kAyuda, kVersion, kError };
  Fin fin = Fin::kSeguir;
  std::string error;                   // for kError: what was wrong, after the program's name
  std::vector<std::string> operandos;  // what is no option, in the order given
};

// How a program whose reading ended goes on: -1 to go on; 0 after printing
// `uso` and `ayuda` (help) or "programa version" on standard output (1
// when that fails); 2 after saying the usage error on standard error, after
// the program's name, with `uso` beneath it.
int finDeLectura(const LecturaDeOrden& lectura, const char* programa, const char* version,
                 const char* uso, const char* ayuda);

// Reads argv[1..argc-1] against `opciones`, calling `tomar(k, valor)` for
// each option found in order, k its index in `opciones` and `valor` its
// value ("" for one that takes none); `tomar` returns "" to go on, or the
// usage error that ends the reading. An unknown or ambiguous option, a
// missing value ("a '--objetivo' le falta su valor") and a value given to
// an option that takes none end it too. argv itself is left as it is.
LecturaDeOrden leerLineaDeOrdenes(
    int argc, const char* const* argv, const std::vector<OpcionDeOrden>& opciones,
    const std::function<std::string(std::size_t, const std::string&)>& tomar);
