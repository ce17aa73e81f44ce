#pragma once

// The picture of a record: its acceleration, velocity and displacement on
// one time axis, the Husid curve with its 5, 75 and 95 % and the
// significant duration marked, and its Fourier amplitude spectrum, raw and
// smoothed, in log-log; the identification and the main measures in the
// caption.
#include <cstdio>
#include <optional>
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
  // The record before (the uncorrected one a processing started from),
  // drawn under this one in grey: its histories on this one's time axis,
  // `desfase` seconds on (the zeros the processing put before it), and its
  // smoothed Fourier spectrum.
  struct Antes {
    std::string nombre;
    Historias historias;
    EspectroFourier fourier;
    std::vector<double> suavizada;
  };
  std::optional<Antes> antes;
};

// Draws it as an SVG 1.1 page of 800 x 1060, UTF-8. Each panel's curves are
// polylines of class "aceleracion", "velocidad", "desplazamiento", "husid",
// "fourier" and "fourier-suavizado" (and, with the record before,
// "aceleracion-antes", "velocidad-antes", "desplazamiento-antes",
// "fourier-suavizado-antes"), thinned to the pixels they fill (the
// smallest and largest value of each column kept, so no peak is lost); the
// marks of the Husid curve are groups of class "husid-5", "husid-75",
// "husid-95"; the significant duration is a rect of class "d5-95".
void dibujarRegistro(std::FILE* salida, const DibujoRegistro& d);
