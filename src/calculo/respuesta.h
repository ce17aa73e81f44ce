#pragma once

#include <vector>

#include "dominio/modo.h"
#include "dominio/registros.h"

// 8000 samples at the highest precision need this many points for any period
// not shorter than the sample interval.
constexpr int kPuntosHistoria = 40000;

// The histories of one period, overwritten for every period; only points
// 0 to N-1 of the current period mean anything.
struct RespuestaPeriodo {
  RespuestaPeriodo();
  // Grows every history to hold `puntos` points; call before the first period.
  void reservar(int puntos);
  int capacidad() const { return static_cast<int>(tiempo.size()); }

  int N = 0;                             // integration points
  double h = 0.0;                        // integration step [s]
  std::vector<double> tiempo;            // [s]
  std::vector<double> desplazamiento;    // relative displacement u [m]
  std::vector<double> velocidad;         // relative velocity v [m/s]
  std::vector<double> aceleracionTotal;  // total acceleration of the mass [m/s^2]
};

// Integration points that period `T` [s] needs over the whole record, as
// the ceiling in double precision (not converted, so that a huge or
// undefined count can be checked before it is used).
double puntosIntegracion(double T, double precision, const Acelerograma& registro);

// The integration step [s] of a period that takes `N` points (from
// puntosIntegracion()): N points from the interval's start to its end.
double pasoIntegracion(const Acelerograma& registro, int N);

// Integrates a unit-mass oscillator of period `T` [s] with the damping of
// `datos` under the record by central differences over the record's whole
// interval, filling `respuesta`.
// Precondition: T > 0 and puntosIntegracion() is between 3 and the capacity.
void calcularRespuesta(double T, const DatosEspectro& datos, const Acelerograma& registro,
                       RespuestaPeriodo& respuesta);

// Total acceleration a_t[i] = -(v[i]*c + u[i]*w2) for i in 0..N-1: by the
// equation of motion, it needs no ground acceleration.
void AcelTotales(const double* desplazamiento, double w2, const double* velocidad, double c,
                 double* aceleracionTotal, int N);
