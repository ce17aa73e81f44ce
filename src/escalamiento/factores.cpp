#include "escalamiento/factores.h"

#include <cmath>
#include <limits>

#include "formato/texto.h"

namespace {

bool enRango(double T, double desde, double hasta) { return T >= desde && T <= hasta; }

// Summed in any order, the n scaled values of a period may add up to n
// units in the last place apart; the mean and the ratio round twice more.
// Twice that, so that one order's sum at least the criterion times one
// plus this is any order's at least the criterion.
double margenDeSuma(std::size_t n) {
  return 2.0 * static_cast<double>(n + 2) * std::numeric_limits<double>::epsilon();
}

// Whether the suite scaled by c meets the criterion as a user checks it
// from escalamiento.csv: each record times its factor f c, one double as
// written, their mean, over the target, with the margin of any sum.
bool cumpleCriterio(const std::vector<EspectroRegistro>& suite,
                    const std::vector<FactorRegistro>& factores, const std::vector<double>& objetivo,
                    double desde, double hasta, double criterio, double c) {
  const double exigido = criterio * (1.0 + margenDeSuma(suite.size()));
  const std::vector<double>& periodos = suite.front().periodos;
  for (std::size_t i = 0; i < periodos.size(); ++i) {
    if (!enRango(periodos[i], desde, hasta)) continue;
    double suma = 0.0;
    for (std::size_t k = 0; k < suite.size(); ++k) suma += (factores[k].factor * c) * suite[k].sa[i];
    if (!(suma / static_cast<double>(suite.size()) / objetivo[i] >= exigido)) return false;
  }
  return true;
}

}  // namespace

bool factorDeRegistro(const EspectroRegistro& e, const std::vector<double>& objetivo, double desde,
                      double hasta, FactorRegistro& r, std::string& error) {
  double suma = 0.0;
  int n = 0;
  for (std::size_t i = 0; i < e.periodos.size(); ++i) {
    if (!enRango(e.periodos[i], desde, hasta)) continue;
    if (!(e.sa[i] > 0.0) || !(objetivo[i] > 0.0)) {
      error = formato(
          "'%s': el espectro o el objetivo no es positivo en T = %g s, y el ajuste "
          "es de logaritmos",
          e.carpeta.c_str(), e.periodos[i]);
      return false;
    }
    suma += std::log(objetivo[i] / e.sa[i]);
    ++n;
  }
  if (n == 0) {
    error = formato("'%s': ningun periodo de su tabla cae en el rango %g:%g s", e.carpeta.c_str(),
                    desde, hasta);
    return false;
  }
  const double lnF = suma / n;
  r = FactorRegistro();
  r.factor = std::exp(lnF);
  double cuadrados = 0.0;
  bool primero = true;
  for (std::size_t i = 0; i < e.periodos.size(); ++i) {
    if (!enRango(e.periodos[i], desde, hasta)) continue;
    const double d = std::log(objetivo[i]) - (lnF + std::log(e.sa[i]));
    cuadrados += d * d;
    const double razon = r.factor * e.sa[i] / objetivo[i];
    if (primero || razon < r.razonMin) {
      r.razonMin = razon;
      r.periodoMin = e.periodos[i];
    }
    if (primero || razon > r.razonMax) {
      r.razonMax = razon;
      r.periodoMax = e.periodos[i];
    }
    primero = false;
  }
  r.ecm = cuadrados / n;
  return true;
}

FactorSuite factorDeSuite(const std::vector<EspectroRegistro>& suite,
                          const std::vector<FactorRegistro>& factores,
                          const std::vector<double>& objetivo, double desde, double hasta,
                          double criterio) {
  FactorSuite s;
  double mayor = -1.0;
  const std::vector<double>& periodos = suite.front().periodos;
  for (std::size_t i = 0; i < periodos.size(); ++i) {
    if (!enRango(periodos[i], desde, hasta)) continue;
    double media = 0.0;
    for (std::size_t k = 0; k < suite.size(); ++k) media += factores[k].factor * suite[k].sa[i];
    media /= static_cast<double>(suite.size());
    const double necesario = criterio * objetivo[i] / media;
    if (necesario > mayor) {
      mayor = necesario;
      s.periodo = periodos[i];
    }
  }
  s.obliga = mayor > 1.0;
  s.c = s.obliga ? mayor : 1.0;
  // Rounded up by the units in the last place that make the criterion hold
  // as a user checks it, whatever the order of summing.
  if (!cumpleCriterio(suite, factores, objetivo, desde, hasta, criterio, s.c)) {
    s.obliga = true;
    s.c *= 1.0 + margenDeSuma(suite.size());
    while (!cumpleCriterio(suite, factores, objetivo, desde, hasta, criterio, s.c)) {
      s.c = std::nextafter(s.c, std::numeric_limits<double>::infinity());
    }
  }
  bool primero = true;
  for (std::size_t i = 0; i < periodos.size(); ++i) {
    if (!enRango(periodos[i], desde, hasta)) continue;
    double media = 0.0;
    for (std::size_t k = 0; k < suite.size(); ++k) {
      media += (factores[k].factor * s.c) * suite[k].sa[i];
    }
    const double razon = media / static_cast<double>(suite.size()) / objetivo[i];
    if (primero || razon < s.razonMinima) {
      s.razonMinima = razon;
      s.periodo = periodos[i];
    }
    primero = false;
  }
  return s;
}
