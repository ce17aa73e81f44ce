// Chile, NCh433 Of.1996 Mod. 2009 with Decreto Supremo 61 (2011): the
// elastic spectrum, the design spectrum of 6.3.5 with R* = 1, Sa = S A0 alpha I.
#include <cmath>
#include <string>

#include "formato/texto.h"
#include "objetivo/objetivo.h"
#include "objetivo/parametros.h"

namespace {

// Table 6.2: the effective ground acceleration A0 of each seismic zone, in g.
constexpr double kA0[] = {0.20, 0.30, 0.40};

// Table 6.3 as DS 61 replaced it; T' and n enter only the reduction
// factor R*, not the elastic spectrum.
struct Suelo {
  double S, T0, p;  // -, s, -
};
const Suelo kSuelos[] = {
    {0.90, 0.15, 2.0},  // A
    {1.00, 0.30, 1.5},  // B
    {1.05, 0.40, 1.6},  // C
    {1.20, 0.75, 1.0},  // D
    {1.30, 1.20, 1.0},  // E
};

// 6.3.5: the amplification factor alpha = (1 + 4.5 (T/T0)^p) / (1 + (T/T0)^3).
constexpr double kAmplificacion = 4.5;
constexpr double kPotencia = 3.0;

}  // namespace

bool objetivoNch433(std::map<std::string, std::string> valores, Objetivo& objetivo,
                    std::string& error) {
  Parametros p("nch433", std::move(valores));
  // Soil F needs a site study.
  if (p.dado("suelo") == "F") {
    error = "el suelo F del espectro 'nch433' necesita un estudio de sitio; el espectro es para "
            "los suelos A a E (NCh433, tabla 6.3 segun el DS 61)";
    return false;
  }
  std::string zona, suelo;
  double I = 1.0;
  if (!p.uno("zona", {"1", "2", "3"}, zona, error) ||
      !p.uno("suelo", {"A", "B", "C", "D", "E"}, suelo, error) ||
      !p.positivoOpcional("I", I, error) || !p.sinSobrantes(error)) {
    return false;
  }
  const double A0 = kA0[zona[0] - '1'];
  const Suelo s = kSuelos[suelo[0] - 'A'];
  objetivo.descripcion =
      formato("NCh433 (DS 61) zona %s, suelo %s, I=%g", zona.c_str(), suelo.c_str(), I);
  objetivo.sa = [=](double T) {
    const double r = T / s.T0;
    const double alfa = (1.0 + kAmplificacion * std::pow(r, s.p)) / (1.0 + std::pow(r, kPotencia));
    return s.S * A0 * alfa * I;
  };
  return true;
}
