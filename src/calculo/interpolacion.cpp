#include "calculo/interpolacion.h"

#include <cfloat>

namespace {

double interpolar(const double* muestras, int i, double t, double DeltatAg) {
  const double t_i = static_cast<double>(i) * DeltatAg;
  const double t_i1 = static_cast<double>(i + 1) * DeltatAg;
  return (t - t_i) * ((muestras[i] - muestras[i + 1]) / (t_i - t_i1)) + muestras[i];
}

double inicioDe(int i, double DeltatAg) { return static_cast<double>(i) * DeltatAg; }

}  // namespace

double laAceleracion(const double* muestras, int numPuntos, double t, double DeltatAg) {
  for (int i = 0; i < numPuntos; ++i) {
    const double t_i = static_cast<double>(i) * DeltatAg;
    const double t_i1 = static_cast<double>(i + 1) * DeltatAg;
    if (t >= t_i && t_i1 >= t) return interpolar(muestras, i, t, DeltatAg);
  }
  return 0.0;
}

// With a positive finite step the interval ends i*DeltatAg grow with i, so
// the intervals whose end is not before t are all those from some index L
// up, and the lowest matching interval is L if t is not before its start.
// L is reached by walking from the previous one in either direction.
double laAceleracion(const double* muestras, int numPuntos, double t, double DeltatAg,
                     BuscadorIntervalo& buscador) {
  if (!(DeltatAg > 0.0 && DeltatAg <= DBL_MAX)) {
    return laAceleracion(muestras, numPuntos, t, DeltatAg);
  }
  if (numPuntos <= 0 || t != t) return 0.0;
  int i = buscador.intervalo;
  if (i < 0 || i >= numPuntos) i = 0;
  if (inicioDe(i + 1, DeltatAg) >= t) {
    while (i > 0 && inicioDe(i, DeltatAg) >= t) --i;
  } else {
    while (i < numPuntos - 1 && inicioDe(i + 1, DeltatAg) < t) ++i;
    if (inicioDe(i + 1, DeltatAg) < t) return 0.0;  // past the end of the record
  }
  buscador.intervalo = i;
  if (!(t >= inicioDe(i, DeltatAg))) return 0.0;  // before the record
  return interpolar(muestras, i, t, DeltatAg);
}
