#pragma once

// The spectrum of a pair of horizontal components over every rotation
// angle: for each period, the peak over time of the relative displacement
// of the pair turned by each whole degree, u1*cos(k) + u2*sin(k) for k = 0,
// 1, ..., 179 (k and k + 180 give the same peak), as Psa.
#include "dominio/registros.h"

constexpr int kAngulos = 180;

// One period of the spectrum of a pair.
struct PeriodoRotD {
  double psa1 = 0.0, psa2 = 0.0;  // each component as recorded [g]
  double psa[kAngulos] = {};      // the pair turned k degrees [g]
};

// How the peaks over the angles are found. Both give the same bits.
enum class MotorRotD {
  // Every angle at every integration point: 180 projections a point.
  kReferencia,
  // Only where a peak can be: each period's points summed up in stretches
  // (their boxes) as they are integrated, and a stretch gone over again
  // only for the angles whose bound over its box reaches the peak so far,
  // the largest stretches first.
  kPorTramos,
};

// cos(k) and sin(k) of angle k [degrees], k = 0..179, as every engine takes
// them: k = 0 is (1, 0) exactly, k = 90 is not (0, 1).
double cosenoDe(int k);
double senoDe(int k);

// The spectrum of the pair `h1`, `h2` into tabla[0..numPeriodos-1]. Each
// component is integrated exactly as the run of one component integrates it
// (the same step, points and recurrence), so psa1 and psa2 are the Psa of
// that run bit for bit; a period of zero takes the peaks of the samples
// themselves, psa1 and psa2 being each component's ag_max. Periods run on
// up to `hilos` threads (0: one per core) when the run is long enough to
// gain from them; the reference engine on one.
// Precondition: h1 and h2 have one DeltatAg and one numPuntos (a shorter
// one padded with zeros), and every nonzero period needs between 3 and the
// mode's limit of points.
void calcularRotD(const DatosEspectro& datos, const Acelerograma& h1, const Acelerograma& h2,
                  MotorRotD motor, int hilos, PeriodoRotD* tabla);
