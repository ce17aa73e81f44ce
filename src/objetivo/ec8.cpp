// Eurocode 8, EN 1998-1:2004, §3.2.2.2: the horizontal elastic response
// spectrum, of Type 1 or 2, for ground types A to E, from the design ground
// acceleration on type A ground ag (in g) and the viscous damping ratio.
#include <cmath>
#include <string>

#include "formato/texto.h"
#include "objetivo/objetivo.h"
#include "objetivo/parametros.h"

namespace {

// The recommended values of the Notes to 3.2.2.2(2)P: Table 3.2 (Type 1)
// and Table 3.3 (Type 2). A National Annex may change them.
struct Suelo {
  double S, TB, TC, TD;  // -, s, s, s
};
const Suelo kTipo1[] = {
    {1.0, 0.15, 0.4, 2.0},   // A
    {1.2, 0.15, 0.5, 2.0},   // B
    {1.15, 0.20, 0.6, 2.0},  // C
    {1.35, 0.20, 0.8, 2.0},  // D
    {1.4, 0.15, 0.5, 2.0},   // E
};
const Suelo kTipo2[] = {
    {1.0, 0.05, 0.25, 1.2},   // A
    {1.35, 0.05, 0.25, 1.2},  // B
    {1.5, 0.10, 0.25, 1.2},   // C
    {1.8, 0.10, 0.30, 1.2},   // D
    {1.6, 0.05, 0.25, 1.2},   // E
};

// Eq. (3.6): the damping correction, with the damping in percent, and its
// lower bound.
constexpr double kEtaMinimo = 0.55;
// §3.2.2.2: the spectrum's plateau is 2.5 eta times the ground's.
constexpr double kMeseta = 2.5;
// §3.2.2.2(1)P defines the spectrum up to 4 s; its informative Annex A
// beyond it is another curve.
constexpr double kHasta = 4.0;

}  // namespace

bool objetivoEc8(std::map<std::string, std::string> valores, Objetivo& objetivo,
                 std::string& error) {
  Parametros p("ec8", std::move(valores));
  std::string tipo, suelo;
  double ag = 0.0, xi = 0.05;
  // 3.1.2(4): ground types S1 and S2 need special studies.
  const std::string dado = p.dado("suelo");
  if (dado == "S1" || dado == "S2") {
    error = "el suelo " + dado + " del espectro 'ec8' necesita un estudio especial "
            "(EN 1998-1 3.1.2(4)); el espectro de 3.2.2.2 es para los suelos A a E";
    return false;
  }
  if (!p.uno("tipo", {"1", "2"}, tipo, error) ||
      !p.uno("suelo", {"A", "B", "C", "D", "E"}, suelo, error) || !p.positivo("ag", ag, error) ||
      !p.fraccionOpcional("xi", xi, error) || !p.sinSobrantes(error)) {
    return false;
  }
  const Suelo s = (tipo == "1" ? kTipo1 : kTipo2)[suelo[0] - 'A'];
  objetivo.amortiguamiento = xi;
  const double eta = std::fmax(std::sqrt(10.0 / (5.0 + 100.0 * xi)), kEtaMinimo);  // Eq. (3.6)
  const std::string improbable = aceleracionImprobable("ec8", "ag", ag);
  if (!improbable.empty()) objetivo.avisos.push_back(improbable);
  // Eq. (3.6) at no damping is 1.41 times the 5 % spectrum: more often a
  // damping left at 0 than one meant.
  if (xi == 0.0) {
    objetivo.avisos.push_back(formato(
        "'ec8': xi=0, sin amortiguamiento: eta = %.3g y el espectro es %.3g veces el de 5 %%; "
        "xi va como fraccion (0.05 el 5 %%), y sin xi es 0.05",
        eta, eta));
  }
  objetivo.descripcion =
      formato("EN 1998-1 tipo %s, suelo %s, ag=%g g, xi=%g", tipo.c_str(), suelo.c_str(), ag, xi);
  objetivo.hasta = kHasta;
  objetivo.limite = "EN 1998-1 3.2.2.2(1)P";
  objetivo.sa = [=](double T) {
    const double meseta = ag * s.S * kMeseta * eta;
    if (T <= s.TB) return ag * s.S * (1.0 + (T / s.TB) * (kMeseta * eta - 1.0));  // Eq. (3.2)
    if (T <= s.TC) return meseta;                                                   // Eq. (3.3)
    if (T <= s.TD) return meseta * (s.TC / T);                                      // Eq. (3.4)
    return meseta * (s.TC * s.TD / (T * T));                                        // Eq. (3.5)
  };
  return true;
}
