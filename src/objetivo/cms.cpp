// The conditional mean spectrum as a target, "cms:archivo=F,tstar=T,epsilon=E"
// or "cms:archivo=F,tstar=T,sa=S": F a CSV periodo,mediana,sigma (the median
// Sa [g] and the standard deviation of ln Sa of the user's ground-motion
// model), interpolated linearly in ln T; ln CMS(T) = ln mu(T) + rho(T, T*)
// epsilon sigma(T), its conditional deviation sigma(T) sqrt(1 - rho^2).
#include "objetivo/cms.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "archivos/lineas.h"
#include "formato/texto.h"
#include "objetivo/objetivo.h"
#include "objetivo/parametros.h"

double correlacionBakerJayaram(double T1, double T2) {
  // cos(pi/2) is not 0 in doubles: at one period the residuals are one.
  if (T1 == T2) return 1.0;
  const double pi = std::acos(-1.0);
  const double Tmin = std::min(T1, T2), Tmax = std::max(T1, T2);
  const double C1 = 1.0 - std::cos(pi / 2.0 - 0.366 * std::log(Tmax / std::max(Tmin, 0.109)));
  const double C2 = Tmax < 0.2 ? 1.0 - 0.105 * (1.0 - 1.0 / (1.0 + std::exp(100.0 * Tmax - 5.0))) *
                                           (Tmax - Tmin) / (Tmax - 0.0099)
                               : 0.0;
  const double C3 = Tmax < 0.109 ? C2 : C1;
  const double C4 = C1 + 0.5 * (std::sqrt(C3) - C3) * (1.0 + std::cos(pi * Tmin / 0.109));
  if (Tmax < 0.109) return C2;
  if (Tmin > 0.109) return C1;
  if (Tmax < 0.2) return std::min(C2, C4);
  return C4;
}

namespace {

constexpr std::size_t kLargoMaximo = 4096;
constexpr std::size_t kMaximoPuntos = 100000;

struct Modelo {
  std::vector<double> T, lnMediana, sigma;
};

// y at t, linear in ln T between the model's periods (within them).
double enLnT(const Modelo& m, const std::vector<double>& y, double t) {
  const std::size_t k =
      static_cast<std::size_t>(std::upper_bound(m.T.begin(), m.T.end(), t) - m.T.begin());
  if (k == 0) return y.front();
  if (m.T[k - 1] == t || k == m.T.size()) return y[k - 1];
  const double x = std::log(t / m.T[k - 1]) / std::log(m.T[k] / m.T[k - 1]);
  return y[k - 1] + x * (y[k] - y[k - 1]);
}

bool leerModelo(const std::string& ruta, Modelo& m, std::string& error) {
  std::FILE* archivo = std::fopen(ruta.c_str(), "r");
  if (archivo == nullptr) {
    error = "no se pudo abrir el modelo '" + ruta + "' (" + std::strerror(errno) + ")";
    return false;
  }
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> cerrar(archivo, std::fclose);
  std::string linea;
  bool larga = false;
  for (int n = 1; leerLineaAcotada(archivo, linea, kLargoMaximo, larga); ++n) {
    if (linea.find_first_not_of(" \t\r") == std::string::npos || linea[0] == '%') continue;
    if (n == 1 && linea.rfind("periodo", 0) == 0) continue;  // its header
    double v[3];
    const char* p = linea.c_str();
    bool bien = true;
    for (int k = 0; k < 3 && bien; ++k) {
      char* fin = nullptr;
      v[k] = numeroDecimal(p, &fin);
      bien = fin != p && std::isfinite(v[k]);
      p = fin;
      while (*p == ' ' || *p == '\t') ++p;
      if (k < 2) bien = bien && *p++ == ',';
    }
    if (!bien || std::strspn(p, " \t\r") != std::strlen(p)) {
      error = formato("'%s', linea %d: se esperan periodo,mediana,sigma (s, g, de ln Sa)",
                      ruta.c_str(), n);
      return false;
    }
    if (!(v[0] > 0.0 && v[1] > 0.0 && v[2] >= 0.0)) {
      error = formato(
          "'%s', linea %d: el periodo y la mediana deben ser positivos y sigma no "
          "negativa",
          ruta.c_str(), n);
      return false;
    }
    if (!m.T.empty() && !(v[0] > m.T.back())) {
      error = formato("'%s', linea %d: los periodos deben crecer (%g s tras %g s)", ruta.c_str(), n,
                      v[0], m.T.back());
      return false;
    }
    if (m.T.size() == kMaximoPuntos) {
      error = "'" + ruta + "' tiene mas de " + std::to_string(kMaximoPuntos) + " periodos";
      return false;
    }
    m.T.push_back(v[0]);
    m.lnMediana.push_back(std::log(v[1]));
    m.sigma.push_back(v[2]);
  }
  if (std::ferror(archivo) || larga) {
    error = larga ? "'" + ruta + "' tiene una linea demasiado larga"
                  : "fallo la lectura del modelo '" + ruta + "'";
    return false;
  }
  if (m.T.size() < 2) {
    error = "el modelo '" + ruta + "' debe tener al menos dos periodos";
    return false;
  }
  return true;
}

}  // namespace

bool objetivoCms(std::map<std::string, std::string> valores, Objetivo& objetivo,
                 std::string& error) {
  Parametros p("cms", std::move(valores));
  std::string ruta;
  double tstar = 0.0, epsilon = 0.0, saDada = 0.0;
  if (!p.texto("archivo", ruta, error) || !p.positivo("tstar", tstar, error)) return false;
  const bool conEpsilon = !p.dado("epsilon").empty(), conSa = !p.dado("sa").empty();
  if (conEpsilon == conSa) {
    error = "el espectro 'cms' necesita uno de epsilon=E o sa=S (la Sa(T*) en g), no ambos";
    return false;
  }
  if ((conEpsilon && !p.real("epsilon", epsilon, error)) ||
      (conSa && !p.positivo("sa", saDada, error)) || !p.sinSobrantes(error)) {
    return false;
  }
  Modelo m;
  if (!leerModelo(ruta, m, error)) return false;
  const double desde = std::max(m.T.front(), kPeriodoMinimoCorrelacion);
  const double hasta = std::min(m.T.back(), kPeriodoMaximoCorrelacion);
  if (!(tstar >= desde && tstar <= hasta)) {
    error = formato(
        "tstar = %g s del espectro 'cms' esta fuera de los periodos del modelo y de la "
        "correlacion, de %g a %g s",
        tstar, desde, hasta);
    return false;
  }
  const double sigmaEnT = enLnT(m, m.sigma, tstar);
  if (conSa) {
    if (!(sigmaEnT > 0.0)) {
      error = formato("sigma del modelo es 0 en T* = %g s: epsilon no se define desde sa", tstar);
      return false;
    }
    epsilon = (std::log(saDada) - enLnT(m, m.lnMediana, tstar)) / sigmaEnT;
  }
  objetivo.descripcion =
      formato("CMS de '%s' condicionado en T*=%g s, epsilon=%.4g", ruta.c_str(), tstar, epsilon);
  objetivo.desde = desde;
  objetivo.hasta = hasta;
  objetivo.archivos = {ruta};
  // A model's spectrum is of the damping its authors chose; the form says none.
  objetivo.amortiguamiento = std::nan("");
  objetivo.sa = [m, tstar, epsilon](double T) {
    const double rho = correlacionBakerJayaram(T, tstar);
    return std::exp(enLnT(m, m.lnMediana, T) + rho * epsilon * enLnT(m, m.sigma, T));
  };
  objetivo.sigma = [m, tstar](double T) {
    const double rho = correlacionBakerJayaram(T, tstar);
    return enLnT(m, m.sigma, T) * std::sqrt(std::max(0.0, 1.0 - rho * rho));
  };
  return true;
}
