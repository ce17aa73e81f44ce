#pragma once

// What a match is asked, from a target and a range, and why a range will
// not do: what the program and the Python module share.
#include <string>
#include <vector>

#include "ajuste/ajuste.h"
#include "objetivo/objetivo.h"

// What a matched record is held to: the match's own check, over its grid.
constexpr double kDesajusteMaximo = 0.10;
constexpr double kDesajusteMedio = 0.02;
bool dentroDeLosLimites(const Desajuste& d);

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

// Of a match within its bounds, why each component named in `nombres` is
// no longer its seed (none when it is, or when the match missed its bounds,
// which it says already): its acceleration correlated with the seed's
// below 0.78, or its 5 to 95 % significant duration more than 60 % off the
// seed's, either way. A seed far from the target's shape, or of an event
// too small for its long periods, can be matched and keep little of
// itself: much of what it then has at some periods is the wavelets'.
std::vector<std::string> yaNoSonSuSemilla(const Componentes& semilla, const ResultadoAjuste& a,
                                          const std::vector<const char*>& nombres);

PedidoAjuste pedidoDe(const Objetivo& objetivo, double T1, double T2, double amortiguamiento,
                      Medida medida, int iteraciones);
