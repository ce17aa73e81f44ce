#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "resultados/resultados.h"

// Which picture of the spectra.
enum class Vista {
  kLineal,      // Psa (and Sa) in g above, Sd in m below, over the period in s
  kLog,         // the same with the period axis logarithmic
  kTripartito,  // Psv against the period, log-log, with diagonals of constant Sd and Psa
  kLogLog,      // Psa in g against the period, both axes logarithmic: how a fit is judged
};

struct OpcionesDibujo {
  Vista vista = Vista::kLineal;
  // Several records on one grid and one damping: each thin and grey, their
  // mean thick and, from two records up, the mean plus and minus one
  // (sample) standard deviation dashed, the lower side never below zero
  // on a linear axis.
  bool media = false;
  // A scaling's picture: the period range of the fit shaded in both panels,
  // and its own title and subtitle (empty: the spectra's own).
  double sombraDesde = 0.0, sombraHasta = 0.0;
  std::string titulo{}, subtitulo{};
  // A line under the picture (a scaling's common factor and where it binds).
  std::string pie{};
};

// Draws the spectra as a plain SVG 1.1 page of 800 x 600, UTF-8 (taller
// when the legend has no free corner and goes below the panels). Every
// point lies inside its panel's frame, the legend never over one. Each
// labelled tick is a group of class "tick-x", "tick-y-aceleracion",
// "tick-y-desplazamiento" or "tick-y-psv" holding its grid line and its
// label ("tick-y-psa" in the log-log view); the curves are polylines of
// class "Psa", "Sa", "Sd" or "Psv" (with
// "-N" for the N-th of several files, "-media", "-media-mas", "-media-menos"
// and "-registro-N" for a suite), with a marker at every computed period;
// the diagonals of the tripartite view are groups of class "diag-sd" and
// "diag-psa" holding the line and its label. So a reader can map any point
// back to the table. Precondition: dibujable().
void dibujar(std::FILE* salida, const std::vector<Resultados>& espectros,
             const OpcionesDibujo& opciones);

// One spectrum in the default view.
void dibujarEspectro(std::FILE* salida, const Resultados& resultados);

// Whether every axis of the picture can be drawn: values so large that the
// round axis above them would overflow cannot, nor can a logarithmic view
// with no positive value. Returns false with a message in Spanish in `error`.
bool dibujable(const std::vector<Resultados>& espectros, const OpcionesDibujo& opciones,
               std::string& error);
bool dibujable(const Resultados& resultados, std::string& error);

// For a suite: the mean and the sample standard deviation over the records
// of one ordinate at each period. Precondition: at least one record, all on
// one grid.
struct MediaYDesviacion {
  std::vector<double> media, desviacion;
};
MediaYDesviacion mediaYDesviacion(const std::vector<Resultados>& espectros,
                                  double FilaEspectro::*campo);
// The same of the logarithms, for a log axis, where spectral ordinates are
// log-normal and the arithmetic mean less a deviation may fall below zero:
// `media` the geometric mean exp(mean ln x), `desviacion` the sample
// standard deviation of ln x. A period where some ordinate is not above
// zero has neither (NaN), and is not drawn.
MediaYDesviacion mediaYDesviacionLogaritmica(const std::vector<Resultados>& espectros,
                                             double FilaEspectro::*campo);
