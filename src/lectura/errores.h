#pragma once

#include <cstdio>

// Writes one error line of the results file about input file `archivo`:
// "\nError en '<archivo>': " followed by the formatted text.
// Messages are plain ASCII and never contain the words a reader of the
// table would mistake for a printed non-finite value.
void escribirError(std::FILE* salida, const char* archivo, const char* formato, ...)
    __attribute__((format(printf, 3, 4)));

// Reports, when `valor` is not a finite number, that the value named by
// `nombre` cannot be used. Returns whether it was finite.
bool verificarFinito(std::FILE* salida, const char* archivo, const char* nombre, double valor);

// Reports that `archivo` ended before `valor` ("del amortiguamiento") was
// found. Returns false, for the reader to pass on.
bool faltaValor(std::FILE* salida, const char* archivo, const char* valor);
