#pragma once

#include <string>

#include "lectura/linea.h"

// What the line that gave the values held besides them: enough for the
// warnings about a file that is probably not what its author meant.
struct LineaDeValores {
  int numero = 0;            // physical line, from 1
  bool masNumeros = false;   // another number follows the ones taken
  std::string textoConComa;  // a value taken glued to ",<digit>" ("12,5"), or empty
  double valorConComa = 0.0; // what that text reads as (12)
};

// The lines of a file that share one oddity: the first of them, what it
// held, and how many there are.
struct Rareza {
  int primeraLinea = 0;  // 0: no such line
  int lineas = 0;
  std::string texto;     // the text concerned, on the first line
  double valor = 0.0;    // what that text was read as

  void anotar(int linea, const std::string& textoLinea, double valorLinea) {
    if (lineas++ == 0) {
      primeraLinea = linea;
      texto = textoLinea;
      valor = valorLinea;
    }
  }
  // Notes `linea` when one of the values taken from it was glued to a comma.
  void anotarComa(const LineaDeValores& linea) {
    if (!linea.textoConComa.empty()) anotar(linea.numero, linea.textoConComa, linea.valorConComa);
  }
};

// The reading loop shared by both input files: reads lines until one that is
// not a comment holds at least `cuantos` numbers (at most 3), and stores its
// first `cuantos` numbers in `valores`; the rest of that line is ignored, but
// described in `linea`. Lines with fewer numbers are passed over. Returns
// false, with `valores` untouched, when the file ends first or a read fails
// (lector.error() tells which).
bool leerValores(LectorLineas& lector, double* valores, int cuantos, LineaDeValores& linea);
