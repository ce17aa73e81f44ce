#include "ajuste/ajuste.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ajuste/jacobiano.h"
#include "ajuste/ondicula.h"
#include "ajuste/sistema.h"
#include "calculo/interrupcion.h"
#include "calculo/paralelo.h"
#include "dominio/registros.h"
#include "medidas/energia.h"

namespace {

constexpr double kPasoRelativo = 0.6;
// What the iterations aim at over the grid, within which the spectrum
// between its periods stays well inside what a match is held to.
constexpr double kToleranciaMaxima = 0.02;
constexpr double kToleranciaMedia = 0.005;
// Iterations that bring no better match before the search gives up.
constexpr int kIteracionesSinMejora = 6;
// The damping of the least squares, relative to each wavelet's own effect.
constexpr double kTikhonov = 1e-2;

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

bool mejor(const Desajuste& a, const Desajuste& b) {
  return a.maximo < b.maximo || (a.maximo == b.maximo && a.medio < b.medio);
}

// The wavelets of amplitudes b, each at its period's peak and along its direction.
void anadirOndiculas(Componentes& c, const std::vector<Ondicula>& ondiculas,
                     const std::vector<PicoAjuste>& lugares, const std::vector<double>& b) {
  for (std::size_t j = 0; j < b.size(); ++j) {
    if (b[j] == 0.0) continue;
    const PicoAjuste& pj = lugares[j];
    const OndiculaMuestreada w = muestrear(ondiculas[j], pj.tiempo, c.dt, c.muestras());
    const double e[2] = {pj.e1, pj.e2};
    for (std::size_t k = 0; k < c.cm.size(); ++k) {
      std::vector<double>& a = c.cm[k];
      // A component keeps its own length: past its end it stays at rest.
      for (std::size_t s = 0; s < w.valores.size(); ++s) {
        const std::size_t muestra = static_cast<std::size_t>(w.desde) + s;
        if (muestra < a.size()) a[muestra] += b[j] * e[k] * w.valores[s];
      }
    }
  }
}

}  // namespace

std::vector<double> periodosDeAjuste(double T1, double T2, double xi) {
  const double rel = std::getenv("AJ_PASO") ? std::atof(std::getenv("AJ_PASO")) : kPasoRelativo;
  const double paso = std::min(0.05, std::max(0.005, rel * xi));
  const int n = std::max(2, static_cast<int>(std::ceil(std::log(T2 / T1) / paso)) + 1);
  std::vector<double> T(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) T[static_cast<std::size_t>(k)] = T1 * std::pow(T2 / T1, static_cast<double>(k) / (n - 1));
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
  Componentes actual = semilla;
  for (std::vector<double>& a : actual.cm)
    for (double& x : a) x *= r.factor;
  // One wavelet for every few periods of the grid: as many as the
  // spectrum's own resolution (the oscillator's bandwidth) can tell apart.
  const int cadaTanto = std::getenv("AJ_CADA") ? std::atoi(std::getenv("AJ_CADA")) : 2;
  std::vector<std::size_t> columnas;
  for (std::size_t i = 0; i < p.periodos.size(); i += static_cast<std::size_t>(cadaTanto)) columnas.push_back(i);
  if (columnas.back() != p.periodos.size() - 1) columnas.push_back(p.periodos.size() - 1);
  const double g1 = std::getenv("AJ_G1") ? std::atof(std::getenv("AJ_G1")) : 1.0;
  const double g2 = std::getenv("AJ_G2") ? std::atof(std::getenv("AJ_G2")) : 3.0;
  const double cambio = std::getenv("AJ_CAMBIO") ? std::atof(std::getenv("AJ_CAMBIO")) : 0.15;
  std::vector<Ondicula> anchas, estrechas;
  for (std::size_t j : columnas) {
    anchas.emplace_back(p.periodos[j], p.amortiguamiento, g1);
    estrechas.emplace_back(p.periodos[j], p.amortiguamiento, g2);
  }
  bool hayMejor = false;
  int sinMejora = 0;
  Desajuste mejorDesajuste;
  for (int it = 0;; ++it) {
    comprobarInterrupcion();
    for (std::vector<double>& a : actual.cm) corregirLineaBase(a, actual.dt);
    std::vector<PicoAjuste> picos = picosDe(actual, pp);
    const std::vector<double> espectro = valores(picos);
    // Where two neighbours peak at different times, the spectrum between
    // them is the upper of two curves that cross, and dips where they do:
    // a period halfway is measured, and matched, too.
    std::vector<double> periodos = p.periodos, objetivo = p.objetivo;
    PedidoPicos medios = pp;
    medios.periodos.clear();
    for (std::size_t i = 0; i + 1 < p.periodos.size(); ++i) {
      if (std::fabs(picos[i].tiempo - picos[i + 1].tiempo) > 0.25 * p.periodos[i])
        medios.periodos.push_back(std::sqrt(p.periodos[i] * p.periodos[i + 1]));
    }
    if (!medios.periodos.empty()) {
      for (const PicoAjuste& pk : picosDe(actual, medios)) picos.push_back(pk);
      for (double T : medios.periodos) {
        periodos.push_back(T);
        objetivo.push_back(p.objetivoEn(T));
      }
    }
    const Desajuste d = desajusteDe(valores(picos), objetivo);
    // A peak brought down below another of the same period gives way to
    // it: those above the target are brought down too.
    const std::size_t filasMedidas = picos.size();
    std::vector<double> metas;
    for (std::size_t i = 0; i < filasMedidas; ++i) metas.push_back(objetivo[i] * (picos[i].pico / picos[i].valor));
    const int otros = std::getenv("AJ_OTROS") ? std::atoi(std::getenv("AJ_OTROS")) : 3;
    if (otros > 0) {
      std::vector<std::vector<PicoAjuste>> extra(filasMedidas);
      enParalelo(static_cast<int>(filasMedidas), p.hilos, [&](int ii) {
        const std::size_t i = static_cast<std::size_t>(ii);
        if (metas[i] < picos[i].pico)
          extra[i] = otrosPicos(actual, periodos[i], p.amortiguamiento, picos[i].tiempo, metas[i], otros);
      });
      for (std::size_t i = 0; i < filasMedidas; ++i) {
        for (const PicoAjuste& e : extra[i]) {
          picos.push_back(e);
          periodos.push_back(periodos[i]);
          metas.push_back(metas[i]);
        }
      }
    }
    if (std::getenv("AJ_DBG")) {
      std::size_t w = 0;
      for (std::size_t i = 0; i < espectro.size(); ++i)
        if (std::fabs(espectro[i] / p.objetivo[i] - 1) > std::fabs(espectro[w] / p.objetivo[w] - 1)) w = i;
      std::fprintf(stderr, "it %d max %.4f mean %.4f worst T=%.3f (%+.3f) t=%.2f\n", it, d.maximo, d.medio, p.periodos[w], espectro[w] / p.objetivo[w] - 1, picos[w].tiempo);
    }
    ++sinMejora;
    if (!hayMejor || mejor(d, mejorDesajuste)) {
      sinMejora = 0;
      hayMejor = true;
      mejorDesajuste = d;
      r.registro = actual;
      r.ajustado = espectro;
      r.despues = desajusteDe(espectro, p.objetivo);
      r.iteraciones = it;
    }
    if ((d.maximo <= kToleranciaMaxima && d.medio <= kToleranciaMedia) || it == p.iteraciones ||
        sinMejora == kIteracionesSinMejora)
      break;
    // A pair's RotD50 is moved through its RotD100, whose ratio to it the
    // wavelets, along each peak's own direction, keep.
    std::vector<double> dR(picos.size());
    for (std::size_t i = 0; i < picos.size(); ++i) dR[i] = metas[i] - picos[i].pico;
    // Each wavelet where its period peaks, but within the seed's strong
    // motion: energy added where the seed had none is what lengthens it.
    std::vector<PicoAjuste> lugares;
    for (std::size_t j : columnas) {
      lugares.push_back(picos[j]);
      lugares.back().tiempo = std::min(std::max(picos[j].tiempo, fuerte.inicio), fuerte.fin);
    }
    const std::vector<Ondicula>& ondiculas = d.maximo > cambio ? anchas : estrechas;
    const std::vector<double> C =
        matrizDeInfluencia(periodos, p.amortiguamiento, actual.dt, actual.muestras(), ondiculas,
                           lugares, picos, p.hilos);
    std::vector<double> escala;
    for (std::size_t j = 0; j < columnas.size(); ++j) escala.push_back(C[columnas[j] * columnas.size() + j]);
    const double lam = std::getenv("AJ_LAMBDA") ? std::atof(std::getenv("AJ_LAMBDA")) : kTikhonov;
    std::vector<double> b = amplitudes(C, dR, escala, lam);
    const double alfa = std::getenv("AJ_ALFA") ? std::atof(std::getenv("AJ_ALFA")) : 1.0;
    for (double& x : b) x *= alfa;
    anadirOndiculas(actual, ondiculas, lugares, b);
  }
  return r;
}
