/*
 * Finds when, and in which direction, each oscillator of a match peaks, and where wavelets go to
 * move those peaks. picosDe() reads a single component's peaks from its spectrum; for a pair it
 * computes RotD first, then the spectrum of the pair turned to the chosen angle. lugaresDe() makes
 * wavelet times and weights of the peaks. otrosPicos() looks for further peaks above a threshold,
 * integrating oscillators in groups and picking maxima from the stored displacements. Throughout,
 * e1 and e2 hold the peak's sign as well as its direction.
 */
#include "ajuste/picos.h"

#include <algorithm>
#include <cmath>

#include "calculo/constantes.h"
#include "calculo/medidas_rotd.h"
#include "calculo/motor.h"
#include "calculo/ordenadas.h"
#include "calculo/paralelo.h"
#include "calculo/rotd.h"
#include "calculo/tramo.h"
#include "dominio/registros.h"

// The longest component sets the length; a shorter one counts as zero past its end.
int Componentes::muestras() const {
  std::size_t n = 0;
  for (const std::vector<double>& c : cm) n = std::max(n, c.size());
  return static_cast<int>(n);
}

namespace {

DatosEspectro datosDe(const std::vector<double>& periodos, const PedidoPicos& p) {
  DatosEspectro d;
  d.amortiguamiento = p.amortiguamiento;
  d.periodos = periodos;
  d.numPeriodos = static_cast<int>(periodos.size());
  d.precision = p.precision;
  return d;
}

std::vector<PicoAjuste> picosDeUno(const Componentes& c, const PedidoPicos& p) {
  const Acelerograma r = acelerogramaEnCm(c.cm[0], c.dt, static_cast<std::size_t>(c.muestras()));
  const DatosEspectro d = datosDe(p.periodos, p);
  std::vector<OrdenadasEspectro> tabla(p.periodos.size());
  calcularEspectro(d, r, aceleracionTerreno(r).ag_max, Motor::kAutomatico, tabla.data(), p.hilos,
                   true);
  std::vector<PicoAjuste> picos(p.periodos.size());
  for (std::size_t i = 0; i < picos.size(); ++i) {
    // With one component the measure is the peak itself, so both fields agree; the sign alone
    // gives the direction.
    picos[i].valor = picos[i].pico = tabla[i].Psa;
    picos[i].tiempo = tabla[i].tSd;
    picos[i].e1 = tabla[i].signoSd;
  }
  return picos;
}

// The angle of the lower of RotD50's two middle values. RotD50 moves as
// those two do, while no other angle's peak passes them: the peak along
// that angle is what its wavelets move, where RotD100's would take the
// pair toward its own direction and RotD50 would follow it only in part.
int anguloRotD50(const PeriodoRotD& periodo) {
  int orden[kAngulos];
  for (int k = 0; k < kAngulos; ++k) orden[k] = k;
  // Ties go to the lower angle, which makes the order total and the choice repeatable. With four
  // angles of psa 3, 1, 2, 5 the element at position 4/2 - 1 = 1 is angle 2, whose psa is 2.
  std::nth_element(orden, orden + (kAngulos / 2 - 1), orden + kAngulos, [&](int a, int b) {
    return periodo.psa[a] < periodo.psa[b] || (periodo.psa[a] == periodo.psa[b] && a < b);
  });
  return orden[kAngulos / 2 - 1];
}

// The pair's RotD100 is the peak of the pair turned to its angle: the
// time and sign of that peak are those of the component along it; RotD50's
// likewise at its angle.
std::vector<PicoAjuste> picosDelPar(const Componentes& c, const PedidoPicos& p) {
  const std::size_t n = static_cast<std::size_t>(c.muestras());
  const Acelerograma h1 = acelerogramaEnCm(c.cm[0], c.dt, n),
                     h2 = acelerogramaEnCm(c.cm[1], c.dt, n);
  const DatosEspectro d = datosDe(p.periodos, p);
  std::vector<PeriodoRotD> rotd(p.periodos.size());
  calcularRotD(d, h1, h2, MotorRotD::kPorTramos, p.hilos, rotd.data());
  std::vector<PicoAjuste> picos(p.periodos.size());
  // Each task writes only picos[k], so the threads need no lock, and the spectrum inside runs on
  // one thread because the periods are already shared out.
  enParalelo(static_cast<int>(picos.size()), p.hilos, [&](int i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const bool rotd50 = p.medida == Medida::kRotD50;
    const int angulo = rotd50 ? anguloRotD50(rotd[k]) : anguloRotD100(rotd[k]);
    const double cs = cosenoDe(angulo), sn = senoDe(angulo);
    std::vector<double> girado(n, 0.0);
    for (std::size_t j = 0; j < girado.size(); ++j) {
      const double a1 = j < c.cm[0].size() ? c.cm[0][j] : 0.0;
      const double a2 = j < c.cm[1].size() ? c.cm[1][j] : 0.0;
      girado[j] = a1 * cs + a2 * sn;
    }
    const Acelerograma r = acelerogramaEnCm(girado, c.dt, n);
    const DatosEspectro uno = datosDe({p.periodos[k]}, p);
    OrdenadasEspectro o;
    calcularEspectro(uno, r, 0.0, Motor::kAutomatico, &o, 1, true);
    PicoAjuste& pk = picos[k];
    // For RotD50 valor is the percentile over the angles and pico the ordinate at the one angle
    // turned to, so the two can differ; aUnAngulo tells otrosDe() to keep to that angle.
    pk.valor = percentilRotD(rotd[k], rotd50 ? 50.0 : 100.0);
    pk.pico = rotd[k].psa[angulo];
    pk.aUnAngulo = rotd50;
    pk.tiempo = o.tSd;
    // The direction times the sign of the displacement: the response projected on (e1, e2) is
    // positive at the peak. With cs = 0.6, sn = 0.8 and a negative peak it is (-0.6, -0.8).
    pk.e1 = o.signoSd * cs;
    pk.e2 = o.signoSd * sn;
  });
  return picos;
}

}  // namespace

std::vector<PicoAjuste> picosDe(const Componentes& c, const PedidoPicos& p) {
  return p.medida == Medida::kPsa ? picosDeUno(c, p) : picosDelPar(c, p);
}

// Wavelet j goes at the time of peak j in both components, weighted by its direction, so that its
// effect along that direction adds up to e1^2 + e2^2 = 1 times its amplitude for a pair. `cuantos`
// may not exceed the number of peaks.
std::vector<Lugar> lugaresDe(const std::vector<PicoAjuste>& picos, std::size_t cuantos) {
  std::vector<Lugar> lugares(cuantos);
  for (std::size_t j = 0; j < cuantos; ++j) {
    lugares[j].tiempo[0] = lugares[j].tiempo[1] = picos[j].tiempo;
    lugares[j].peso[0] = picos[j].e1;
    lugares[j].peso[1] = picos[j].e2;
  }
  return lugares;
}

namespace {

constexpr std::size_t kJuntos = 4;

// u at the samples of the oscillators of `b` (up to kJuntos of them), from
// rest, under each component: u[r][k] of search r, component k.
void respuestasJuntas(const Componentes& c, double xi, const BusquedaDeOtros* b,
                      std::size_t cuantos, std::vector<double> (&u)[kJuntos][2]) {
  const int n = c.muestras();
  std::vector<Tramo> tramos;
  for (std::size_t r = 0; r < kJuntos; ++r) {
    // The last one again where there are fewer: the loop stays one of four.
    const double w = kDosPi / b[std::min(r, cuantos - 1)].T;
    tramos.emplace_back(w * w, 2.0 * xi * w, c.dt);
  }
  for (std::size_t k = 0; k < c.cm.size(); ++k) {
    // Sample 0 keeps this zero, the state of rest; the loop below writes from sample 1 on.
    for (std::size_t r = 0; r < cuantos; ++r) u[r][k].assign(static_cast<std::size_t>(n), 0.0);
    // Somewhere for the repeated oscillators to write: with three searches, the fourth lane runs
    // the third's oscillator again and its result is dropped.
    std::vector<double> descarte(kJuntos > cuantos ? static_cast<std::size_t>(n) : 0);
    double* destino[kJuntos];
    for (std::size_t r = 0; r < kJuntos; ++r)
      destino[r] = r < cuantos ? u[r][k].data() : descarte.data();
    Estado x[kJuntos];
    const std::vector<double>& a = c.cm[k];
    for (int s = 0; s + 1 < n; ++s) {
      // From cm/s^2 to m/s^2, so u comes out in metres, as the limit in otrosDe() expects.
      const double p0 = s < static_cast<int>(a.size()) ? a[s] / kCmPorM : 0.0;
      const double p1 = s + 1 < static_cast<int>(a.size()) ? a[s + 1] / kCmPorM : 0.0;
      const double q = (p1 - p0) / c.dt;
      for (std::size_t r = 0; r < kJuntos; ++r) {
        x[r] = tramos[r].pasoCompleto(x[r], p0, q);
        destino[r][s + 1] = x[r].u;
      }
    }
  }
}

// The local maxima of one search's displacement above its threshold, highest first, at most
// `cuantos` of them and no two closer than a quarter period.
std::vector<PicoAjuste> otrosDe(const Componentes& c, const BusquedaDeOtros& b,
                                const std::vector<double> (&u)[2], int cuantos) {
  const double T = b.T, w = kDosPi / T;
  const int n = c.muestras();
  const std::size_t nc = c.cm.size();
  auto proyeccion = [&](int s) {
    const std::size_t j = static_cast<std::size_t>(s);
    return u[0][j] * b.e1 + (nc > 1 ? u[1][j] * b.e2 : 0.0);
  };
  // At a fixed angle only the projection counts; otherwise the length of the displacement vector,
  // whose direction is free to differ from one peak to another.
  auto cuadrado = [&](int s) {
    if (b.aUnAngulo) return proyeccion(s) * proyeccion(s);
    double m2 = 0.0;
    for (std::size_t k = 0; k < nc; ++k)
      m2 += u[k][static_cast<std::size_t>(s)] * u[k][static_cast<std::size_t>(s)];
    return m2;
  };
  auto magnitud = [&](int s) { return std::sqrt(cuadrado(s)); };
  // The threshold in g as a displacement, u = Psa g / w^2: for 0.5 g at T = 1 s, about 0.5 x 9.81
  // / 39.5 = 0.124 m.
  const double limite = b.umbral * kGravedad / (w * w);
  // Below this square the magnitude is surely below the limit: most
  // samples are, and are passed over without a square root.
  const double bajo = limite * limite * (1.0 - 1e-12);
  std::vector<PicoAjuste> todos;
  for (int s = 1; s + 1 < n; ++s) {
    if (!(cuadrado(s) > bajo)) continue;
    const double m = magnitud(s);
    // Not below the sample before and strictly above the one after: a flat top such as 1, 2, 2, 1
    // gives one peak, at its last sample.
    if (!(m > limite) || m < magnitud(s - 1) || !(m > magnitud(s + 1))) continue;
    const double t = static_cast<double>(s) * c.dt;
    // Too near the peak already known to be another: at T = 0.4 s, anything within 0.1 s of it is
    // left out.
    if (std::fabs(t - b.tPico) < T / 4.0) continue;
    PicoAjuste p;
    p.valor = p.pico = m * w * w / kGravedad;
    p.tiempo = t;
    if (b.aUnAngulo) {
      const double signo = proyeccion(s) < 0.0 ? -1.0 : 1.0;
      p.e1 = signo * b.e1;
      p.e2 = signo * b.e2;
      p.aUnAngulo = true;
    } else {
      // The unit vector of the displacement, sign included: u = (3, 4) has m = 5 and gives (0.6,
      // 0.8).
      p.e1 = u[0][static_cast<std::size_t>(s)] / m;
      p.e2 = nc > 1 ? u[1][static_cast<std::size_t>(s)] / m : 0.0;
    }
    todos.push_back(p);
  }
  // Highest first, so that of two close peaks the loop below keeps the higher. At T = 0.4 s, peaks
  // of 0.9, 0.8 and 0.7 g at 1.00, 1.05 and 1.20 s leave the first and the third.
  std::sort(todos.begin(), todos.end(),
            [](const PicoAjuste& a, const PicoAjuste& b) { return a.pico > b.pico; });
  std::vector<PicoAjuste> elegidos;
  for (const PicoAjuste& p : todos) {
    bool lejos = true;
    for (const PicoAjuste& e : elegidos) lejos = lejos && std::fabs(p.tiempo - e.tiempo) >= T / 4.0;
    if (lejos) elegidos.push_back(p);
    if (static_cast<int>(elegidos.size()) == cuantos) break;
  }
  return elegidos;
}

}  // namespace

std::vector<std::vector<PicoAjuste>> otrosPicos(const Componentes& c,
                                                const std::vector<BusquedaDeOtros>& b, double xi,
                                                int cuantos) {
  std::vector<std::vector<PicoAjuste>> otros;
  // Reused from group to group: respuestasJuntas() resets what it fills, and otrosDe() has to read
  // it before the next group overwrites it.
  std::vector<double> u[kJuntos][2];
  // Ten searches go as 4, 4 and 2. Results are appended in the order of `b`, so otros[i] answers
  // b[i], empty where nothing passes the threshold.
  for (std::size_t desde = 0; desde < b.size(); desde += kJuntos) {
    const std::size_t juntos = std::min(kJuntos, b.size() - desde);
    respuestasJuntas(c, xi, &b[desde], juntos, u);
    for (std::size_t r = 0; r < juntos; ++r)
      otros.push_back(otrosDe(c, b[desde + r], u[r], cuantos));
  }
  return otros;
}
