#include "procesamiento/filtro.h"

#include <cmath>

double pasaBanda(double f, const Esquinas& e, int orden) {
  if (f <= 0.0) return 0.0;
  const double n2 = 2.0 * orden;
  const double alto = 1.0 / std::sqrt(1.0 + std::pow(e.pasoAlto / f, n2));
  const double bajo = 1.0 / std::sqrt(1.0 + std::pow(f / e.pasoBajo, n2));
  return alto * bajo;
}

std::complex<double> correccionDeInstrumento(double f, const Instrumento& i) {
  const double r = f * i.periodo;
  return {1.0 - r * r, 2.0 * i.amortiguamiento * r};
}

void filtrarAcausal(std::vector<double>& x, double dt, const Esquinas& e, int orden,
                    const Instrumento* instrumento) {
  transformarYVolver(x, dt, [&](double f, double n, std::complex<double>& y) {
    if (instrumento != nullptr) y *= correccionDeInstrumento(f, *instrumento);
    y *= pasaBanda(f, e, orden) / n;
  });
}
