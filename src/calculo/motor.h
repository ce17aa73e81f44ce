#pragma once

#include "calculo/ordenadas.h"
#include "dominio/registros.h"

// How the ordinates of a grid are computed. Every way gives the same bits.
enum class Motor {
  kReferencia,  // the histories of each period, then their peaks: the plain method
  kEscalar,     // one pass per period, one lane
  kSSE2,        // one pass, two periods a vector
  kAVX2,        // one pass, four periods a vector (x86-64 processors with AVX2)
  kAVX512,      // one pass, eight periods a vector (x86-64 processors with AVX-512F)
  kAutomatico,  // the widest this processor runs
};

// Whether this processor (and build) can run `motor`.
bool motorDisponible(Motor motor);

// The ordinates of every period of the grid into tabla[0..numPeriodos-1]:
// a period of zero takes the zero-period rule with `ag_max` [g]; every
// other is integrated over the whole record. Periods that get the same
// number of points share the step, the times and the interpolated loads,
// which are formed once; the one-pass engines keep no history.
// Groups run on up to `hilos` threads (0: one per core) when the run is
// long enough to gain from them; the bits are the same whatever the number.
// With `tiempos`, the time of each peak too (tSd, tSv, tSa), the same
// whatever the engine.
// Precondition: every nonzero period needs between 3 and
// kMaxPuntosIntegracion points, and motorDisponible(motor).
void calcularEspectro(const DatosEspectro& datos, const Acelerograma& registro, double ag_max,
                      Motor motor, OrdenadasEspectro* tabla, int hilos = 1, bool tiempos = false);
