/*
 * Fits each record of a suite to a target spectrum and, when a criterion is set, takes one more
 * factor common to them all. Each record is fitted at its own periods; the common factor needs all
 * those fits and a shared set of periods, so it comes last.
 */
#include "escalamiento/escalar.h"

#include "formato/texto.h"

bool escalar(const Objetivo& objetivo, Escalamiento& e, std::string& error) {
  e.factores.clear();
  e.comun = FactorSuite();
  error = fueraDelLimite(objetivo, e.hasta);
  if (!error.empty()) {
    error = formato("el rango %g:%g s: ", e.desde, e.hasta) + error;
    return false;
  }
  std::vector<double> objetivoEn;
  for (const EspectroRegistro& r : e.suite) {
    if (r.periodos.empty() || e.desde < r.periodos.front() || e.hasta > r.periodos.back()) {
      error = formato("'%s': el rango %g:%g s sale de los periodos de su tabla (%g a %g s)",
                      r.carpeta.c_str(), e.desde, e.hasta, r.periodos.front(), r.periodos.back());
      return false;
    }
    // Runs parallel to r.periodos; entries outside the range stay 0.
    std::vector<double> sa(r.periodos.size(), 0.0);
    for (std::size_t i = 0; i < r.periodos.size(); ++i) {
      const double T = r.periodos[i];
      if (T < e.desde || T > e.hasta) continue;
      if (!saObjetivo(objetivo, T, sa[i], error)) {
        error = "'" + r.carpeta + "': " + error;
        return false;
      }
    }
    FactorRegistro f;
    if (!factorDeRegistro(r, sa, e.desde, e.hasta, f, error)) return false;
    e.factores.push_back(f);
    // The first record's target values serve the whole suite, which the comparison of periods
    // below makes valid.
    if (objetivoEn.empty()) objetivoEn = sa;
  }
  // Without a criterion no mean is taken, so the records may keep different periods.
  if (e.criterio <= 0.0 || e.suite.empty()) return true;
  const std::vector<double>& T = e.suite.front().periodos;
  for (const EspectroRegistro& r : e.suite) {
    bool mismos = r.periodos.size() == T.size();
    for (std::size_t i = 0; mismos && i < T.size(); ++i) {
      const bool dentro = T[i] >= e.desde && T[i] <= e.hasta;
      // Periods outside the range may differ, but the tables must be equally long.
      mismos = !dentro || r.periodos[i] == T[i];
    }
    if (!mismos) {
      error = "'" + r.carpeta + "': sus periodos no son los de '" + e.suite.front().carpeta +
              "', y la media de la suite se toma periodo a periodo: calcule todos con la misma "
              "grilla (--periodos)";
      return false;
    }
  }
  e.comun = factorDeSuite(e.suite, e.factores, objetivoEn, e.desde, e.hasta, e.criterio);
  return true;
}

std::string criterioInvalido(double criterio) {
  constexpr double kCriterioMaximo = 2.0;
  if (criterio > 0.0 && criterio <= kCriterioMaximo) return "";
  const std::string esperado =
      formato("es la fraccion del objetivo que la media debe alcanzar, mas de 0 y hasta %g",
              kCriterioMaximo);
  // 90 is taken as a percentage and answered with 0.9; 250, above 200, gets the general message.
  if (criterio > kCriterioMaximo && criterio <= 100.0 * kCriterioMaximo) {
    return esperado + formato(", y no un porcentaje: ¿%g?", criterio / 100.0);
  }
  return esperado + " (0.9, 1.3)";
}
