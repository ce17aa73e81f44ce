#pragma once

// What the command line asks of ajustar-registro.
#include <string>
#include <vector>

#include "ajuste/picos.h"

struct OrdenAjuste {
  std::string objetivo;             // the target's form, as escalar-registros takes it
  double desde = 0.0, hasta = 0.0;  // the range [s]
  double amortiguamiento = 0.05;
  Medida medida = Medida::kPsa;
  int iteraciones = 30;
  std::vector<std::string> carpetas;
};

// Reads argv[1..argc-1]. Returns -1 to go on, or the exit status: 0 after
// --help or --version, 2 for a usage error (said on standard error).
int leerOrdenAjuste(int argc, char** argv, OrdenAjuste& orden);

// The name of a measure as the option and the messages give it.
const char* nombreDeMedida(Medida m);
