#include "calculo/motor.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "calculo/cargas.h"
#include "calculo/interpolacion.h"
#include "calculo/nucleo_carriles.h"
#include "calculo/paralelo.h"
#include "calculo/recurrencia.h"
#include "calculo/respuesta.h"

void integrarCarrilesAVX2(const CargasBloque& b, const LanesGrupo& l);
void integrarCarrilesAVX2ConPuntos(const CargasBloque& b, const LanesGrupo& l);
void integrarCarrilesAVX512(const CargasBloque& b, const LanesGrupo& l);
void integrarCarrilesAVX512ConPuntos(const CargasBloque& b, const LanesGrupo& l);

namespace {

// Out of line, so that the loop keeps its state in registers.
__attribute__((noinline)) void integrarCarriles1(const CargasBloque& b, const LanesGrupo& l) {
  Kernel<1>::integrar(b, l);
}
__attribute__((noinline)) void integrarCarriles2(const CargasBloque& b, const LanesGrupo& l) {
  Kernel<2>::integrar(b, l);
}
__attribute__((noinline)) void integrarCarriles1ConPuntos(const CargasBloque& b,
                                                          const LanesGrupo& l) {
  Kernel<1, true>::integrar(b, l);
}
__attribute__((noinline)) void integrarCarriles2ConPuntos(const CargasBloque& b,
                                                          const LanesGrupo& l) {
  Kernel<2, true>::integrar(b, l);
}

int anchoDe(Motor motor) {
  switch (motor) {
    case Motor::kAVX512:
      return 8;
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
  if (motorDisponible(Motor::kAVX512)) return Motor::kAVX512;
  return motorDisponible(Motor::kAVX2) ? Motor::kAVX2 : Motor::kSSE2;
}

// Up to eight periods of one group, the last repeated to fill the lanes,
// with what their lanes carry from block to block.
struct Lote {
  static constexpr int kMax = 8;
  double A[kMax], B[kMax], C[kMax], c[kMax], w2[kMax];
  double estado[9 * kMax], picos[6 * kMax], puntos[6 * kMax];
  const int* indices;
  int cuantos;
};

Lote prepararLote(const DatosEspectro& datos, double h, int ancho, const int* indices,
                  int cuantos) {
  Lote lote;
  lote.indices = indices;
  lote.cuantos = cuantos;
  for (int k = 0; k < ancho; ++k) {
    const int i = indices[std::min(k, cuantos - 1)];
    const Oscilador o = oscilador(datos.periodos[i], amortiguamientoDe(datos, i), h);
    lote.A[k] = o.A;
    lote.B[k] = o.B;
    lote.C[k] = o.C;
    lote.c[k] = o.c;
    lote.w2[k] = o.w2;
  }
  return lote;
}

void integrarBloque(const CargasBloque& b, Motor motor, bool conPuntos, Lote& lote) {
  const LanesGrupo l = {lote.A,  lote.B,      lote.C,     lote.c,
                        lote.w2, lote.estado, lote.picos, lote.puntos};
  if (motor == Motor::kAVX512) {
    (conPuntos ? integrarCarrilesAVX512ConPuntos : integrarCarrilesAVX512)(b, l);
  } else if (motor == Motor::kAVX2) {
    (conPuntos ? integrarCarrilesAVX2ConPuntos : integrarCarrilesAVX2)(b, l);
  } else if (motor == Motor::kSSE2) {
    (conPuntos ? integrarCarriles2ConPuntos : integrarCarriles2)(b, l);
  } else {
    (conPuntos ? integrarCarriles1ConPuntos : integrarCarriles1)(b, l);
  }
}

// The time of each point asked for, accumulated from the start as the
// loads' times are (not formed as p*h): one walk over the group's points.
std::vector<double> tiemposDe(const Acelerograma& registro, double h, std::vector<double> puntos) {
  std::vector<double> orden = puntos;
  std::sort(orden.begin(), orden.end());
  orden.erase(std::unique(orden.begin(), orden.end()), orden.end());
  std::vector<double> tiempoDe(orden.size());
  double t = registro.intervalo.inicio;
  double p = 0.0;
  for (std::size_t k = 0; k < orden.size(); ++k) {
    for (; p < orden[k]; p += 1.0) t = t + h;
    tiempoDe[k] = t;
  }
  for (double& x : puntos) {
    x = tiempoDe[static_cast<std::size_t>(std::lower_bound(orden.begin(), orden.end(), x) -
                                          orden.begin())];
  }
  return puntos;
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

// The times of the peaks of every period of the group's lotes.
void tabularTiempos(const std::vector<Lote>& lotes, const Acelerograma& registro, double h,
                    int ancho, OrdenadasEspectro* tabla) {
  std::vector<double> puntos;
  for (const Lote& lote : lotes) {
    for (int k = 0; k < lote.cuantos; ++k) {
      for (int j = 0; j < 6; ++j) puntos.push_back(lote.puntos[j * ancho + k]);
    }
  }
  const std::vector<double> t = tiemposDe(registro, h, puntos);
  std::size_t n = 0;
  for (const Lote& lote : lotes) {
    for (int k = 0; k < lote.cuantos; ++k, n += 6) {
      const double* p = lote.picos;
      OrdenadasEspectro& o = tabla[lote.indices[k]];
      o.tSd = tiempoDelPico(p[0 * ancho + k], p[1 * ancho + k], t[n], t[n + 1]);
      o.signoSd = tiempoDelPico(p[0 * ancho + k], p[1 * ancho + k], 1.0, -1.0);
      o.tSv = tiempoDelPico(p[2 * ancho + k], p[3 * ancho + k], t[n + 2], t[n + 3]);
      o.tSa = tiempoDelPico(p[4 * ancho + k], p[5 * ancho + k], t[n + 4], t[n + 5]);
    }
  }
}

// Every period of one group, all of them over each block of loads in turn.
void integrarGrupo(const DatosEspectro& datos, const Acelerograma& registro, int N,
                   const std::vector<int>& indices, Motor motor, bool tiempos,
                   OrdenadasEspectro* tabla, const CargasFormadas* formadas = nullptr) {
  const int ancho = anchoDe(motor);
  const double h = pasoIntegracion(registro, N);
  std::vector<Lote> lotes;
  for (std::size_t k = 0; k < indices.size(); k += static_cast<std::size_t>(ancho)) {
    const int cuantos = static_cast<int>(std::min<std::size_t>(ancho, indices.size() - k));
    lotes.push_back(prepararLote(datos, h, ancho, &indices[k], cuantos));
  }
  CargasEnBloques cargas(registro, N, h, formadas);
  while (const CargasBloque* bloque = cargas.siguiente()) {
    for (Lote& lote : lotes) integrarBloque(*bloque, motor, tiempos, lote);
  }
  for (const Lote& lote : lotes) tabularLote(lote, datos, ancho, tabla);
  if (tiempos) tabularTiempos(lotes, registro, h, ancho, tabla);
}

void calcularReferencia(const DatosEspectro& datos, const Acelerograma& registro, bool tiempos,
                        OrdenadasEspectro* tabla) {
  RespuestaPeriodo respuesta;
  DatosEspectro unPeriodo = datos;
  for (int i = 0; i < datos.numPeriodos; ++i) {
    const double T = datos.periodos[i];
    if (T == 0.0) continue;
    respuesta.reservar(static_cast<int>(puntosIntegracion(T, datos.precision, registro)));
    unPeriodo.amortiguamiento = amortiguamientoDe(datos, i);
    calcularRespuesta(T, unPeriodo, registro, respuesta);
    tabla[i] = calcularOrdenadas(T, respuesta);
    if (tiempos) tiemposDeLaRespuesta(respuesta, tabla[i]);
  }
}

}  // namespace

bool motorDisponible(Motor motor) {
  if (motor != Motor::kAVX2 && motor != Motor::kAVX512) return true;
#if defined(__x86_64__) || defined(__i386__)
  // Also whether the system saves the wide registers: GCC's check asks.
  return motor == Motor::kAVX2 ? __builtin_cpu_supports("avx2") != 0
                               : __builtin_cpu_supports("avx512f") != 0;
#else
  return false;
#endif
}

void calcularEspectro(const DatosEspectro& datos, const Acelerograma& registro, double ag_max,
                      Motor motor, OrdenadasEspectro* tabla, int hilos, bool tiempos) {
  for (int i = 0; i < datos.numPeriodos; ++i) {
    if (datos.periodos[i] == 0.0) tabla[i] = ordenadasPeriodoCero(ag_max);
  }
  motor = elegido(motor);
  if (motor == Motor::kReferencia) return calcularReferencia(datos, registro, tiempos, tabla);

  const std::vector<GrupoDePeriodos> grupos = gruposPorPuntos(datos, registro);
  double trabajo = 0.0;
  for (const GrupoDePeriodos& g : grupos) trabajo += static_cast<double>(g.N) * g.indices.size();
  // On several threads a large group is shared out in pieces of whole
  // vectors, each forming the loads again; the longest go first, so that
  // no thread is left with one at the end.
  const int cuantos = hilosPara(trabajo, hilos);
  const std::size_t ancho = static_cast<std::size_t>(anchoDe(motor));
  struct Tarea {
    int N;
    std::vector<int> indices;
    const CargasFormadas* formadas;
  };
  std::vector<Tarea> tareas;
  // A group shared out forms its loads once rather than once a thread: a
  // task of its own, taken before those that read them.
  std::vector<std::unique_ptr<CargasFormadas>> formadas;
  double enMemoria = 0.0;
  for (const auto& [N, indices] : grupos) {
    const std::size_t vectores = (indices.size() + ancho - 1) / ancho;
    std::size_t porTarea = ancho * ((vectores + static_cast<std::size_t>(cuantos) - 1) /
                                    static_cast<std::size_t>(cuantos));
    const CargasFormadas* compartidas = nullptr;
    if (porTarea < indices.size() && enMemoria + N <= kMaxCargasFormadas) {
      formadas.push_back(std::make_unique<CargasFormadas>(N));
      compartidas = formadas.back().get();
      enMemoria += N;
      // Loads formed once, a vector a task: the threads that start first
      // take more of them, the late ones fewer.
      porTarea = ancho;
    }
    for (std::size_t k = 0; k < indices.size(); k += porTarea) {
      const std::size_t fin = std::min(indices.size(), k + porTarea);
      tareas.push_back(
          {N, std::vector<int>(indices.begin() + k, indices.begin() + fin), compartidas});
    }
  }
  std::stable_sort(tareas.begin(), tareas.end(), [](const Tarea& a, const Tarea& b) {
    return static_cast<double>(a.N) * a.indices.size() >
           static_cast<double>(b.N) * b.indices.size();
  });
  const int formadores = static_cast<int>(formadas.size());
  enParalelo(formadores + static_cast<int>(tareas.size()), cuantos, [&](int t) {
    if (t < formadores) {
      CargasFormadas& f = *formadas[static_cast<std::size_t>(t)];
      const int N = static_cast<int>(f.q.size()) + 1;
      return formarCargas(registro, N, pasoIntegracion(registro, N), f);
    }
    const Tarea& tarea = tareas[static_cast<std::size_t>(t - formadores)];
    integrarGrupo(datos, registro, tarea.N, tarea.indices, motor, tiempos, tabla, tarea.formadas);
  });
}
