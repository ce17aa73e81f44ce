#pragma once

// The picture of a selection: the target (and its ±sigma for a conditional
// spectrum), each chosen record's scaled spectrum thin, the set's mean and
// mean ± one standard deviation (of ln Sa) thick, in log-log.
#include <string>
#include <vector>

#include "graficar/svg.h"
#include "resultados/resultados.h"

// The curves of the selection `csv` (seleccion.csv), from the
// seleccion_espectros.csv beside it, whose records must be those it names.
// False with the reason in `error`.
bool curvasDeSeleccion(const std::string& csv, std::vector<Resultados>& curvas,
                       OpcionesDibujo& opciones, std::string& error);

// The spectra file beside a selection's seleccion.csv.
std::string espectrosJunto(const std::string& csv);
