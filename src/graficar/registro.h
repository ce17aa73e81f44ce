#pragma once

// The picture of a record: its acceleration, velocity and displacement on
// one time axis, the Husid curve with its 5, 75 and 95 % and the
// significant duration marked, and its Fourier amplitude spectrum, raw and
// smoothed, in log-log; the identification and the main measures in the
// caption.
#include <cstdio>
#include <string>
#include <vector>

#include "medidas/fourier.h"
#include "medidas/historias.h"
#include "medidas/medidas.h"

struct DibujoRegistro {
  std::string identificacion;
  Historias historias;          // a in m/s^2
  std::vector<double> husid;    // from 0 to 1, at each sample
  MedidasRegistro medidas;
  EspectroFourier fourier;
  std::vector<double> suavizada;
  double b = 40.0;  // of the smoothing, for the legend
};

// Draws it as an SVG 1.1 page of 800 x 1060, UTF-8. Each panel's curves are
// polylines of class "aceleracion", "velocidad", "desplazamiento", "husid",
// "fourier" and "fourier-suavizado", thinned to the pixels they fill (the
// smallest and largest value of each column kept, so no peak is lost); the
// marks of the Husid curve are groups of class "husid-5", "husid-75",
// "husid-95"; the significant duration is a rect of class "d5-95".
void dibujarRegistro(std::FILE* salida, const DibujoRegistro& d);
