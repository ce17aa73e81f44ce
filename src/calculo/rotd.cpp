#include "calculo/rotd.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "calculo/cargas.h"
#include "calculo/motor.h"
#include "calculo/nucleo_angulos.h"
#include "calculo/constantes.h"
#include "calculo/ordenadas.h"
#include "calculo/paralelo.h"
#include "calculo/recurrencia.h"
#include "calculo/respuesta.h"

void cotasAVX2(const double* c, const double* s, int n, double xmin, double xmax, double ymin,
               double ymax, double* U);
double picoAVX2(const double* x, const double* y, int n, double c, double s, double pico);

namespace {

// The unit vectors of the whole circle, one a degree: the first half gives
// the angles of the spectrum, the second is their negatives, exactly.
struct Direcciones {
  alignas(32) double c[2 * kAngulos + 4];
  alignas(32) double s[2 * kAngulos + 4];
  Direcciones() {
    const double pi = std::acos(-1.0);
    for (int k = 0; k < kAngulos; ++k) {
      c[k] = k == 0 ? 1.0 : std::cos(k * pi / 180.0);
      s[k] = k == 0 ? 0.0 : std::sin(k * pi / 180.0);
      c[k + kAngulos] = -c[k];
      s[k + kAngulos] = -s[k];
    }
    c[2 * kAngulos] = c[0];
    s[2 * kAngulos] = s[0];
  }
};

const Direcciones& direcciones() {
  static const Direcciones d;
  return d;
}

// The peak of every angle taken at one point (x, y), one angle after
// another: the plain way, which the reference engine keeps (and a period of
// zero, on the samples).
void todosLosAngulos(const Direcciones& e, double x, double y, double* D) {
  for (int k = 0; k < kAngulos; ++k) {
    const double p = std::fabs(x * e.c[k] + y * e.s[k]);
    if (p > D[k]) D[k] = p;
  }
}

static_assert(kAngulos % 4 == 0, "the angles fill whole vectors of four");

void cotasSSE2(const double* c, const double* s, int n, double xmin, double xmax, double ymin,
               double ymax, double* U) {
  NucleoAngulos<2>::cotas(c, s, n, xmin, xmax, ymin, ymax, U);
}

double picoSSE2(const double* x, const double* y, int n, double c, double s, double pico) {
  return NucleoAngulos<2>::pico(x, y, n, c, s, pico);
}

// The kernels of the widest instruction set this processor runs.
struct Nucleos {
  void (*cotas)(const double* c, const double* s, int n, double xmin, double xmax, double ymin,
                double ymax, double* U);
  double (*pico)(const double* x, const double* y, int n, double c, double s, double pico);
};

Nucleos nucleos() {
  if (motorDisponible(Motor::kAVX2)) return {cotasAVX2, picoAVX2};
  return {cotasSSE2, picoSSE2};
}

typedef double Par __attribute__((vector_size(16)));
typedef long long ParDeEnteros __attribute__((vector_size(16)));

// |u| lane by lane, by clearing the sign bit: what fabs does.
Par magnitudDe(Par u) {
  const ParDeEnteros sinSigno = {0x7fffffffffffffffLL, 0x7fffffffffffffffLL};
  return (Par)((ParDeEnteros)u & sinSigno);
}

Par par(double a, double b) {
  Par v;
  v[0] = a;
  v[1] = b;
  return v;
}

// Periods of one number of points integrated together: both components of
// each in the lanes of one vector, the periods side by side so that their
// recurrences, each bound by its own latency, overlap.
constexpr int kPeriodosLote = 4;

// The points of a period are taken in stretches, about kTramos of them
// whatever the number of points (so that what is kept of a period does not
// grow with its sub-steps), never shorter than kPuntosTramoMinimo.
constexpr int kTramos = 180;
constexpr int kPuntosTramoMinimo = 64;
// What the rounding of a projection, and of its bound over a stretch's box,
// may take: a few 1e-16 of |x| + |y| there.
constexpr double kRedondeoCota = 1e-15;

// A stretch of points of one period: where it starts, the state the
// recurrence had there (to go over it again), and its box.
struct Tramo {
  int desde = 0, puntos = 0;  // points desde..desde+puntos-1
  double t = 0.0;             // time of point desde-1, as accumulated
  Par anterior, previo;       // u[desde-1], u[desde-2] of both components
  double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
  bool finito = true;  // every point a finite number
};

double tamanoDe(const Tramo& t) {
  return std::max(std::fabs(t.xmin), std::fabs(t.xmax)) + std::max(std::fabs(t.ymin), std::fabs(t.ymax));
}

// The loads of one component over a stretch, from the time before it, as
// the loads of the whole record form them: the same times, accumulated.
void cargasDeTramo(const Acelerograma& r, const Tramo& t, double h, double* q) {
  // The search starts at the interval of the stretch's time, not at the
  // record's start: from anywhere it walks to the same interval.
  BuscadorIntervalo buscador;
  if (r.DeltatAg > 0.0 && t.t >= 0.0 && t.t / r.DeltatAg < r.numPuntos) {
    buscador.intervalo = static_cast<int>(t.t / r.DeltatAg);
    buscador.inicio = buscador.fin = -1.0;  // known by index only: the search fills it
  }
  const double carga = 2.0 * (h * h);
  double ti = t.t;
  for (int i = 0; i < t.puntos; ++i) {
    ti = ti + h;
    q[i] = carga * laAceleracion(r.muestras.data(), r.numPuntos, ti, r.DeltatAg, buscador);
  }
}

// The peaks of a period from its stretches. A stretch is gone over again
// for an angle only where a bound of |projection| over its box, widened by
// what rounding may take, is not below the peak that angle already has:
// no point of it can then reach that peak, and the peak over all points is
// the peak over those gone over, bit for bit. The largest stretches go
// first, so that the peaks rise early and most stretches need nothing.
void picosDeTramos(const Acelerograma& h1, const Acelerograma& h2, double h, const Oscilador& o,
                   std::vector<Tramo>& tramos, const Nucleos& n, double* D) {
  const Direcciones& e = direcciones();
  std::sort(tramos.begin(), tramos.end(),
            [](const Tramo& a, const Tramo& b) { return tamanoDe(a) > tamanoDe(b); });
  std::vector<double> q1, q2, x, y;
  alignas(32) double U[kAngulos];
  int angulos[kAngulos];
  for (const Tramo& t : tramos) {
    int cuantos = 0;
    if (t.finito) {
      n.cotas(e.c, e.s, kAngulos, t.xmin, t.xmax, t.ymin, t.ymax, U);
      const double margen = kRedondeoCota * tamanoDe(t);
      for (int k = 0; k < kAngulos; ++k) {
        if (!(U[k] + margen < D[k])) angulos[cuantos++] = k;
      }
    } else {
      for (int k = 0; k < kAngulos; ++k) angulos[cuantos++] = k;
    }
    if (cuantos == 0) continue;
    q1.resize(static_cast<std::size_t>(t.puntos));
    q2.resize(q1.size());
    x.resize(q1.size());
    y.resize(q1.size());
    cargasDeTramo(h1, t, h, q1.data());
    cargasDeTramo(h2, t, h, q2.data());
    const Par A = par(o.A, o.A), B = par(o.B, o.B), C = par(o.C, o.C);
    Par anterior = t.anterior, previo = t.previo;
    for (int i = 0; i < t.puntos; ++i) {
      const Par u = par(q1[static_cast<std::size_t>(i)], q2[static_cast<std::size_t>(i)]) / A -
                    anterior * B - C * previo;
      previo = anterior;
      anterior = u;
      x[static_cast<std::size_t>(i)] = u[0];
      y[static_cast<std::size_t>(i)] = u[1];
    }
    for (int j = 0; j < cuantos; ++j) {
      const int k = angulos[j];
      D[k] = n.pico(x.data(), y.data(), t.puntos, e.c[k], e.s[k], D[k]);
    }
  }
}

// Up to kPeriodosLote periods of N points: each component integrated a
// block at a time, every lane doing the scalar recurrence's operations in
// its order, and each period's points summed up in stretches as they come
// (the box, whether all are finite, the state at the start); then each
// period's stretches gone over again where they may hold a higher peak.
// The loads are formed here, or taken from `formadas1` and `formadas2`.
// Point 0, at rest, raises no peak.
void lotePorTramos(const DatosEspectro& datos, const Acelerograma& h1, const Acelerograma& h2,
                   int N, const int* indices, int cuantos, const CargasFormadas* formadas1,
                   const CargasFormadas* formadas2, PeriodoRotD* tabla) {
  const Nucleos n = nucleos();
  const double h = pasoIntegracion(h1, N);
  const int largoTramo = std::max(kPuntosTramoMinimo, (N + kTramos - 1) / kTramos);
  Oscilador osc[kPeriodosLote];
  Par A[kPeriodosLote], B[kPeriodosLote], C[kPeriodosLote];
  Par anterior[kPeriodosLote], previo[kPeriodosLote], mayor[kPeriodosLote];
  // The box of the stretch under way. A point that is not finite leaves
  // every later one so (inf - inf, 0 * inf and NaN stay not numbers in the
  // recurrence), so the last state tells whether one was.
  Par bajo[kPeriodosLote], alto[kPeriodosLote];
  for (int v = 0; v < kPeriodosLote; ++v) {
    const int i = indices[std::min(v, cuantos - 1)];
    osc[v] = oscilador(datos.periodos[i], amortiguamientoDe(datos, i), h);
    A[v] = par(osc[v].A, osc[v].A);
    B[v] = par(osc[v].B, osc[v].B);
    C[v] = par(osc[v].C, osc[v].C);
    anterior[v] = previo[v] = mayor[v] = par(0.0, 0.0);
  }
  std::vector<std::vector<Tramo>> tramos(static_cast<std::size_t>(cuantos));
  auto cerrar = [&]() {
    for (int v = 0; v < cuantos; ++v) {
      if (tramos[v].empty()) continue;
      Tramo& t = tramos[v].back();
      t.xmin = bajo[v][0];
      t.ymin = bajo[v][1];
      t.xmax = alto[v][0];
      t.ymax = alto[v][1];
    }
  };
  CargasEnBloques cargas1(h1, N, h, formadas1), cargas2(h2, N, h, formadas2);
  double t = h1.intervalo.inicio;  // of the last point integrated
  int restantes = 0;               // points left to the stretches under way
  while (const CargasBloque* b1 = cargas1.siguiente()) {
    const CargasBloque* b2 = cargas2.siguiente();
    if (b1->desde == 1) {
      for (Par& p : previo) p = par(b1->uPrevio, b2->uPrevio);
    }
    const int m = b1->hasta - b1->desde;
    for (int i = 0; i < m;) {
      if (restantes == 0) {
        cerrar();
        for (int v = 0; v < cuantos; ++v) {
          Tramo nuevo;
          nuevo.desde = b1->desde + i;
          nuevo.t = t;
          nuevo.anterior = anterior[v];
          nuevo.previo = previo[v];
          tramos[v].push_back(nuevo);
          bajo[v] = par(HUGE_VAL, HUGE_VAL);
          alto[v] = par(-HUGE_VAL, -HUGE_VAL);
        }
        restantes = largoTramo;
      }
      const int enEste = std::min(m - i, restantes);
      const int hasta = i + enEste;
      for (; i < hasta; ++i) {
        const Par q = par(b1->q[i], b2->q[i]);
        for (int v = 0; v < kPeriodosLote; ++v) {
          const Par u = q / A[v] - anterior[v] * B[v] - C[v] * previo[v];
          const Par magnitud = magnitudDe(u);
          mayor[v] = magnitud > mayor[v] ? magnitud : mayor[v];
          bajo[v] = u < bajo[v] ? u : bajo[v];
          alto[v] = u > alto[v] ? u : alto[v];
          previo[v] = anterior[v];
          anterior[v] = u;
        }
        t = t + h;
      }
      for (int v = 0; v < cuantos; ++v) tramos[v].back().puntos += enEste;
      restantes -= enEste;
    }
  }
  cerrar();
  for (int v = 0; v < cuantos; ++v) {
    const bool finito = std::fabs(anterior[v][0]) < HUGE_VAL && std::fabs(anterior[v][1]) < HUGE_VAL;
    for (Tramo& t : tramos[v]) t.finito = finito;
    struct alignas(32) Picos {
      double D[kAngulos] = {};
    } picos;
    picosDeTramos(h1, h2, h, osc[v], tramos[v], n, picos.D);
    const double T = datos.periodos[indices[v]];
    PeriodoRotD& r = tabla[indices[v]];
    r.psa1 = psaDeSd(T, mayor[v][0]);
    r.psa2 = psaDeSd(T, mayor[v][1]);
    for (int k = 0; k < kAngulos; ++k) r.psa[k] = psaDeSd(T, picos.D[k]);
  }
}

// The histories of both components, as the plain method keeps them, and
// every angle at every point.
void periodoReferencia(double T, const DatosEspectro& datos, const Acelerograma& h1,
                       const Acelerograma& h2, RespuestaPeriodo& r1, RespuestaPeriodo& r2,
                       PeriodoRotD& r) {
  const int N = static_cast<int>(puntosIntegracion(T, datos.precision, h1));
  r1.reservar(N);
  r2.reservar(N);
  calcularRespuesta(T, datos, h1, r1);
  calcularRespuesta(T, datos, h2, r2);
  const Direcciones& e = direcciones();
  double D[kAngulos] = {};
  for (int i = 0; i < N; ++i) todosLosAngulos(e, r1.desplazamiento[i], r2.desplazamiento[i], D);
  r.psa1 = psaDeSd(T, pico(r1.desplazamiento.data(), N));
  r.psa2 = psaDeSd(T, pico(r2.desplazamiento.data(), N));
  for (int k = 0; k < kAngulos; ++k) r.psa[k] = psaDeSd(T, D[k]);
}

// A rigid oscillator moves with the ground: the pair's own samples, turned.
PeriodoRotD periodoCero(const Acelerograma& h1, const Acelerograma& h2) {
  PeriodoRotD r;
  double D[kAngulos] = {};
  const Direcciones& e = direcciones();
  for (int i = 0; i < h1.numPuntos; ++i) todosLosAngulos(e, h1.muestras[i], h2.muestras[i], D);
  r.psa1 = aceleracionTerreno(h1).ag_max;
  r.psa2 = aceleracionTerreno(h2).ag_max;
  for (int k = 0; k < kAngulos; ++k) r.psa[k] = D[k] / kGravedad;
  return r;
}

}  // namespace

double cosenoDe(int k) { return direcciones().c[k]; }
double senoDe(int k) { return direcciones().s[k]; }

void calcularRotD(const DatosEspectro& datos, const Acelerograma& h1, const Acelerograma& h2,
                  MotorRotD motor, int hilos, PeriodoRotD* tabla) {
  const int n = std::max(datos.numPeriodos, 0);
  if (motor == MotorRotD::kReferencia) {
    RespuestaPeriodo r1, r2;
    for (int i = 0; i < n; ++i) {
      const double T = datos.periodos[i];
      tabla[i] = T == 0.0 ? periodoCero(h1, h2) : PeriodoRotD();
      if (T != 0.0) periodoReferencia(T, datos, h1, h2, r1, r2, tabla[i]);
    }
    return;
  }
  for (int i = 0; i < n; ++i) {
    if (datos.periodos[i] == 0.0) tabla[i] = periodoCero(h1, h2);
  }
  // A lote of periods a task, the longest first, so that no thread is left
  // with one at the end. A group of several forms its loads once, in a task
  // of its own taken before those that read them.
  struct Tarea {
    int N;
    std::vector<int> indices;
    const CargasFormadas *formadas1, *formadas2;
  };
  std::vector<Tarea> tareas;
  std::vector<std::unique_ptr<CargasFormadas>> formadas;
  std::vector<int> deFormadas;  // the N of each, in pairs: component 1, then 2
  double trabajo = 0.0, enMemoria = 0.0;
  for (const GrupoDePeriodos& g : gruposPorPuntos(datos, h1)) {
    const CargasFormadas *f1 = nullptr, *f2 = nullptr;
    if (g.indices.size() > static_cast<std::size_t>(kPeriodosLote) &&
        enMemoria + 2.0 * g.N <= kMaxCargasFormadas) {
      for (int k = 0; k < 2; ++k) {
        formadas.push_back(std::make_unique<CargasFormadas>(g.N));
        deFormadas.push_back(g.N);
      }
      f1 = formadas[formadas.size() - 2].get();
      f2 = formadas.back().get();
      enMemoria += 2.0 * g.N;
    }
    for (std::size_t k = 0; k < g.indices.size(); k += kPeriodosLote) {
      const std::size_t fin = std::min(g.indices.size(), k + kPeriodosLote);
      tareas.push_back({g.N, std::vector<int>(g.indices.begin() + k, g.indices.begin() + fin), f1, f2});
    }
    trabajo += static_cast<double>(g.N) * g.indices.size();
  }
  std::stable_sort(tareas.begin(), tareas.end(), [](const Tarea& a, const Tarea& b) { return a.N > b.N; });
  const int formadores = static_cast<int>(formadas.size());
  // Each point weighs some three times a point of one component.
  enParalelo(formadores + static_cast<int>(tareas.size()), hilosPara(3.0 * trabajo, hilos),
             [&](int t) {
               if (t < formadores) {
                 const int N = deFormadas[static_cast<std::size_t>(t)];
                 const Acelerograma& h = t % 2 == 0 ? h1 : h2;
                 return formarCargas(h, N, pasoIntegracion(h, N), *formadas[static_cast<std::size_t>(t)]);
               }
               const Tarea& tarea = tareas[static_cast<std::size_t>(t - formadores)];
               lotePorTramos(datos, h1, h2, tarea.N, tarea.indices.data(),
                            static_cast<int>(tarea.indices.size()), tarea.formadas1,
                            tarea.formadas2, tabla);
             });
}
