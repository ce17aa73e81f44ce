#pragma once

// What a match is asked, from a target and a range, and why a range will
// not do: what the program and the Python module share.
#include <string>
#include <vector>

#include "ajuste/ajuste.h"
#include "objetivo/objetivo.h"

// Why [T1, T2] cannot be matched to `objetivo` ("" when it can): beyond
// the periods it is defined for, or past its code's limit; a target is
// never extrapolated.
std::string rangoFueraDelObjetivo(const Objetivo& objetivo, double T1, double T2);

// Why a record at `dt` cannot be matched from T1 on: below two sample
// intervals a period sees fewer than two samples a cycle.
std::string rangoFueraDelRegistro(double T1, double dt);

// Why the damping `amortiguamiento` of a match does not suit `objetivo`, a
// code's spectrum of another damping ("" when it suits, or when the target
// is a file, which states none).
std::string amortiguamientoAjeno(const Objetivo& objetivo, double amortiguamiento);

// Why `semilla` cannot be matched ("" when it can): a component that is
// constant (all zero, say) has no motion whose peaks wavelets could move.
std::string semillaSinMovimiento(const Componentes& semilla,
                                 const std::vector<const char*>& nombres);

PedidoAjuste pedidoDe(const Objetivo& objetivo, double T1, double T2, double amortiguamiento,
                      Medida medida, int iteraciones);
