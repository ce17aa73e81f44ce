#include "calculo/motor.h"

#include <algorithm>
#include <vector>

#include "calculo/interpolacion.h"
#include "calculo/nucleo_carriles.h"
#include "calculo/recurrencia.h"
#include "calculo/respuesta.h"

void integrarCarrilesAVX2(const CargasBloque& b, const LanesGrupo& l);

namespace {

// Points of a group whose loads are formed at once: small enough to stay in
// the cache while every period of the group goes over them, large enough
// that carrying the lanes' state from one block to the next costs nothing.
constexpr int kPuntosBloque = 2048;

// Out of line, so that the loop keeps its state in registers.
__attribute__((noinline)) void integrarCarriles1(const CargasBloque& b, const LanesGrupo& l) {
  Kernel<1>::integrar(b, l);
}
__attribute__((noinline)) void integrarCarriles2(const CargasBloque& b, const LanesGrupo& l) {
  Kernel<2>::integrar(b, l);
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

// The loads of the N points of a group, a block at a time: the same times
// and the same interval search as the integration of one period makes.
class CargasEnBloques {
 public:
  CargasEnBloques(const Acelerograma& registro, int N, double h)
      : registro_(registro),
        q_(static_cast<std::size_t>(std::min(N, kPuntosBloque))),
        ti_(registro.intervalo.inicio),
        carga_(2.0 * (h * h)),
        h_(h) {
    const double ag0 = laAceleracion(registro.muestras.data(), registro.numPuntos, ti_,
                                     registro.DeltatAg, buscador_);
    bloque_.q = q_.data();
    bloque_.desde = bloque_.hasta = 1;
    bloque_.N = N;
    bloque_.dosH = 2.0 * h;
    bloque_.uPrevio = ((h * h) * ag0) / 2.0;
  }

  // The loads of the next block; nullptr once past the last point.
  const CargasBloque* siguiente() {
    if (bloque_.hasta == bloque_.N) return nullptr;
    bloque_.desde = bloque_.hasta;
    bloque_.hasta = std::min(bloque_.N, bloque_.desde + kPuntosBloque);
    const double* a = registro_.muestras.data();
    for (int i = bloque_.desde; i < bloque_.hasta; ++i) {
      ti_ = ti_ + h_;
      q_[static_cast<std::size_t>(i - bloque_.desde)] =
          carga_ * laAceleracion(a, registro_.numPuntos, ti_, registro_.DeltatAg, buscador_);
    }
    return &bloque_;
  }

 private:
  const Acelerograma& registro_;
  std::vector<double> q_;
  double ti_, carga_, h_;
  BuscadorIntervalo buscador_;
  CargasBloque bloque_;
};

// Up to four periods of one group, the last repeated to fill the lanes,
// with what their lanes carry from block to block.
struct Lote {
  static constexpr int kMax = 4;
  double A[kMax], B[kMax], C[kMax], c[kMax], w2[kMax];
  double estado[9 * kMax], picos[6 * kMax];
  const int* indices;
  int cuantos;
};

Lote prepararLote(const DatosEspectro& datos, double h, int ancho, const int* indices,
                  int cuantos) {
  Lote lote;
  lote.indices = indices;
  lote.cuantos = cuantos;
  for (int k = 0; k < ancho; ++k) {
    const Oscilador o =
        oscilador(datos.periodos[indices[std::min(k, cuantos - 1)]], datos.amortiguamiento, h);
    lote.A[k] = o.A;
    lote.B[k] = o.B;
    lote.C[k] = o.C;
    lote.c[k] = o.c;
    lote.w2[k] = o.w2;
  }
  return lote;
}

void integrarBloque(const CargasBloque& b, Motor motor, Lote& lote) {
  const LanesGrupo l = {lote.A, lote.B, lote.C, lote.c, lote.w2, lote.estado, lote.picos};
  if (motor == Motor::kAVX2) {
    integrarCarrilesAVX2(b, l);
  } else if (motor == Motor::kSSE2) {
    integrarCarriles2(b, l);
  } else {
    integrarCarriles1(b, l);
  }
}

void tabularLote(const Lote& lote, const DatosEspectro& datos, int ancho,
                 OrdenadasEspectro* tabla) {
  const double* picos = lote.picos;
  for (int k = 0; k < lote.cuantos; ++k) {
    const PicosPeriodo p = {picos[0 * ancho + k], picos[1 * ancho + k], picos[2 * ancho + k],
                            picos[3 * ancho + k], picos[4 * ancho + k], picos[5 * ancho + k]};
    tabla[lote.indices[k]] = ordenadasDePicos(datos.periodos[lote.indices[k]], p);
  }
}

// Every period of one group, all of them over each block of loads in turn.
void integrarGrupo(const DatosEspectro& datos, const Acelerograma& registro, int N,
                   const std::vector<int>& indices, Motor motor, OrdenadasEspectro* tabla) {
  const int ancho = anchoDe(motor);
  const double h = pasoIntegracion(registro, N);
  std::vector<Lote> lotes;
  for (std::size_t k = 0; k < indices.size(); k += static_cast<std::size_t>(ancho)) {
    const int cuantos = static_cast<int>(std::min<std::size_t>(ancho, indices.size() - k));
    lotes.push_back(prepararLote(datos, h, ancho, &indices[k], cuantos));
  }
  CargasEnBloques cargas(registro, N, h);
  while (const CargasBloque* bloque = cargas.siguiente()) {
    for (Lote& lote : lotes) integrarBloque(*bloque, motor, lote);
  }
  for (const Lote& lote : lotes) tabularLote(lote, datos, ancho, tabla);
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
  for (std::size_t inicio = 0; inicio < porPuntos.size();) {
    const int N = porPuntos[inicio].first;
    std::size_t fin = inicio;
    std::vector<int> indices;
    while (fin < porPuntos.size() && porPuntos[fin].first == N)
      indices.push_back(porPuntos[fin++].second);
    integrarGrupo(datos, registro, N, indices, motor, tabla);
    inicio = fin;
  }
}
