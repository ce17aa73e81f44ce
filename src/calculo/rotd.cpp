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

void angulosAVX2(const double* c, const double* s, double x, double y, double* D, int desde,
                 int hasta);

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
// another: the plain way, which the reference engine keeps.
void todosLosAngulos(const Direcciones& e, double x, double y, double* D) {
  for (int k = 0; k < kAngulos; ++k) {
    const double p = std::fabs(x * e.c[k] + y * e.s[k]);
    if (p > D[k]) D[k] = p;
  }
}

// The same for the angles desde..hasta-1, multiples of kAnchoAngulos, a
// vector at a time: with AVX2 four, otherwise two.
using NucleoDeAngulos = void (*)(const double* c, const double* s, double x, double y, double* D,
                                 int desde, int hasta);
constexpr int kAnchoAngulos = 4;
static_assert(kAngulos % kAnchoAngulos == 0, "the angles fill whole vectors");

void angulosSSE2(const double* c, const double* s, double x, double y, double* D, int desde,
                 int hasta) {
  NucleoAngulos<2>::evaluar(c, s, x, y, D, desde, hasta);
}

NucleoDeAngulos nucleoDeAngulos() {
  return motorDisponible(Motor::kAVX2) ? angulosAVX2 : angulosSSE2;
}

// A step of the motion between two points, and where its normal points:
// the pointer q at which the projection of the step on the turning unit
// vector e_q changes from not negative to negative, e_q.d >= 0 > e_(q+1).d
// as computed, on the whole circle. That is the angle of the step's normal
// to within a degree where the dot products round.
struct Paso {
  double dx = 0.0, dy = 0.0;
  double mayor = 0.0;       // max(|dx|, |dy|)
  int q = 0;                // the pointer, when `ubicado`
  double p0 = 0.0, p1 = 0.0;  // e_q.d and e_(q+1).d as computed
  bool ubicado = false;     // long enough for its direction to count
};

// Beyond this many degrees from where it was looked for first, the pointer
// is found from the step's angle rather than by walking there.
constexpr int kPasosDeCamino = 3;

// The angle of (x, y) in degrees, 0 to 360, to within a thousandth of a
// degree: where a walk of the pointer starts, which then ends where the
// computed dot products say, exactly. Cheaper than atan2 by far.
double gradosAproximados(double y, double x) {
  const double ax = std::fabs(x), ay = std::fabs(y);
  const double mayor = std::max(ax, ay), menor = std::min(ax, ay);
  if (!(mayor > 0.0) || !(mayor < HUGE_VAL)) return 0.0;
  const double a = menor / mayor, s = a * a;
  // atan(a) on [0, 1], within 1e-5 rad.
  double r = ((-0.0464964749 * s + 0.15931422) * s - 0.327622764) * s * a + a;
  if (ay > ax) r = 1.5707963267948966 - r;
  if (x < 0.0) r = 3.141592653589793 - r;
  double grados = r * (180.0 / 3.141592653589793);
  if (y < 0.0) grados = 360.0 - grados;
  return grados >= 360.0 ? 0.0 : grados;
}

// The pointer of step (dx, dy), walked from `desde`, the step before's,
// with its projections on the two directions around it: the motion turns
// little from one step to the next at long periods; at short
// ones, tens of degrees, and the walk starts from the step's own angle.
// Either way the walk ends where the computed dot products say.
inline int ubicar(const Direcciones& e, double dx, double dy, int desde, double& p0, double& p1) {
  auto proyeccion = [&](int q) { return e.c[q] * dx + e.s[q] * dy; };
  int q = desde;
  p0 = proyeccion(q);
  p1 = proyeccion(q + 1);
  int n = 0;
  for (; n < kPasosDeCamino && !(p1 < 0.0); ++n) {
    q = q + 1 == 2 * kAngulos ? 0 : q + 1;
    p0 = p1;
    p1 = proyeccion(q + 1);
  }
  for (; n < kPasosDeCamino && !(p0 >= 0.0); ++n) {
    q = q == 0 ? 2 * kAngulos - 1 : q - 1;
    p1 = p0;
    p0 = proyeccion(q);
  }
  if (n < kPasosDeCamino) return q;
  // The normal (-dy, dx) is at the step's angle plus 90 degrees.
  q = static_cast<int>(gradosAproximados(dx, -dy)) % (2 * kAngulos);
  p0 = proyeccion(q);
  p1 = proyeccion(q + 1);
  for (n = 0; n < 2 * kAngulos && !(p1 < 0.0); ++n) {
    q = q + 1 == 2 * kAngulos ? 0 : q + 1;
    p0 = p1;
    p1 = proyeccion(q + 1);
  }
  for (n = 0; n < 2 * kAngulos && !(p0 >= 0.0); ++n) {
    q = q == 0 ? 2 * kAngulos - 1 : q - 1;
    p1 = p0;
    p0 = proyeccion(q);
  }
  return q;
}

// Why the peaks over the points weighed are the peaks over all, bit for
// bit. Let R be the largest |x| + |y| so far (the newest point included).
// A projection is computed with an error under 3.4e-16 R. A point i is left
// out for angle k only where, in exact arithmetic, a neighbour's projection
// exceeds its own by more than kMargen R toward larger values, and another
// neighbour's falls below it by more than that toward smaller ones (the
// steps before and after it both rise, or both fall, through it). Following
// larger neighbours from a point left out ends at a point weighed (a local
// extreme, or an end), larger by more than kMargen R, which is more than
// the rounding of both: so the rounded peak of |projection| over the points
// weighed is the rounded peak over all. The projections of a step on e_k
// (exact, from the computed one within kRedondeo |dx| + |dy|) rise or fall
// by more than kMargen R at every k but the two around its normal as long
// as the step is longer than kPasoMinimo R (sin 1 degree times it is more
// than the margin); a shorter step, and the points at either end of the
// record, take every angle.
constexpr double kPasoMinimo = 1e-12;
constexpr double kMargen = 5e-15;
constexpr double kRedondeo = 1e-15;
// For the test of most points: a bound of kMargen R plus kRedondeo times
// |dx| + |dy| (at most 2R), and a difference of the projections on two
// directions a degree apart (at most 0.0175 |d|) that makes the step longer
// than kPasoMinimo R.
constexpr double kCota = kMargen + 2 * kRedondeo;
constexpr double kLargo = 1.8e-14;

// The peaks of every angle over the points of one period, fed in order:
// each point is weighed once the next is known. Where the motion goes on
// turning within one degree of normals, a point is weighed at most at the
// two angles around them, and only where its steps' projections there are
// within the margin of zero; where it turns through degrees, at those
// degrees and the two at the ends.
class Arcos {
 public:
  // D: 180 peaks, aligned to 32 bytes.
  Arcos(double* D, NucleoDeAngulos nucleo) : e_(direcciones()), D_(D), nucleo_(nucleo) {}

  // The points puntos[0..n-1], x and y in turn, after those fed before.
  // The state is held in plain locals meanwhile: kept in the object, or in
  // a struct passed around, it went through memory at every point and cost
  // as much as all the rest.
  void bloque(const double* puntos, int n) {
    double x1 = x1_, y1 = y1_, R = R_;
    double dxA = antes_.dx, dyA = antes_.dy, mayorA = antes_.mayor;
    double p0A = antes_.p0, p1A = antes_.p1;
    int qA = antes_.q;
    bool ubicadoA = antes_.ubicado;
    int giroA = giro_;
    long cuenta = n_;
    for (int i = 0; i < n; ++i) {
      const double x = puntos[2 * i], y = puntos[2 * i + 1];
      R = std::max(R, std::fabs(x) + std::fabs(y));
      if (cuenta >= 2) {
        // Point (x1, y1), between the step A to it and the step to (x, y).
        const double dx = x - x1, dy = y - y1;
        // Most points: the new step's normal in the same degree as A's, both
        // clear of its two ends by the margin and long enough. The point is
        // then a local extreme at no whole degree, and nothing is weighed.
        const double cota = kCota * R, largo = kLargo * R;
        const double p0q = e_.c[qA] * dx + e_.s[qA] * dy;
        const double p1q = e_.c[qA + 1] * dx + e_.s[qA + 1] * dy;
        if (cuenta > 2 && R < HUGE_VAL && p0q > cota && p1q < -cota && p0q - p1q >= largo &&
            p0A > cota && p1A < -cota && p0A - p1A >= largo) {
          dxA = dx;
          dyA = dy;
          mayorA = std::max(std::fabs(dx), std::fabs(dy));
          p0A = p0q;
          p1A = p1q;
          giroA = 0;
          x1 = x;
          y1 = y;
          ++cuenta;
          continue;
        }
        const double mayor = std::max(std::fabs(dx), std::fabs(dy));
        const double umbral = kPasoMinimo * R;
        const bool ubicado = mayor >= umbral && R < HUGE_VAL;
        int q = qA;
        double p0 = 0.0, p1 = 0.0;
        // The motion turns at a nearly steady rate: the walk starts where
        // the last turn would take it.
        if (ubicado) q = ubicar(e_, dx, dy, envolver(qA + giroA), p0, p1);
        // The first step, from rest, has no pointer: point 1 takes every angle.
        if (cuenta == 2 || !ubicado || !ubicadoA || !(mayorA >= umbral)) {
          todos(x1, y1);
        } else {
          const int giro = diferencia(q, qA);
          giroA = giro;
          if (giro == 0) {
            // Only the two directions around the normals, and only where a
            // projection there is within the margin of zero.
            const double margen = kMargen * R;
            const double m = margen + kRedondeo * (std::fabs(dx) + std::fabs(dy));
            const double mA = margen + kRedondeo * (std::fabs(dxA) + std::fabs(dyA));
            if (p0 <= m || p0A <= mA) uno(x1, y1, q);
            if (p1 >= -m || p1A >= -mA) uno(x1, y1, q + 1 == 2 * kAngulos ? 0 : q + 1);
          } else if (std::abs(giro) + 2 >= kAngulos) {
            todos(x1, y1);
          } else {
            arco(x1, y1, giro > 0 ? qA : q, std::abs(giro) + 2);
          }
        }
        dxA = dx;
        dyA = dy;
        mayorA = mayor;
        qA = q;
        p0A = p0;
        p1A = p1;
        ubicadoA = ubicado;
      }
      x1 = x;
      y1 = y;
      ++cuenta;
    }
    x1_ = x1;
    y1_ = y1;
    R_ = R;
    antes_ = {dxA, dyA, mayorA, qA, p0A, p1A, ubicadoA};
    giro_ = giroA;
    n_ = cuenta;
  }
  // The last point, which ends no step: every angle.
  void terminar() {
    if (n_ > 0) todos(x1_, y1_);
  }

 private:
  static int envolver(int q) { return q < 0 ? q + 2 * kAngulos : q >= 2 * kAngulos ? q - 2 * kAngulos : q; }
  // From pointer b to pointer a the short way round, in (-180, 180].
  static int diferencia(int a, int b) {
    int d = a - b;
    if (d > kAngulos) d -= 2 * kAngulos;
    if (d <= -kAngulos) d += 2 * kAngulos;
    return d;
  }

  void todos(double x, double y) { nucleo_(e_.c, e_.s, x, y, D_, 0, kAngulos); }

  // The angles from q (on the whole circle) on, `cuantos` of them, in whole
  // vectors: a few more than asked weigh nothing wrong.
  void arco(double x, double y, int q, int cuantos) {
    const int desde = q >= kAngulos ? q - kAngulos : q;
    const int hasta = desde + cuantos;
    auto bloques = [&](int a, int b) {
      nucleo_(e_.c, e_.s, x, y, D_, a - a % kAnchoAngulos,
              (b + kAnchoAngulos - 1) / kAnchoAngulos * kAnchoAngulos);
    };
    if (hasta <= kAngulos) return bloques(desde, hasta);
    bloques(desde, kAngulos);
    bloques(0, hasta - kAngulos);
  }

  void uno(double x, double y, int q) {
    const int k = q >= kAngulos ? q - kAngulos : q;
    const double p = std::fabs(x * e_.c[k] + y * e_.s[k]);
    if (p > D_[k]) D_[k] = p;
  }

  const Direcciones& e_;
  double* D_;
  NucleoDeAngulos nucleo_;
  double x1_ = 0.0, y1_ = 0.0;  // the last point fed
  Paso antes_;                  // the step to it
  int giro_ = 0;                // degrees the pointer turned at the last point
  double R_ = 0.0;
  long n_ = 0;                  // points fed
};

typedef double Par __attribute__((vector_size(16)));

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

// Up to kPeriodosLote periods of N points: each component integrated a
// block at a time, every lane doing the scalar recurrence's operations in
// its order, and then each period's points weighed by its arcs. The loads
// are formed here, or taken from `formadas1` and `formadas2` when given.
void lotePorArcos(const DatosEspectro& datos, const Acelerograma& h1, const Acelerograma& h2,
                  int N, const int* indices, int cuantos, const CargasFormadas* formadas1,
                  const CargasFormadas* formadas2, PeriodoRotD* tabla) {
  const double h = pasoIntegracion(h1, N);
  Par A[kPeriodosLote], B[kPeriodosLote], C[kPeriodosLote];
  Par anterior[kPeriodosLote], previo[kPeriodosLote], mayor[kPeriodosLote];
  for (int v = 0; v < kPeriodosLote; ++v) {
    const Oscilador o =
        oscilador(datos.periodos[indices[std::min(v, cuantos - 1)]], datos.amortiguamiento, h);
    A[v] = par(o.A, o.A);
    B[v] = par(o.B, o.B);
    C[v] = par(o.C, o.C);
    anterior[v] = previo[v] = mayor[v] = par(0.0, 0.0);
  }
  struct alignas(32) Picos {
    double D[kAngulos] = {};
  };
  std::vector<Picos> picos(kPeriodosLote);
  std::vector<Arcos> arcos;
  const NucleoDeAngulos nucleo = nucleoDeAngulos();
  for (int v = 0; v < kPeriodosLote; ++v) arcos.emplace_back(picos[v].D, nucleo);
  const double reposo[2] = {0.0, 0.0};
  for (Arcos& a : arcos) a.bloque(reposo, 1);
  std::vector<double> puntos(static_cast<std::size_t>(2 * kPeriodosLote * kPuntosBloque));
  CargasEnBloques cargas1(h1, N, h, formadas1), cargas2(h2, N, h, formadas2);
  while (const CargasBloque* b1 = cargas1.siguiente()) {
    const CargasBloque* b2 = cargas2.siguiente();
    if (b1->desde == 1) {
      for (Par& p : previo) p = par(b1->uPrevio, b2->uPrevio);
    }
    const int n = b1->hasta - b1->desde;
    for (int i = 0; i < n; ++i) {
      const Par q = par(b1->q[i], b2->q[i]);
      for (int v = 0; v < kPeriodosLote; ++v) {
        const Par u = q / A[v] - anterior[v] * B[v] - C[v] * previo[v];
        previo[v] = anterior[v];
        anterior[v] = u;
        const Par magnitud = u < par(0.0, 0.0) ? -u : u;
        mayor[v] = magnitud > mayor[v] ? magnitud : mayor[v];
        double* p = &puntos[static_cast<std::size_t>((v * kPuntosBloque + i) * 2)];
        p[0] = u[0];
        p[1] = u[1];
      }
    }
    for (int v = 0; v < cuantos; ++v) {
      arcos[v].bloque(&puntos[static_cast<std::size_t>(v * kPuntosBloque * 2)], n);
    }
  }
  for (int v = 0; v < cuantos; ++v) {
    arcos[v].terminar();
    const double T = datos.periodos[indices[v]];
    PeriodoRotD& r = tabla[indices[v]];
    r.psa1 = psaDeSd(T, mayor[v][0]);
    r.psa2 = psaDeSd(T, mayor[v][1]);
    for (int k = 0; k < kAngulos; ++k) r.psa[k] = psaDeSd(T, picos[v].D[k]);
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
               lotePorArcos(datos, h1, h2, tarea.N, tarea.indices.data(),
                            static_cast<int>(tarea.indices.size()), tarea.formadas1,
                            tarea.formadas2, tabla);
             });
}
