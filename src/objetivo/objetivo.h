#pragma once

// A target spectrum, which a suite of records is scaled to: Sa [g] as a
// function of the period, over the periods where it is defined.
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

struct Objetivo {
  std::string descripcion;  // as the tables and pictures name it: "ASCE 7-16, SDS=1, ..."
  double desde = 0.0;       // the periods where it is defined [s]
  double hasta = std::numeric_limits<double>::infinity();
  // Where a code sets `hasta`, the clause that does ("EN 1998-1 3.2.2.2(1)P"):
  // beyond it the code's spectrum is not this formula.
  std::string limite;
  std::function<double(double)> sa;  // Sa [g] at a period within [desde, hasta]
  // The standard deviation of ln Sa about it, where the target has one (a
  // conditional spectrum); empty otherwise.
  std::function<double(double)> sigma;
  // The damping a code's spectrum is of (5 %, or the xi its form gives);
  // NaN for a file, which does not say.
  double amortiguamiento = std::numeric_limits<double>::quiet_NaN();
  // Values taken but unlikely as given (m/s^2 written for g), each naming
  // its parameter and the likely slip, for the caller to say.
  std::vector<std::string> avisos;
  // The files it was read from (a file target, a conditional spectrum's
  // model): inputs that no destination of a run may be.
  std::vector<std::string> archivos;
};

// Reads the target `forma` names: a file of two columns, period [s] and Sa
// [g] (see tabla_objetivo.h), or a code's spectrum "codigo:clave=valor,...".
// Returns false with the reason in Spanish in `error`: an unknown code, a
// missing, unknown or out-of-range parameter, a file that is not a target.
bool leerObjetivo(const std::string& forma, Objetivo& objetivo, std::string& error);

// Why `T` [s] lies beyond the periods a code defines its spectrum for,
// naming the limit and the clause; "" when it does not.
std::string fueraDelLimite(const Objetivo& objetivo, double T);

// Sa [g] of `objetivo` at T [s], or false with the reason in `error` for a
// period outside its span: a target is never extrapolated.
bool saObjetivo(const Objetivo& objetivo, double T, double& sa, std::string& error);

// The parameters of a code's spectrum as given ("SDS=1.0,SD1=0.6,mce"): the
// value of each key, "" for a key alone. False with `error` for a piece
// without a key or a key given twice.
bool leerParametros(const std::string& texto, std::map<std::string, std::string>& parametros,
                    std::string& error);
