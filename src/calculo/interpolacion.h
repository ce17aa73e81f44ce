#pragma once

// Ground acceleration of a record at time `t` [s], by linear interpolation
// between the samples `muestras[0..numPuntos]` taken every `DeltatAg` seconds
// (the one at `numPuntos` closes the last interval). The lowest interval
// [i*DeltatAg, (i+1)*DeltatAg] that holds `t` is used, so a time on a sample
// time is interpolated in the interval that ends there. Before the record,
// past its end, for a time that is not a number or with no samples: 0.0.
// This one tests every interval from the first: the reference behaviour.
double laAceleracion(const double* muestras, int numPuntos, double t, double DeltatAg);

// The interval the previous call found, with what interpolating in it needs.
// One belongs to one record: start a new one for every sweep through it.
struct BuscadorIntervalo {
  int intervalo = -1;              // none found yet
  double inicio = 0.0, fin = 0.0;  // i*DeltatAg and (i+1)*DeltatAg
  double pendiente = 0.0;          // (a[i] - a[i+1]) / (inicio - fin)
  double base = 0.0;               // a[i]
};

// Walks from the interval of the previous call; see laAceleracion below.
double laAceleracionBuscando(const double* muestras, int numPuntos, double t, double DeltatAg,
                             BuscadorIntervalo& buscador);

// The same value as the scan above for every time, bit for bit, but cheap
// when successive times move forward slowly, as they do in an integration.
// A time strictly inside the interval found last, or on its end, can only
// belong to that interval: the one before it ends strictly before t.
inline double laAceleracion(const double* muestras, int numPuntos, double t, double DeltatAg,
                            BuscadorIntervalo& buscador) {
  if (buscador.intervalo >= 0 && t > buscador.inicio && t <= buscador.fin) {
    return (t - buscador.inicio) * buscador.pendiente + buscador.base;
  }
  return laAceleracionBuscando(muestras, numPuntos, t, DeltatAg, buscador);
}
