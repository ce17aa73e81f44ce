#pragma once

#include <cstdio>

#include "graficar/resultados.h"

// Draws the spectrum as a plain SVG 1.1 page of 800 x 600: above, Psa and Sa
// in g with a legend and the peak ground acceleration marked at T = 0; below,
// Sd in m; both over the same period axis in seconds, with ticks at round
// numbers. Lines are polylines of class "Psa", "Sa" and "Sd"; each labelled
// tick is a group of class "tick-x", "tick-y-aceleracion" or
// "tick-y-desplazamiento" holding its grid line and its label, so that a
// reader can map any point back to the table.
void dibujarEspectro(std::FILE* salida, const Resultados& resultados);
