#include "calculo/interpolacion.h"

#include <cfloat>

namespace {

double inicioDe(int i, double DeltatAg) { return static_cast<double>(i) * DeltatAg; }

void recordar(const double* muestras, int i, double DeltatAg, BuscadorIntervalo& buscador) {
  buscador.intervalo = i;
  buscador.inicio = inicioDe(i, DeltatAg);
  buscador.fin = inicioDe(i + 1, DeltatAg);
  buscador.pendiente = (muestras[i] - muestras[i + 1]) / (buscador.inicio - buscador.fin);
  buscador.base = muestras[i];
}

}  // namespace

double laAceleracion(const double* muestras, int numPuntos, double t, double DeltatAg) {
  for (int i = 0; i < numPuntos; ++i) {
    const double t_i = inicioDe(i, DeltatAg);
    const double t_i1 = inicioDe(i + 1, DeltatAg);
    if (t >= t_i && t_i1 >= t) {
      return (t - t_i) * ((muestras[i] - muestras[i + 1]) / (t_i - t_i1)) + muestras[i];
    }
  }
  return 0.0;
}

// With a positive finite step the interval ends i*DeltatAg grow with i, so
// the intervals whose end is not before t are all those from some index L
// up, and the lowest matching interval is L if t is not before its start.
// L is reached by walking from the previous one in either direction.
double laAceleracionBuscando(const double* muestras, int numPuntos, double t, double DeltatAg,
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
  if (!(t >= inicioDe(i, DeltatAg))) return 0.0;  // before the record
  recordar(muestras, i, DeltatAg, buscador);
  return (t - buscador.inicio) * buscador.pendiente + buscador.base;
}
