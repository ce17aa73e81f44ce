#pragma once

#include <string>

// Converts the PEER AT2 record `origen` into the accelerogram file
// `destino` (replacing an existing one only with `reemplazar`, and never a
// record), saying every refusal and warning on standard error after
// `programa`. The samples are written as they are read, to a temporary file
// put in place only once the whole record converted: a failure leaves
// nothing. Returns the exit status.
int convertirAT2(const std::string& origen, const std::string& destino, bool reemplazar,
                 const char* programa);
