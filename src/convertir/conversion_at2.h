#pragma once

#include <cstdio>
#include <string>

// Converts the PEER AT2 record `origen`, open as `entrada` at its start,
// into the accelerogram file `destino` (with the rules of
// destinoProhibido(), and a Datos.dat beside it when its folder holds
// none), saying every refusal and warning on standard error after
// `programa`. The samples are written as they are read, to a temporary file
// put in place only once the whole record converted: a failure leaves
// nothing. With `quitarMedia`, the record's mean is removed from every
// sample, exactly in decimal, and said in a comment line. Returns the exit
// status.
int convertirAT2(std::FILE* entrada, const std::string& origen, const std::string& destino,
                 bool reemplazar, bool quitarMedia, const char* programa);
