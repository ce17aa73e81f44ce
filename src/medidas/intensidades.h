#pragma once

// The intensities of a record's 5 % spectrum, by the engine at precision 10
// (within 0.5 % of the exact solution): Housner's spectrum intensity
// without its 1/2.4, the acceleration spectrum intensity, and the
// predominant period.
#include <string>

#include "dominio/registros.h"

struct Intensidades {
  double siHousner = 0.0;  // the integral of Psv over 0.1 to 2.5 s [m], trapezoid on 0.01 s
  double asi = 0.0;        // the integral of Psa over 0.1 to 0.5 s [g s], likewise
  double tp = 0.0;         // the period of the largest Psa over 0.05, 0.06, ..., 4.00 s [s]
};

// Over the record's periods on up to `hilos` threads (0: every core).
Intensidades intensidadesDe(const Acelerograma& registro, int hilos);

// Why the record's spectrum cannot be integrated within the limit of
// `espectro --sin-limites` (an interval that is not an accelerogram's
// makes its shortest period need billions of points), or "".
std::string intensidadesImposibles(const Acelerograma& registro);
