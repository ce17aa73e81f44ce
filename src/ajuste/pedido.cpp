/*
 * Decides whether a target, a range, a damping and a seed suit a match, judges the matched record
 * against its seed, and builds the request for the match. The checks keep no state and answer with
 * text for the user, where an empty answer means no objection. pedidoDe runs none of them, so its
 * caller has to ask first.
 */
#include "ajuste/pedido.h"

#include <algorithm>
#include <cmath>

#include "formato/texto.h"
#include "medidas/energia.h"

bool dentroDeLosLimites(const Desajuste& d) {
  // Both limits are inclusive, and a NaN in either figure fails the comparison and so counts as
  // out of bounds.
  return d.maximo <= kDesajusteMaximo && d.medio <= kDesajusteMedio;
}

std::string rangoFueraDelObjetivo(const Objetivo& objetivo, double T1, double T2) {
  // Asked first, so that the target's own limit is the reason given when T2 also lies past its
  // last period.
  const std::string limite = fueraDelLimite(objetivo, T2);
  if (!limite.empty()) return limite;
  if (T1 < objetivo.desde || T2 > objetivo.hasta) {
    return formato(
        "el rango %g:%g s sale de los periodos del objetivo, %g a %g s: un objetivo "
        "no se extrapola",
        T1, T2, objetivo.desde, objetivo.hasta);
  }
  return "";
}

std::string rangoFueraDelRegistro(double T1, double dt) {
  // With dt = 0.01 s, T1 = 0.02 s passes and 0.015 s does not.
  if (T1 >= 2.0 * dt) return "";
  return formato(
      "T1 = %g s esta por debajo de 2 dt = %g s: ningun periodo de menos de dos "
      "intervalos entre muestras se ajusta",
      T1, 2.0 * dt);
}

std::string amortiguamientoAjeno(const Objetivo& objetivo, double amortiguamiento) {
  // NaN marks a target that states no damping. It needs its own test because NaN equals nothing,
  // and the comparison alone would object to such targets.
  if (std::isnan(objetivo.amortiguamiento) || objetivo.amortiguamiento == amortiguamiento)
    return "";
  return formato(
      "el objetivo %s es un espectro de %g %% de amortiguamiento, y el ajuste es a %g %% "
      "(--amortiguamiento=%g): el registro tendra a %g %% la forma del de %g %%, que no "
      "es el espectro de la norma a %g %%",
      objetivo.descripcion.c_str(), 100.0 * objetivo.amortiguamiento, 100.0 * amortiguamiento,
      amortiguamiento, 100.0 * amortiguamiento, 100.0 * objetivo.amortiguamiento,
      100.0 * amortiguamiento);
}

std::string semillaSinMovimiento(const Componentes& semilla,
                                 const std::vector<const char*>& nombres) {
  for (std::size_t k = 0; k < semilla.cm.size(); ++k) {
    const std::vector<double>& a = semilla.cm[k];
    // An empty component counts as constant: all_of is true without calling the lambda, so front()
    // is not touched, and the message below avoids it too.
    if (std::all_of(a.begin(), a.end(), [&](double x) { return x == a.front(); })) {
      return formato(
          "'%s' es constante (todas sus muestras valen %g cm/s2): no tiene movimiento "
          "que ajustar",
          k < nombres.size() ? nombres[k] : "", a.empty() ? 0.0 : a.front());
    }
  }
  return "";
}

namespace {

// What a matched record must keep of its seed.
constexpr double kCorrelacionMinima = 0.78;
// Relative to the seed's duration: a seed of 10 s may end between 4 and 16 s.
constexpr double kDuracionRelativaMaxima = 0.6;

// Normalised by both energies, so a pure change of scale still gives 1; the means are not removed.
// `b` must have at least as many samples as `a`, and a record of zeros gives NaN.
double correlacion(const std::vector<double>& a, const std::vector<double>& b) {
  double ab = 0.0, aa = 0.0, bb = 0.0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    ab += a[k] * b[k];
    aa += a[k] * a[k];
    bb += b[k] * b[k];
  }
  return ab / std::sqrt(aa * bb);
}

// As medidas-registro gives it.
double d595(const std::vector<double>& a, double dt) {
  const int n = static_cast<int>(a.size());
  const std::vector<double> husid = integralDelCuadrado(a.data(), n, dt);
  return tiempoDeFraccion(a.data(), n, dt, husid, 0.95) -
         tiempoDeFraccion(a.data(), n, dt, husid, 0.05);
}

}  // namespace

std::vector<std::string> yaNoSonSuSemilla(const Componentes& semilla, const ResultadoAjuste& a,
                                          const std::vector<const char*>& nombres) {
  std::vector<std::string> razones;
  if (!dentroDeLosLimites(a.despues)) return razones;
  for (std::size_t k = 0; k < semilla.cm.size(); ++k) {
    const std::vector<double>& antes = semilla.cm[k];
    const std::vector<double>& despues = a.registro.cm[k];
    const double c = correlacion(antes, despues);
    const double d0 = d595(antes, semilla.dt), d1 = d595(despues, semilla.dt);
    // Written as what passes, so that a NaN correlation or duration ratio falls through and is
    // reported. A seed of 10 s that ends at 17 s is 0.7 off and is reported even at a correlation
    // of 0.9.
    if (c >= kCorrelacionMinima && std::fabs(d1 / d0 - 1.0) <= kDuracionRelativaMaxima) continue;
    razones.push_back(formato(
        "'%s' ajustado se parece poco a su semilla: correlacion %.2f con ella, D5-95 de %.3g s "
        "donde la semilla dura %.3g s; mucho de lo que tiene a algunos periodos es de las "
        "ondiculas",
        k < nombres.size() ? nombres[k] : "", c, d1, d0));
  }
  return razones;
}

PedidoAjuste pedidoDe(const Objetivo& objetivo, double T1, double T2, double amortiguamiento,
                      Medida medida, int iteraciones) {
  PedidoAjuste p;
  p.periodos = periodosDeAjuste(T1, T2, amortiguamiento);
  // Keeps the order of the periods, so that one index serves both vectors.
  for (double T : p.periodos) p.objetivo.push_back(objetivo.sa(T));
  p.objetivoEn = objetivo.sa;
  p.amortiguamiento = amortiguamiento;
  p.medida = medida;
  p.iteraciones = iteraciones;
  return p;
}
