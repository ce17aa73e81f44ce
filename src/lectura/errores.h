#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "lectura/linea.h"

// The results file as the stages write it, with every error line written to
// it kept aside, so that a run that fails can say why on the console too.
struct ArchivoResultados {
  explicit ArchivoResultados(std::FILE* archivo) : archivo(archivo) {}
  std::FILE* archivo;
  std::vector<std::string> errores;  // each error line, without blanks or line breaks around it
};

// Writes `texto`, an error line of the results file exactly as the file
// shows it, and keeps it among the run's errors.
void escribirLineaDeError(ArchivoResultados& salida, const std::string& texto);

// Writes one error line of the results file about input file `archivo`:
// "\nError en '<archivo>': " followed by the formatted text.
// Messages are plain ASCII and never contain the words a reader of the
// table would mistake for a printed non-finite value.
void escribirError(ArchivoResultados& salida, const char* archivo, const char* formato, ...)
    __attribute__((format(printf, 3, 4)));

// Reports, when `valor` is not a finite number, that the value named by
// `nombre` cannot be used. Returns whether it was finite.
bool verificarFinito(ArchivoResultados& salida, const char* archivo, const char* nombre,
                     double valor);

// Reports why `archivo` gave no `valor` ("del amortiguamiento"): a failed
// read, as the system gives it, or the end of the file. Returns false, for
// the reader to pass on.
bool faltaValor(ArchivoResultados& salida, const char* archivo, const LectorLineas& lector,
                const char* valor);

// Reports a read of `archivo` that failed, when one did. Returns whether
// every read succeeded.
bool lecturaCompleta(ArchivoResultados& salida, const char* archivo, const LectorLineas& lector);
