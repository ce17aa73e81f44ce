#pragma once

#include <cstdio>
#include <string>

#include "graficar/resultados.h"

// Draws the spectrum as a plain SVG 1.1 page of 800 x 600: above, Psa and Sa
// in g with a legend and the peak ground acceleration marked at T = 0; below,
// Sd in m; both over the same period axis in seconds, with ticks at round
// numbers. Lines are polylines of class "Psa", "Sa" and "Sd"; each labelled
// tick is a group of class "tick-x", "tick-y-aceleracion" or
// "tick-y-desplazamiento" holding its grid line and its label, so that a
// reader can map any point back to the table.
// Precondition: dibujable(resultados).
void dibujarEspectro(std::FILE* salida, const Resultados& resultados);

// Whether every axis of the picture can be drawn: values so large that the
// round axis above them would overflow cannot. Returns false with a message
// in Spanish in `error`.
bool dibujable(const Resultados& resultados, std::string& error);
