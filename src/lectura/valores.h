#pragma once

#include <string>

#include "dominio/registros.h"
#include "lectura/linea.h"

// What the line that gave the values held besides them: enough for the
// warnings about a file that is probably not what its author meant.
struct LineaDeValores {
  int numero = 0;             // physical line, from 1
  bool masNumeros = false;    // another number follows the ones taken
  std::string textoConComa;   // a value taken glued to ",<digit>" ("12,5"), or empty
  double valorConComa = 0.0;  // what that text reads as (12)
  std::string textoConD;      // a value taken glued to a Fortran exponent ("1.0D-02"), or empty
  double valorConD = 0.0;     // what that text reads as (1)
};

// Notes in `comas` and `exponentesD` the line `linea` when one of the
// values taken from it was glued to a decimal comma or a Fortran exponent.
inline void anotarPegados(Rareza& comas, Rareza& exponentesD, const LineaDeValores& linea) {
  if (!linea.textoConComa.empty())
    comas.anotar(linea.numero, linea.textoConComa, linea.valorConComa);
  if (!linea.textoConD.empty()) exponentesD.anotar(linea.numero, linea.textoConD, linea.valorConD);
}

// The reading loop shared by both input files: reads lines until one that is
// not a comment holds at least `cuantos` numbers (at most 3), and stores its
// first `cuantos` numbers in `valores`; the rest of that line is ignored, but
// described in `linea`. Lines with fewer numbers are passed over. Returns
// false, with `valores` untouched, when the file ends first or a read fails
// (lector.error() tells which). The lines passed over are noted in
// `saltadas`, when given.
bool leerValores(LectorLineas& lector, double* valores, int cuantos, LineaDeValores& linea,
                 LineasSinNumero* saltadas = nullptr);
