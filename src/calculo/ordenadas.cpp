#include "calculo/ordenadas.h"

#include <cmath>

#include "calculo/constantes.h"

double maximo(const double* values, int count) {
  double mayor = values[0];
  for (int i = 0; i < count; ++i) {
    if (values[i] > mayor) mayor = values[i];
  }
  return mayor;
}

double minimo(const double* values, int count) {
  double menor = values[0];
  for (int i = 0; i < count; ++i) {
    if (values[i] < menor) menor = values[i];
  }
  return menor;
}

namespace {

// The largest absolute value, from the largest and the smallest value.
double picoDe(double mayor, double menor) {
  const double amax = std::fabs(mayor);
  const double amin = std::fabs(menor);
  return amax > amin ? amax : amin;
}

}  // namespace

double pico(const double* values, int count) {
  return picoDe(maximo(values, count), minimo(values, count));
}

AceleracionTerreno aceleracionTerreno(const Acelerograma& registro) {
  const double amax = std::fabs(maximo(registro.muestras.data(), registro.numPuntos));
  const double amin = std::fabs(minimo(registro.muestras.data(), registro.numPuntos));
  AceleracionTerreno ag;
  if (amax > amin) {
    ag.ag_max = amax / kGravedad;
    ag.ag_min = amin / kGravedad;
  } else {
    ag.ag_max = amin / kGravedad;
    ag.ag_min = amax / kGravedad;
  }
  return ag;
}

double psaDeSd(double T, double Sd) { return ((Sd * (kDosPi / T)) * (kDosPi / T)) / kGravedad; }

OrdenadasEspectro ordenadasDePicos(double T, const PicosPeriodo& p) {
  OrdenadasEspectro o;
  o.Sd = picoDe(p.mayorU, p.menorU);
  o.Sv = picoDe(p.mayorV, p.menorV);
  o.Sa = picoDe(p.mayorA, p.menorA) / kGravedad;
  o.Psv = o.Sd * (kDosPi / T);
  o.Psa = psaDeSd(T, o.Sd);
  return o;
}

OrdenadasEspectro calcularOrdenadas(double T, const RespuestaPeriodo& respuesta) {
  const int N = respuesta.N;
  const double* u = respuesta.desplazamiento.data();
  const double* v = respuesta.velocidad.data();
  const double* a = respuesta.aceleracionTotal.data();
  const PicosPeriodo picos = {maximo(u, N), minimo(u, N), maximo(v, N),
                              minimo(v, N), maximo(a, N), minimo(a, N)};
  return ordenadasDePicos(T, picos);
}

namespace {

// The points of the largest and the smallest value, as maximo() and
// minimo() find them, and the time of the one of larger magnitude (and,
// with `signo`, whether that one is the largest, +1, or the smallest, -1).
double tiempoDeLaHistoria(const double* values, const double* tiempo, int count,
                          double* signo = nullptr) {
  int enMayor = 0, enMenor = 0;
  for (int i = 0; i < count; ++i) {
    if (values[i] > values[enMayor]) enMayor = i;
    if (values[i] < values[enMenor]) enMenor = i;
  }
  if (signo != nullptr) *signo = tiempoDelPico(values[enMayor], values[enMenor], 1.0, -1.0);
  return tiempoDelPico(values[enMayor], values[enMenor], tiempo[enMayor], tiempo[enMenor]);
}

}  // namespace

double tiempoDelPico(double mayor, double menor, double tMayor, double tMenor) {
  return std::fabs(mayor) > std::fabs(menor) ? tMayor : tMenor;
}

void tiemposDeLaRespuesta(const RespuestaPeriodo& r, OrdenadasEspectro& o) {
  const double* t = r.tiempo.data();
  o.tSd = tiempoDeLaHistoria(r.desplazamiento.data(), t, r.N, &o.signoSd);
  o.tSv = tiempoDeLaHistoria(r.velocidad.data(), t, r.N);
  o.tSa = tiempoDeLaHistoria(r.aceleracionTotal.data(), t, r.N);
}

OrdenadasEspectro ordenadasPeriodoCero(double ag_max) {
  OrdenadasEspectro o;
  o.Sa = ag_max;
  o.Psa = ag_max;
  return o;
}

bool ordenadasFinitas(const OrdenadasEspectro& o) {
  return std::isfinite(o.Sd) && std::isfinite(o.Sv) && std::isfinite(o.Sa) &&
         std::isfinite(o.Psv) && std::isfinite(o.Psa);
}
