#pragma once

// What a match is asked, from a target and a range, and why a range will
// not do: what the program and the Python module share.
#include <string>

#include "ajuste/ajuste.h"
#include "objetivo/objetivo.h"

// Why [T1, T2] cannot be matched to `objetivo` ("" when it can): beyond
// the periods it is defined for, or past its code's limit; a target is
// never extrapolated.
std::string rangoFueraDelObjetivo(const Objetivo& objetivo, double T1, double T2);

// Why a record at `dt` cannot be matched from T1 on: below two sample
// intervals a period sees fewer than two samples a cycle.
std::string rangoFueraDelRegistro(double T1, double dt);

PedidoAjuste pedidoDe(const Objetivo& objetivo, double T1, double T2, double amortiguamiento,
                      Medida medida, int iteraciones);
