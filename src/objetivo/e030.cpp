// Peru, Norma E.030 Diseno Sismorresistente (2018): the elastic spectrum,
// the spectral acceleration of the modal analysis with R = 1, Sa = Z U C S.
#include <string>

#include "formato/texto.h"
#include "objetivo/objetivo.h"
#include "objetivo/parametros.h"

namespace {

// Table N° 1: the zone factor Z of zones 1 to 4, in g.
constexpr double kZ[] = {0.10, 0.25, 0.35, 0.45};

// Table N° 3: the soil factor S of soils S0 to S3, by zone (1 to 4).
constexpr double kS[4][4] = {
    {0.80, 1.00, 1.60, 2.00},  // Z1
    {0.80, 1.00, 1.20, 1.40},  // Z2
    {0.80, 1.00, 1.15, 1.20},  // Z3
    {0.80, 1.00, 1.05, 1.10},  // Z4
};

// Table N° 4: the periods TP and TL of soils S0 to S3, in s.
constexpr double kTP[] = {0.3, 0.4, 0.6, 1.0};
constexpr double kTL[] = {3.0, 2.5, 2.0, 1.6};

// Art. 14: the amplification factor's plateau.
constexpr double kMeseta = 2.5;

}  // namespace

bool objetivoE030(std::map<std::string, std::string> valores, Objetivo& objetivo,
                  std::string& error) {
  Parametros p("e030", std::move(valores));
  // Soil S4, of special conditions, needs a site study.
  if (p.dado("suelo") == "S4") {
    error = "el suelo S4 del espectro 'e030' necesita un estudio de sitio; el espectro es para "
            "los suelos S0 a S3 (E.030, tabla N. 3)";
    return false;
  }
  std::string zona, suelo;
  double U = 1.0;
  if (!p.uno("zona", {"1", "2", "3", "4"}, zona, error) ||
      !p.uno("suelo", {"S0", "S1", "S2", "S3"}, suelo, error) ||
      !p.positivoOpcional("U", U, error) || !p.sinSobrantes(error)) {
    return false;
  }
  const int z = zona[0] - '1', k = suelo[1] - '0';
  const double Z = kZ[z], S = kS[z][k], TP = kTP[k], TL = kTL[k];
  objetivo.descripcion = formato("E.030 zona %s, suelo %s, U=%g", zona.c_str(), suelo.c_str(), U);
  objetivo.sa = [=](double T) {
    double C = kMeseta;
    if (T > TL) {
      C = kMeseta * (TP * TL / (T * T));
    } else if (T > TP) {
      C = kMeseta * (TP / T);
    }
    return Z * U * C * S;
  };
  return true;
}
