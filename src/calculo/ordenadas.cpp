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

double pico(const double* values, int count) {
  const double amax = std::fabs(maximo(values, count));
  const double amin = std::fabs(minimo(values, count));
  return amax > amin ? amax : amin;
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

OrdenadasEspectro calcularOrdenadas(double T, const RespuestaPeriodo& respuesta) {
  OrdenadasEspectro o;
  o.Sd = pico(respuesta.desplazamiento.data(), respuesta.N);
  o.Sv = pico(respuesta.velocidad.data(), respuesta.N);
  o.Sa = pico(respuesta.aceleracionTotal.data(), respuesta.N) / kGravedad;
  o.Psv = o.Sd * (kDosPi / T);
  o.Psa = (o.Psv * (kDosPi / T)) / kGravedad;
  return o;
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
