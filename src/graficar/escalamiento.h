#pragma once

// The picture of a scaling: the target, F times it dashed, each scaled
// spectrum thin, their mean thick, and the range of the fit shaded.
#include <string>
#include <vector>

#include "graficar/svg.h"
#include "objetivo/objetivo.h"
#include "resultados/resultados.h"

// A curve of Psa [g] at the periods T, drawn in `color`, `trazo` (extra
// attributes of its line) and `grosor`, named `nombre` in the legend ("":
// not there).
Resultados curvaDePsa(const std::vector<double>& T, const std::vector<double>& psa,
                      const char* color, const char* trazo, double grosor,
                      const std::string& nombre);

// The escalamiento.dat beside the escalamiento.csv `csv`, which gives the
// range, the criterion, the target and the damping of that scaling.
std::string informeJunto(const std::string& csv);

// The curves of the scaling `csv` (escalamiento.csv) states, read from the
// folders it names (relative to its own folder), with the range and the
// criterion its escalamiento.dat gives, and the options that shade the
// range and title the picture. False with the reason in `error`.
bool curvasDeEscalamiento(const std::string& csv, const Objetivo& objetivo,
                          std::vector<Resultados>& curvas, OpcionesDibujo& opciones,
                          std::string& error);
