#include "calculo/respuesta.h"

#include <cmath>

#include "calculo/constantes.h"
#include "calculo/interpolacion.h"

namespace {

// Velocities by differences of the displacements; one-sided at both ends.
void calcularVelocidades(const double* u, double h, int N, double* v) {
  const double dosH = 2.0 * h;
  v[0] = (4.0 * u[1] + (-3.0) * u[0] - u[2]) / dosH;
  for (int i = 1; i < N - 1; ++i) v[i] = (u[i + 1] - u[i - 1]) / dosH;
  v[N - 1] = (3.0 * u[N - 1] - 4.0 * u[N - 2] + u[N - 3]) / dosH;
}

}  // namespace

RespuestaPeriodo::RespuestaPeriodo() { reservar(kPuntosHistoria); }

void RespuestaPeriodo::reservar(int puntos) {
  if (puntos <= capacidad()) return;
  tiempo.resize(puntos);
  desplazamiento.resize(puntos);
  velocidad.resize(puntos);
  aceleracionTotal.resize(puntos);
}

double puntosIntegracion(double T, double precision, const Acelerograma& registro) {
  const double dtcalc = (T > registro.DeltatAg ? registro.DeltatAg : T) / precision;
  return std::ceil((registro.intervalo.fin - registro.intervalo.inicio) / dtcalc);
}

void calcularRespuesta(double T, const DatosEspectro& datos, const Acelerograma& registro,
                       RespuestaPeriodo& respuesta) {
  const Intervalo& intervalo = registro.intervalo;
  const int N = static_cast<int>(puntosIntegracion(T, datos.precision, registro));
  // N points from the start to the end of the interval: the step comes out a
  // little longer than the nominal one.
  const double h = (intervalo.fin - intervalo.inicio) / static_cast<double>(N - 1);
  const double m = 1.0;
  const double w = kDosPi / T;
  const double w2 = w * w;
  const double c = (2.0 * datos.amortiguamiento) * w;
  const double A = h * c + 2.0 * m;
  const double B = ((2.0 * (h * h)) * w2 - 4.0 * m) / A;
  const double C = (2.0 * m - h * c) / A;
  const double carga = 2.0 * (h * h);

  double* t = respuesta.tiempo.data();
  double* u = respuesta.desplazamiento.data();
  const double* a = registro.muestras.data();
  BuscadorIntervalo buscador;
  t[0] = intervalo.inicio;
  u[0] = 0.0;
  const double ag0 = laAceleracion(a, registro.numPuntos, t[0], registro.DeltatAg, buscador);
  double uPrevio = ((h * h) * ag0) / 2.0;  // the displacement one step before the start
  for (int i = 1; i < N; ++i) {
    // Times are accumulated, not formed as i*h: the last one may land a
    // little before or after the end of the interval.
    t[i] = t[i - 1] + h;
    // The load of the step that yields u[i] is taken at t[i], the time of the
    // point being computed, not at t[i-1] as in the textbook statement.
    const double ag = laAceleracion(a, registro.numPuntos, t[i], registro.DeltatAg, buscador);
    u[i] = (carga * ag) / A - u[i - 1] * B - C * uPrevio;
    uPrevio = u[i - 1];
  }
  calcularVelocidades(u, h, N, respuesta.velocidad.data());
  AcelTotales(u, w2, respuesta.velocidad.data(), c, respuesta.aceleracionTotal.data(), N);
  respuesta.N = N;
  respuesta.h = h;
}

void AcelTotales(const double* desplazamiento, double w2, const double* velocidad, double c,
                 double* aceleracionTotal, int N) {
  for (int i = 0; i < N; ++i) {
    aceleracionTotal[i] = -(velocidad[i] * c + desplazamiento[i] * w2);
  }
}
