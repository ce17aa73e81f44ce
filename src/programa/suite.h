#pragma once

#include <string>
#include <vector>

#include "programa/ejecucion.h"

// Runs the spectrum of each folder of `carpetas` (at least two) exactly as
// a run inside it would, `trabajos` at a time (0: one per core). A failed
// folder never stops the others. Unless `silencioso`, one line per folder
// goes to standard output, in the order given, once that folder is done:
// the largest Psa and its period, or why the spectrum was not computed;
// its warnings and errors go to standard error just before, each naming
// the folder. With `pares`, each folder holds a pair (Datos.dat, H1.dat,
// H2.dat) whose spectrum over every rotation angle it runs, and its line
// gives the largest RotD50. Returns 0 when every spectrum was computed, 1
// otherwise.
int correrSuite(const std::vector<std::string>& carpetas, int trabajos, bool silencioso,
                const AjustesCorrida& ajustes, bool pares = false);
