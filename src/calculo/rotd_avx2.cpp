// The bounds and peaks of a pair's angles four at a time, for processors with AVX2. This file
// alone is built with -mavx2 (never -mfma), and it is called only after the
// processor was asked.
#include "calculo/nucleo_angulos.h"

void cotasAVX2(const double* c, const double* s, int n, double xmin, double xmax, double ymin,
               double ymax, double* U) {
  NucleoAngulos<4>::cotas(c, s, n, xmin, xmax, ymin, ymax, U);
}

double picoAVX2(const double* x, const double* y, int n, double c, double s, double pico) {
  return NucleoAngulos<4>::pico(x, y, n, c, s, pico);
}
