#pragma once

#include "calculo/respuesta.h"
#include "dominio/registros.h"

// Largest and smallest of values[0..count-1]. Precondition: count >= 1.
double maximo(const double* values, int count);
double minimo(const double* values, int count);
// The largest absolute value of values[0..count-1]. Precondition: count >= 1.
double pico(const double* values, int count);

// Precondition: at least one sample.
AceleracionTerreno aceleracionTerreno(const Acelerograma& registro);

// The largest and smallest value of each history of one period, as the
// scans of maximo() and minimo() leave them.
struct PicosPeriodo {
  double mayorU, menorU;  // relative displacement [m]
  double mayorV, menorV;  // relative velocity [m/s]
  double mayorA, menorA;  // total acceleration [m/s^2]
};

// The pseudo-acceleration [g] of a period T != 0 [s] whose peak relative
// displacement is `Sd` [m]: w^2*Sd, formed as w*Sd and then times w.
double psaDeSd(double T, double Sd);

// The ordinates of a period T != 0 [s] from the peaks of its histories.
OrdenadasEspectro ordenadasDePicos(double T, const PicosPeriodo& picos);

// The ordinates of a period T != 0 [s] from the histories just computed.
OrdenadasEspectro calcularOrdenadas(double T, const RespuestaPeriodo& respuesta);

// The time of a peak from those of the largest and the smallest value, as
// the ordinate takes its magnitude: the largest's, unless the smallest's
// magnitude is not below it.
double tiempoDelPico(double mayor, double menor, double tMayor, double tMenor);

// The times of the peaks of the histories just computed into `ordenadas`:
// the first point of each largest and smallest value, as the scans leave
// them, and of the two the one the ordinate takes.
void tiemposDeLaRespuesta(const RespuestaPeriodo& respuesta, OrdenadasEspectro& ordenadas);

// A period of zero is a rigid oscillator: it moves with the ground.
OrdenadasEspectro ordenadasPeriodoCero(double ag_max);

// Whether every ordinate is a finite number and so can be printed.
bool ordenadasFinitas(const OrdenadasEspectro& ordenadas);
