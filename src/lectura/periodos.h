#pragma once

#include <string>

#include "dominio/modo.h"

// Reads the periods that `argumento` of --periodos names: "T1:T2:N", N
// periods spaced logarithmically from T1 to T2, both included; otherwise a
// text file of one period a line, in seconds, with '%' comment lines and
// blank lines, in the order given. Returns false with the reason in `error`
// (naming the argument, or the file and its line) for a list that is not
// usable: a value that is not a number, negative or not finite, an empty
// list, more than kMaxPeriodosSinLimites periods, N < 2, T1 <= 0 or
// T1 >= T2, a file that cannot be read.
bool leerListaPeriodos(const std::string& argumento, ListaPeriodos& lista, std::string& error);
