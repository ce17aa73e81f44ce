#include "calculo/respuesta.h"

#include <algorithm>
#include <cmath>

#include "calculo/constantes.h"
#include "calculo/interpolacion.h"
#include "calculo/interrupcion.h"
#include "calculo/recurrencia.h"

Oscilador oscilador(double T, double amortiguamiento, double h) {
  const double m = 1.0;
  const double w = kDosPi / T;
  Oscilador o;
  o.w2 = w * w;
  o.c = (2.0 * amortiguamiento) * w;
  o.A = h * o.c + 2.0 * m;
  o.B = ((2.0 * (h * h)) * o.w2 - 4.0 * m) / o.A;
  o.C = (2.0 * m - h * o.c) / o.A;
  o.carga = 2.0 * (h * h);
  return o;
}

void calcularVelocidades(const double* u, double h, int N, double* v) {
  const double dosH = 2.0 * h;
  v[0] = (4.0 * u[1] + (-3.0) * u[0] - u[2]) / dosH;
  for (int i = 1; i < N - 1; ++i) v[i] = (u[i + 1] - u[i - 1]) / dosH;
  v[N - 1] = (3.0 * u[N - 1] - 4.0 * u[N - 2] + u[N - 3]) / dosH;
}

RespuestaPeriodo::RespuestaPeriodo() { reservar(kPuntosHistoria); }

void RespuestaPeriodo::reservar(int puntos) {
  if (puntos <= capacidad()) return;
  // Filled a piece at a time, and a stop asked for looked at between
  // pieces: the first touch of hundreds of MB may take seconds. `tiempo`,
  // by which the capacity goes, grows last.
  constexpr std::size_t kPieza = std::size_t{1} << 20;
  const std::size_t n = static_cast<std::size_t>(puntos);
  for (std::vector<double>* v : {&desplazamiento, &velocidad, &aceleracionTotal, &tiempo}) {
    v->reserve(n);
    while (v->size() < n) {
      v->resize(std::min(n, v->size() + kPieza));
      comprobarInterrupcion();
    }
  }
}

double puntosIntegracion(double T, double precision, const Acelerograma& registro) {
  const double dtcalc = (T > registro.DeltatAg ? registro.DeltatAg : T) / precision;
  return std::ceil((registro.intervalo.fin - registro.intervalo.inicio) / dtcalc);
}

// The step comes out a little longer than the nominal one.
double pasoIntegracion(const Acelerograma& registro, int N) {
  return (registro.intervalo.fin - registro.intervalo.inicio) / static_cast<double>(N - 1);
}

void calcularRespuesta(double T, const DatosEspectro& datos, const Acelerograma& registro,
                       RespuestaPeriodo& respuesta) {
  const Intervalo& intervalo = registro.intervalo;
  const int N = static_cast<int>(puntosIntegracion(T, datos.precision, registro));
  const double h = pasoIntegracion(registro, N);
  const Oscilador o = oscilador(T, datos.amortiguamiento, h);

  double* t = respuesta.tiempo.data();
  const double* a = registro.muestras.data();
  const int n = registro.numPuntos;
  const double DeltatAg = registro.DeltatAg;
  BuscadorIntervalo buscador;
  double ti = intervalo.inicio;
  t[0] = ti;
  const double ag0 = laAceleracion(a, n, ti, DeltatAg, buscador);
  integrarDesplazamientos(o, h, N, ag0, respuesta.desplazamiento.data(), [&](int i) {
    // Times are accumulated, not formed as i*h: the last one may land a
    // little before or after the end of the interval.
    ti = ti + h;
    t[i] = ti;
    // A long history may be asked to stop (Ctrl-C in the Python module).
    if ((i & 0xFFFF) == 0) comprobarInterrupcion();
    // The load of the step that yields u[i] is taken at t[i], the time of the
    // point being computed, not at t[i-1] as in the textbook statement.
    return laAceleracion(a, n, ti, DeltatAg, buscador);
  });
  calcularVelocidades(respuesta.desplazamiento.data(), h, N, respuesta.velocidad.data());
  AcelTotales(respuesta.desplazamiento.data(), o.w2, respuesta.velocidad.data(), o.c,
              respuesta.aceleracionTotal.data(), N);
  respuesta.N = N;
  respuesta.h = h;
}

void AcelTotales(const double* desplazamiento, double w2, const double* velocidad, double c,
                 double* aceleracionTotal, int N) {
  for (int i = 0; i < N; ++i) {
    aceleracionTotal[i] = -(velocidad[i] * c + desplazamiento[i] * w2);
  }
}
