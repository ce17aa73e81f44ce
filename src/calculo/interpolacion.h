#pragma once

// Ground acceleration of a record at time `t` [s], by linear interpolation
// between the samples `muestras[0..numPuntos]` taken every `DeltatAg` seconds
// (the one at `numPuntos` closes the last interval). The lowest interval
// [i*DeltatAg, (i+1)*DeltatAg] that holds `t` is used, so a time on a sample
// time is interpolated in the interval that ends there. Before the record,
// past its end, for a time that is not a number or with no samples: 0.0.
// This one tests every interval from the first: the reference behaviour.
double laAceleracion(const double* muestras, int numPuntos, double t, double DeltatAg);

// Where the previous call found its interval. Start a new one for every
// sweep through the record.
struct BuscadorIntervalo {
  int intervalo = 0;
};

// The same value as laAceleracion for every time, found by walking from the
// interval of the previous call: cheap when the times move forward slowly.
double laAceleracion(const double* muestras, int numPuntos, double t, double DeltatAg,
                     BuscadorIntervalo& buscador);
