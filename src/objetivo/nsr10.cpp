// Colombia, NSR-10, Titulo A, §A.2.6: the elastic design acceleration
// spectrum for 5 % damping, from the effective peak accelerations Aa and Av
// the user takes from the code's map (in g), the soil profile and the
// importance coefficient.
#include <string>
#include <utility>

#include "formato/texto.h"
#include "objetivo/objetivo.h"
#include "objetivo/parametros.h"

namespace {

// Tables A.2.4-3 (Fa) and A.2.4-4 (Fv), soils A to E, at Aa (Av) of 0.1,
// 0.2, 0.3, 0.4 and 0.5: linear between the columns, the first below 0.1
// and the last above 0.5.
constexpr double kColumnas[] = {0.1, 0.2, 0.3, 0.4, 0.5};
constexpr double kFa[5][5] = {
    {0.8, 0.8, 0.8, 0.8, 0.8},  // A
    {1.0, 1.0, 1.0, 1.0, 1.0},  // B
    {1.2, 1.2, 1.1, 1.0, 1.0},  // C
    {1.6, 1.4, 1.2, 1.1, 1.0},  // D
    {2.5, 1.7, 1.2, 0.9, 0.9},  // E
};
constexpr double kFv[5][5] = {
    {0.8, 0.8, 0.8, 0.8, 0.8},  // A
    {1.0, 1.0, 1.0, 1.0, 1.0},  // B
    {1.7, 1.6, 1.5, 1.4, 1.3},  // C
    {2.4, 2.0, 1.8, 1.6, 1.5},  // D
    {3.5, 3.2, 2.8, 2.4, 2.4},  // E
};

// §A.2.6: the plateau 2.5 Aa Fa I, the descending branch 1.2 Av Fv I / T,
// TC = 0.48 Av Fv / (Aa Fa) and TL = 2.4 Fv.
constexpr double kMeseta = 2.5;
constexpr double kRama = 1.2;
constexpr double kTC = 0.48;
constexpr double kTL = 2.4;

double interpolado(const double (&fila)[5], double a) {
  if (a <= kColumnas[0]) return fila[0];
  for (int j = 1; j < 5; ++j) {
    if (a <= kColumnas[j]) {
      const double t = (a - kColumnas[j - 1]) / (kColumnas[j] - kColumnas[j - 1]);
      return fila[j - 1] + t * (fila[j] - fila[j - 1]);
    }
  }
  return fila[4];
}

}  // namespace

bool objetivoNsr10(std::map<std::string, std::string> valores, Objetivo& objetivo,
                   std::string& error) {
  Parametros p("nsr10", std::move(valores));
  // Soil F needs a site study.
  if (p.dado("suelo") == "F") {
    error = "el suelo F del espectro 'nsr10' necesita un estudio de sitio; el espectro es para "
            "los suelos A a E (NSR-10, tablas A.2.4-3 y A.2.4-4)";
    return false;
  }
  std::string suelo;
  double Aa = 0.0, Av = 0.0, I = 1.0;
  if (!p.positivo("Aa", Aa, error) || !p.positivo("Av", Av, error) ||
      !p.uno("suelo", {"A", "B", "C", "D", "E"}, suelo, error) ||
      !p.positivoOpcional("I", I, error) || !p.sinSobrantes(error)) {
    return false;
  }
  for (const auto& [clave, valor] : {std::pair{"Aa", Aa}, {"Av", Av}}) {
    const std::string improbable = aceleracionImprobable("nsr10", clave, valor);
    if (!improbable.empty()) objetivo.avisos.push_back(improbable);
  }
  const int k = suelo[0] - 'A';
  const double Fa = interpolado(kFa[k], Aa), Fv = interpolado(kFv[k], Av);
  const double TC = kTC * Av * Fv / (Aa * Fa), TL = kTL * Fv;
  objetivo.descripcion =
      formato("NSR-10 Aa=%g, Av=%g, suelo %s, I=%g", Aa, Av, suelo.c_str(), I);
  objetivo.sa = [=](double T) {
    if (T <= TC) return kMeseta * Aa * Fa * I;
    if (T <= TL) return kRama * Av * Fv * I / T;
    return kRama * Av * Fv * TL * I / (T * T);
  };
  return true;
}
