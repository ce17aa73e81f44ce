#include "ajuste/ajuste.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ajuste/bandas.h"
#include "ajuste/jacobiano.h"
#include "ajuste/ondicula.h"
#include "ajuste/sistema.h"
#include "calculo/interrupcion.h"
#include "calculo/paralelo.h"
#include "dominio/registros.h"
#include "medidas/energia.h"

namespace {

constexpr double kPasoRelativo = 0.4;
// What the iterations aim at over the grid, within which the spectrum
// between its periods stays well inside what a match is held to (7 %
// kept every record of the tests within 8.8 % between the grid's periods;
// aiming at 5 % took El Centro, Big Tujunga and Loma Prieta one and a half
// to three and a half times the iterations, and each kept less of its
// seed).
constexpr double kToleranciaMaxima = 0.07;
constexpr double kToleranciaMedia = 0.017;
// Peaks within this of the target are held where they are rather than
// moved onto it: the last iterations went mostly to such misfits, each
// a little of every period's wavelet, and took the record's likeness to its
// seed with them (El Centro: thirteen iterations and 0.88 with its seed,
// where holding them takes nine and keeps 0.92). The mean aim above is
// what that leaves room for, within the 2 % a match is held to.
constexpr double kHolgura = 0.015;
// Iterations that bring no better match before the search gives up; a
// sum of squared misfits lowered, over all of them, by less than this part
// of it is none: a match that has stalled a little above its aim (El
// Centro, 5.3 % at the iterations' precision) otherwise crept on to the
// last iteration for a hundredth of a percent.
constexpr int kIteracionesSinMejora = 5;
constexpr double kMejoraMinima = 0.05;
// The damping of the least squares, relative to each wavelet's own
// effect: where it starts, the least it comes down to, and the steps
// tried at most in one iteration. It starts high, so that the first steps,
// taken where the linear system is least true, stay short: starting at
// 1e-2, Big Tujunga ended correlated 0.78 with its seed instead of 0.85.
constexpr double kTikhonov = 1.0;
constexpr double kTikhonovMinimo = 1e-3;
constexpr int kIntentos = 4;
// The other peaks of a period considered when its peak comes down.
constexpr int kOtrosPicos = 3;
// The taper of the narrow wavelets, in Al Atik and Abrahamson's, and the
// misfit below which they take over.
constexpr double kCiclosEstrechas = 2.0;
constexpr double kCambioAEstrechas = 0.15;
// The fewest samples a cycle of a wavelet of its own: sampled more
// coarsely it is noise at the Nyquist frequency, and the least squares
// spent iterations trading it against its neighbours (Big Tujunga at 0.02
// s from 0.05 s, two and a half samples a cycle: fourteen iterations
// instead of six). The peaks of those periods are moved by the others' wavelets.
constexpr double kMuestrasPorCicloMinimas = 3.0;
// The engine's precision while the misfit is above that.
constexpr double kPrecisionBurda = 4.0;
// The steps a period of the shortest of the grid takes near the target: at
// forty, the engine is within 0.25 % of the exact peaks, a fiftieth of the
// tolerance the iterations aim at.
constexpr double kPasosPorPeriodo = 40.0;

std::vector<double> valores(const std::vector<PicoAjuste>& picos) {
  std::vector<double> v;
  for (const PicoAjuste& p : picos) v.push_back(p.valor);
  return v;
}

double factorDeMinimosCuadrados(const std::vector<double>& espectro,
                                const std::vector<double>& objetivo) {
  double suma = 0.0;
  for (std::size_t i = 0; i < espectro.size(); ++i) suma += std::log(objetivo[i] / espectro[i]);
  return std::exp(suma / static_cast<double>(espectro.size()));
}

// From 5 to 95 % of the seed's Arias intensity (a pair's, summed).
Intervalo movimientoFuerte(const Componentes& c) {
  const int n = c.muestras();
  std::vector<double> a2(static_cast<std::size_t>(n), 0.0);
  for (const std::vector<double>& a : c.cm)
    for (std::size_t k = 0; k < a.size(); ++k) a2[k] += a[k] * a[k];
  // The samples' magnitude: Husid's curve of the pair is that of sqrt(a1^2 + a2^2).
  std::vector<double> magnitud(a2.size());
  for (std::size_t k = 0; k < a2.size(); ++k) magnitud[k] = std::sqrt(a2[k]);
  const std::vector<double> husid = integralDelCuadrado(magnitud.data(), n, c.dt);
  Intervalo i;
  i.inicio = tiempoDeFraccion(magnitud.data(), n, c.dt, husid, 0.05);
  i.fin = tiempoDeFraccion(magnitud.data(), n, c.dt, husid, 0.95);
  return i;
}

bool dentro(const Desajuste& d) {
  return d.maximo <= kToleranciaMaxima && d.medio <= kToleranciaMedia;
}

// A record within both aims is better than one that is not, whatever its
// largest misfit: else one a little lower at its worst but above the mean
// aim kept the search going.
bool mejor(const Desajuste& a, const Desajuste& b) {
  if (dentro(a) != dentro(b)) return dentro(a);
  return a.maximo < b.maximo || (a.maximo == b.maximo && a.medio < b.medio);
}

// The wavelets of amplitudes b, each at its period's peak and along its
// direction. Each thread takes a block of samples and adds to it every
// wavelet in turn: each sample's sum is the same, on any threads.
void anadirOndiculas(Componentes& c, const std::vector<OndiculasDeLugar>& muestreadas,
                     const std::vector<Lugar>& lugares, const std::vector<double>& b, int hilos) {
  constexpr std::size_t kBloque = 256;
  std::vector<std::pair<std::size_t, std::size_t>> bloques;  // component, first sample
  for (std::size_t k = 0; k < c.cm.size(); ++k)
    for (std::size_t s = 0; s < c.cm[k].size(); s += kBloque) bloques.emplace_back(k, s);
  enParalelo(static_cast<int>(bloques.size()), hilos, [&](int q) {
    const auto [k, desde] = bloques[static_cast<std::size_t>(q)];
    std::vector<double>& a = c.cm[k];
    // A component keeps its own length: past its end it stays at rest.
    const std::size_t hasta = std::min(a.size(), desde + kBloque);
    for (std::size_t j = 0; j < b.size(); ++j) {
      const OndiculaMuestreada& w = muestreadas[j].en[k];
      if (b[j] == 0.0 || w.valores.empty()) continue;
      const double amplitud = b[j] * lugares[j].peso[k];
      const std::size_t inicio = static_cast<std::size_t>(w.desde);
      const std::size_t s0 = std::max(desde, inicio);
      const std::size_t s1 = std::min(hasta, inicio + w.valores.size());
      for (std::size_t s = s0; s < s1; ++s) a[s] += amplitud * w.valores[s - inicio];
    }
  });
}

// The engine takes `precision` steps a sample interval where the period is
// longer: fewer than the full precision give the shortest period its
// kPasosPorPeriodo where the samples are close.
double precisionDeLasIteraciones(double completa, double dt, double T1) {
  const double necesaria = std::ceil(kPasosPorPeriodo * dt / T1);
  return std::min(completa, std::max(kPrecisionBurda, necesaria));
}

}  // namespace

std::vector<double> periodosDeAjuste(double T1, double T2, double xi) {
  const double paso = std::min(0.05, std::max(0.005, kPasoRelativo * xi));
  const int n = std::max(2, static_cast<int>(std::ceil(std::log(T2 / T1) / paso)) + 1);
  std::vector<double> T(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k)
    T[static_cast<std::size_t>(k)] = T1 * std::pow(T2 / T1, static_cast<double>(k) / (n - 1));
  T.front() = T1;
  T.back() = T2;
  return T;
}

Desajuste desajusteDe(const std::vector<double>& espectro, const std::vector<double>& objetivo) {
  Desajuste d;
  for (std::size_t i = 0; i < espectro.size(); ++i) {
    const double e = std::fabs(espectro[i] / objetivo[i] - 1.0);
    d.maximo = std::max(d.maximo, e);
    d.medio += e;
  }
  if (!espectro.empty()) d.medio /= static_cast<double>(espectro.size());
  return d;
}

namespace {

// A record's spectrum where the match looks at it: the grid, and halfway
// between two neighbours that peak at different times (there the spectrum
// is the upper of two curves that cross, and dips where they do).
struct Medicion {
  std::vector<PicoAjuste> picos;  // the grid's, then those halfway
  std::vector<double> periodos, objetivo;
  Desajuste desajuste;  // over all of them
  double merito = 0.0;  // the sum of the squares of the misfits
};

Medicion medir(const Componentes& c, const PedidoPicos& pp, const PedidoAjuste& p) {
  Medicion m;
  m.picos = picosDe(c, pp);
  m.periodos = p.periodos;
  m.objetivo = p.objetivo;
  PedidoPicos medios = pp;
  medios.periodos.clear();
  for (std::size_t i = 0; i + 1 < p.periodos.size(); ++i) {
    if (std::fabs(m.picos[i].tiempo - m.picos[i + 1].tiempo) > 0.25 * p.periodos[i])
      medios.periodos.push_back(std::sqrt(p.periodos[i] * p.periodos[i + 1]));
  }
  if (!medios.periodos.empty()) {
    for (const PicoAjuste& pk : picosDe(c, medios)) m.picos.push_back(pk);
    for (double T : medios.periodos) {
      m.periodos.push_back(T);
      m.objetivo.push_back(p.objetivoEn(T));
    }
  }
  m.desajuste = desajusteDe(valores(m.picos), m.objetivo);
  for (std::size_t i = 0; i < m.picos.size(); ++i) {
    const double e = m.picos[i].valor / m.objetivo[i] - 1.0;
    m.merito += e * e;
  }
  return m;
}

// The peaks the next wavelets are to move and where each is to go: those
// measured, and, of each that has to come down, the others of its period
// above where it goes (they would take over from it).
struct Filas {
  std::vector<PicoAjuste> picos;
  std::vector<double> periodos, metas;
};

Filas filasDe(const Componentes& c, const Medicion& m, double xi, int hilos) {
  Filas f;
  f.picos = m.picos;
  f.periodos = m.periodos;
  for (std::size_t i = 0; i < m.picos.size(); ++i) {
    const double o = m.objetivo[i], v = m.picos[i].valor;
    const double meta = std::min(std::max(v, o * (1.0 - kHolgura)), o * (1.0 + kHolgura));
    // A pair's RotD50 is moved through the peak at the angle of its lower
    // middle value, in the ratio of the two.
    f.metas.push_back(meta * (m.picos[i].pico / v));
  }
  std::vector<std::size_t> bajan;
  for (std::size_t i = 0; i < m.picos.size(); ++i)
    if (f.metas[i] < m.picos[i].pico) bajan.push_back(i);
  std::vector<std::vector<PicoAjuste>> otros(m.picos.size());
  // Four periods a task, integrated together.
  constexpr std::size_t kPorTarea = 4;
  enParalelo(static_cast<int>((bajan.size() + kPorTarea - 1) / kPorTarea), hilos, [&](int q) {
    std::vector<BusquedaDeOtros> b;
    const std::size_t desde = static_cast<std::size_t>(q) * kPorTarea;
    for (std::size_t r = desde; r < std::min(bajan.size(), desde + kPorTarea); ++r) {
      const std::size_t i = bajan[r];
      const PicoAjuste& pk = m.picos[i];
      b.push_back({m.periodos[i], pk.tiempo, f.metas[i], pk.aUnAngulo, pk.e1, pk.e2});
    }
    const std::vector<std::vector<PicoAjuste>> e = otrosPicos(c, b, xi, kOtrosPicos);
    for (std::size_t r = 0; r < e.size(); ++r) otros[bajan[desde + r]] = e[r];
  });
  for (std::size_t i = 0; i < m.picos.size(); ++i) {
    for (const PicoAjuste& e : otros[i]) {
      f.picos.push_back(e);
      f.periodos.push_back(m.periodos[i]);
      f.metas.push_back(f.metas[i]);
    }
  }
  return f;
}

}  // namespace

ResultadoAjuste ajustar(const Componentes& semilla, const PedidoAjuste& p) {
  PedidoPicos pp;
  pp.periodos = p.periodos;
  pp.amortiguamiento = p.amortiguamiento;
  pp.precision = p.precision;
  pp.medida = p.medida;
  pp.hilos = p.hilos;
  ResultadoAjuste r;
  r.original = valores(picosDe(semilla, pp));
  r.antes = desajusteDe(r.original, p.objetivo);
  r.factor = factorDeMinimosCuadrados(r.original, p.objetivo);
  const Intervalo fuerte = movimientoFuerte(semilla);
  // The wavelets are tapered to zero at the start over the seed's quiet
  // beginning (one interval at least, twenty at most: more would change
  // more of the long wavelets than the start needs, and cost integrations
  // of what the taper took away): the matched record's first sample is
  // the scaled seed's.
  const double reposo = std::min(std::max(fuerte.inicio, semilla.dt), 20.0 * semilla.dt);
  // The correction of each component's length, formed once: its sums are
  // over the whole record, and every try of every iteration applies it.
  std::vector<LineaBase> bases;
  std::size_t masLarga = 0;
  for (std::size_t k = 0; k < semilla.cm.size(); ++k) {
    bases.emplace_back(static_cast<int>(semilla.cm[k].size()), semilla.dt);
    if (semilla.cm[k].size() > semilla.cm[masLarga].size()) masLarga = k;
  }
  auto corregir = [&](Componentes& c) {
    for (std::size_t k = 0; k < c.cm.size(); ++k) bases[k].corregir(c.cm[k]);
  };
  Componentes actual = semilla;
  for (std::vector<double>& a : actual.cm)
    for (double& x : a) x *= r.factor;
  corregir(actual);
  // The seed scaled, as it was before anything was done to its shape: a
  // match that reaches no nearer gives it back.
  const Componentes escalada = actual;
  const std::vector<double> espectroEscalada = valores(picosDe(actual, pp));
  bajarBandas(actual, p.periodos, espectroEscalada, p.objetivo, kHolgura, reposo);
  corregir(actual);
  // Broad wavelets first, Al Atik and Abrahamson's, for what is far from
  // the target; narrower ones, of three times the taper, for what is
  // left, features of the spectrum as narrow as the oscillator's band.
  std::vector<Ondicula> anchas, estrechas;
  // A wavelet at every period of the grid (fewer, on a grid this fine,
  // shape the spectrum less well and take no less time) that the samples
  // can carry.
  for (double T : p.periodos) {
    anchas.emplace_back(T, p.amortiguamiento, 1.0);
    estrechas.emplace_back(T, p.amortiguamiento, kCiclosEstrechas);
  }
  // While the record is far from the target, the engine at a lower
  // precision tells where it is well enough; near it, the steps the
  // shortest period needs, and the record chosen measured at the full
  // precision at the end.
  PedidoPicos burdo = pp, fina = pp;
  burdo.precision = std::min(pp.precision, kPrecisionBurda);
  fina.precision = precisionDeLasIteraciones(pp.precision, semilla.dt, p.periodos.front());
  Medicion m = medir(actual, burdo, p);
  bool fino = false;
  auto afinar = [&]() {
    if (fino || m.desajuste.maximo > kCambioAEstrechas) return;
    fino = true;
    if (fina.precision != burdo.precision) m = medir(actual, fina, p);
  };
  afinar();
  auto anotar = [&](int it) {
    r.registro = actual;
    r.ajustado = valores(m.picos);
    r.ajustado.resize(p.periodos.size());
    r.despues = desajusteDe(r.ajustado, p.objetivo);
    r.iteraciones = it;
  };
  Desajuste mejorDesajuste;
  bool anotado = false;
  // While the coarse precision measures, the best record so far: a seed
  // that never comes near the target gives back the least far, never a
  // last step that took it further.
  Componentes mejorBurdo = actual;
  Desajuste desajusteBurdo = m.desajuste;
  if (fino) {
    anotar(0);
    mejorDesajuste = m.desajuste;
    anotado = true;
  }
  double lambda = kTikhonov;
  double meritoDeReferencia = m.merito;  // the last that counted as progress
  int sinMejora = 0;
  for (int it = 1; it <= p.iteraciones; ++it) {
    comprobarInterrupcion();
    if (anotado && dentro(mejorDesajuste)) break;
    const Filas f = filasDe(actual, m, p.amortiguamiento, p.hilos);
    std::vector<double> dR(f.picos.size());
    for (std::size_t i = 0; i < f.picos.size(); ++i) dR[i] = f.metas[i] - f.picos[i].pico;
    // Each wavelet where its period peaks, but within the seed's strong
    // motion: energy added where the seed had none is what lengthens it.
    std::vector<Lugar> lugares = lugaresDe(m.picos, p.periodos.size());
    for (std::size_t j = 0; j < lugares.size(); ++j) {
      Lugar& l = lugares[j];
      for (double& t : l.tiempo) t = std::min(std::max(t, fuerte.inicio), fuerte.fin);
      // A wavelet that moves no component moves no peak, and the least
      // squares hold it at zero.
      if (p.periodos[j] < kMuestrasPorCicloMinimas * actual.dt) l.peso[0] = l.peso[1] = 0.0;
    }
    const std::vector<Ondicula>& ondiculas =
        m.desajuste.maximo > kCambioAEstrechas ? anchas : estrechas;
    const std::vector<OndiculasDeLugar> muestreadas =
        muestrearLugares(ondiculas, lugares, actual.dt, actual.muestras(), reposo, p.hilos);
    const std::vector<double> C =
        matrizDeInfluencia(f.periodos, p.amortiguamiento, actual.dt, bases[masLarga], ondiculas,
                           lugares, muestreadas, f.picos, p.hilos);
    // Each wavelet damped by the larger of its effect on its own peak and
    // its effect where it goes: one held within the strong motion away
    // from its peak, damped by the first alone, took amplitudes no damping
    // bounded, making peaks of its own where it went (after the first step,
    // at every damping tried: Hawaii 2019, ARS1, to NSR-10, five hundred
    // times the target; CWA EAS 2018, E, to ASCE 7, two hundred thousand).
    std::vector<double> escala = efectosPropios(p.periodos, p.amortiguamiento, actual.dt,
                                                bases[masLarga], ondiculas, lugares, muestreadas,
                                                p.hilos);
    for (std::size_t j = 0; j < lugares.size(); ++j)
      escala[j] = std::max(std::fabs(escala[j]), std::fabs(C[j * f.picos.size() + j]));
    const MinimosCuadrados sistema(C, dR, std::move(escala), p.hilos);
    // Levenberg and Marquardt's way: a step that does not lower the sum of
    // the squares is taken again with more damping, and a good one lets
    // the next go further.
    // A step that lowers neither that sum nor the largest misfit is taken
    // as the last of the tries is, the most damped: the peaks that move
    // to other times make a bad step sometimes the way out.
    for (int intento = 0; intento < kIntentos; ++intento) {
      Componentes candidato = actual;
      anadirOndiculas(candidato, muestreadas, lugares, sistema.resolver(lambda), p.hilos);
      corregir(candidato);
      Medicion mc = medir(candidato, fino ? fina : burdo, p);
      const bool mejora = mc.merito < m.merito || mc.desajuste.maximo < m.desajuste.maximo;
      if (mejora || intento + 1 == kIntentos) {
        actual = std::move(candidato);
        m = std::move(mc);
        lambda = mejora ? std::max(lambda / 3.0, kTikhonovMinimo) : kTikhonov;
        break;
      }
      lambda *= 4.0;
    }
    if (!fino) {
      if (mejor(m.desajuste, desajusteBurdo)) {
        mejorBurdo = actual;
        desajusteBurdo = m.desajuste;
      }
      afinar();
      if (fino) meritoDeReferencia = m.merito;
    }
    if (fino && (!anotado || mejor(m.desajuste, mejorDesajuste))) {
      mejorDesajuste = m.desajuste;
      anotar(it);
      anotado = true;
    }
    if (m.merito < (1.0 - kMejoraMinima) * meritoDeReferencia) {
      meritoDeReferencia = m.merito;
      sinMejora = 0;
    } else if (++sinMejora == kIteracionesSinMejora) {
      break;
    }
  }
  if (!anotado) {
    r.registro = std::move(mejorBurdo);
    r.iteraciones = p.iteraciones;
  }
  if (!anotado || fina.precision != pp.precision) {
    r.ajustado = valores(picosDe(r.registro, pp));
    r.despues = desajusteDe(r.ajustado, p.objetivo);
  }
  const Desajuste desajusteEscalada = desajusteDe(espectroEscalada, p.objetivo);
  if (!anotado && mejor(desajusteEscalada, r.despues)) {
    r.registro = escalada;
    r.ajustado = espectroEscalada;
    r.despues = desajusteEscalada;
  }
  return r;
}
