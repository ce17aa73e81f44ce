#include "calculo/motor.h"

#include <algorithm>
#include <vector>

#include "calculo/interpolacion.h"
#include "calculo/nucleo_carriles.h"
#include "calculo/recurrencia.h"
#include "calculo/respuesta.h"

void integrarCarrilesAVX2(const CargasGrupo& g, const LanesGrupo& l);

namespace {

// Out of line, so that the loop keeps its state in registers.
__attribute__((noinline)) void integrarCarriles1(const CargasGrupo& g, const LanesGrupo& l) {
  Kernel<1>::integrar(g, l);
}
__attribute__((noinline)) void integrarCarriles2(const CargasGrupo& g, const LanesGrupo& l) {
  Kernel<2>::integrar(g, l);
}

int anchoDe(Motor motor) {
  switch (motor) {
    case Motor::kAVX2:
      return 4;
    case Motor::kSSE2:
      return 2;
    default:
      return 1;
  }
}

Motor elegido(Motor motor) {
  if (motor != Motor::kAutomatico) return motor;
  return motorDisponible(Motor::kAVX2) ? Motor::kAVX2 : Motor::kSSE2;
}

// The loads of the N points of a group: the same times and the same
// interval search as the integration of one period makes.
void cargasDelGrupo(const Acelerograma& registro, int N, double h, std::vector<double>& q,
                    CargasGrupo& g) {
  q.resize(static_cast<std::size_t>(N));
  const double* a = registro.muestras.data();
  const int n = registro.numPuntos;
  BuscadorIntervalo buscador;
  double ti = registro.intervalo.inicio;
  const double ag0 = laAceleracion(a, n, ti, registro.DeltatAg, buscador);
  const double carga = 2.0 * (h * h);
  q[0] = 0.0;
  for (int i = 1; i < N; ++i) {
    ti = ti + h;
    q[static_cast<std::size_t>(i)] = carga * laAceleracion(a, n, ti, registro.DeltatAg, buscador);
  }
  g.q = q.data();
  g.N = N;
  g.dosH = 2.0 * h;
  g.uPrevio = ((h * h) * ag0) / 2.0;
}

// Up to `ancho` periods of one group, the last repeated to fill the lanes.
void integrarLote(const CargasGrupo& g, const DatosEspectro& datos, double h, Motor motor,
                  const int* indices, int cuantos, OrdenadasEspectro* tabla) {
  constexpr int kMax = 4;
  double A[kMax], B[kMax], C[kMax], c[kMax], w2[kMax], picos[6 * kMax];
  const int ancho = anchoDe(motor);
  for (int k = 0; k < ancho; ++k) {
    const Oscilador o =
        oscilador(datos.periodos[indices[std::min(k, cuantos - 1)]], datos.amortiguamiento, h);
    A[k] = o.A;
    B[k] = o.B;
    C[k] = o.C;
    c[k] = o.c;
    w2[k] = o.w2;
  }
  const LanesGrupo l = {A, B, C, c, w2, picos};
  if (motor == Motor::kAVX2) {
    integrarCarrilesAVX2(g, l);
  } else if (motor == Motor::kSSE2) {
    integrarCarriles2(g, l);
  } else {
    integrarCarriles1(g, l);
  }
  for (int k = 0; k < cuantos; ++k) {
    const PicosPeriodo p = {picos[0 * ancho + k], picos[1 * ancho + k], picos[2 * ancho + k],
                            picos[3 * ancho + k], picos[4 * ancho + k], picos[5 * ancho + k]};
    tabla[indices[k]] = ordenadasDePicos(datos.periodos[indices[k]], p);
  }
}

void calcularReferencia(const DatosEspectro& datos, const Acelerograma& registro,
                        OrdenadasEspectro* tabla) {
  RespuestaPeriodo respuesta;
  for (int i = 0; i < datos.numPeriodos; ++i) {
    const double T = datos.periodos[i];
    if (T == 0.0) continue;
    respuesta.reservar(static_cast<int>(puntosIntegracion(T, datos.precision, registro)));
    calcularRespuesta(T, datos, registro, respuesta);
    tabla[i] = calcularOrdenadas(T, respuesta);
  }
}

}  // namespace

bool motorDisponible(Motor motor) {
  if (motor != Motor::kAVX2) return true;
#if defined(__x86_64__) || defined(__i386__)
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

void calcularEspectro(const DatosEspectro& datos, const Acelerograma& registro, double ag_max,
                      Motor motor, OrdenadasEspectro* tabla) {
  for (int i = 0; i < datos.numPeriodos; ++i) {
    if (datos.periodos[i] == 0.0) tabla[i] = ordenadasPeriodoCero(ag_max);
  }
  motor = elegido(motor);
  if (motor == Motor::kReferencia) return calcularReferencia(datos, registro, tabla);

  // Periods grouped by their number of points, each group in grid order.
  std::vector<std::pair<int, int>> porPuntos;  // (N, index)
  for (int i = 0; i < datos.numPeriodos; ++i) {
    const double T = datos.periodos[i];
    if (T == 0.0) continue;
    porPuntos.emplace_back(static_cast<int>(puntosIntegracion(T, datos.precision, registro)), i);
  }
  std::stable_sort(porPuntos.begin(), porPuntos.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const int ancho = anchoDe(motor);
  std::vector<double> q;
  for (std::size_t inicio = 0; inicio < porPuntos.size();) {
    const int N = porPuntos[inicio].first;
    std::size_t fin = inicio;
    std::vector<int> indices;
    while (fin < porPuntos.size() && porPuntos[fin].first == N)
      indices.push_back(porPuntos[fin++].second);
    const double h = pasoIntegracion(registro, N);
    CargasGrupo g;
    cargasDelGrupo(registro, N, h, q, g);
    for (std::size_t k = 0; k < indices.size(); k += static_cast<std::size_t>(ancho)) {
      const int cuantos = static_cast<int>(std::min<std::size_t>(ancho, indices.size() - k));
      integrarLote(g, datos, h, motor, &indices[k], cuantos, tabla);
    }
    inicio = fin;
  }
}
