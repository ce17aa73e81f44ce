#pragma once

// How far the practice scales a record, for every program that scales one
// (a suite's factors, a seed's before it is matched).
#include <string>

#include "formato/texto.h"

// A factor outside these is more than the usual practice scales a record.
constexpr double kFactorMinimo = 0.25;
constexpr double kFactorMaximo = 4.0;

// What is said of factor `f` when it lies outside them, or "".
inline std::string factorFueraDeLaPractica(double f) {
  if (f >= kFactorMinimo && f <= kFactorMaximo) return "";
  return formato(
      "su factor, %.4g, sale del intervalo de %g a %g en que la practica suele escalar "
      "un registro",
      f, kFactorMinimo, kFactorMaximo);
}
