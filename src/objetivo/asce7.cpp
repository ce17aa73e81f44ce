// ASCE/SEI 7-16, §11.4.6: the design response spectrum of the two-period
// form, from the design spectral response acceleration parameters SDS and
// SD1 and the long-period transition period TL the user gives (§11.4.5 and
// Figures 22-14 to 22-17); §11.4.7: the MCER spectrum is 1.5 times it.
#include <string>

#include "formato/texto.h"
#include "objetivo/objetivo.h"
#include "objetivo/parametros.h"

namespace {

// §11.4.6: T0 = 0.2 SD1/SDS and TS = SD1/SDS.
constexpr double kFraccionT0 = 0.2;
// Eq. (11.4-5): below T0 the spectrum rises from 0.4 SDS at T = 0.
constexpr double kOrdenadaEnCero = 0.4;
constexpr double kPendiente = 0.6;
// §11.4.7: the MCER response spectrum.
constexpr double kFactorMce = 1.5;

}  // namespace

bool objetivoAsce7(std::map<std::string, std::string> valores, Objetivo& objetivo,
                   std::string& error) {
  Parametros p("asce7", std::move(valores));
  double SDS = 0.0, SD1 = 0.0, TL = 0.0;
  if (!p.positivo("SDS", SDS, error) || !p.positivo("SD1", SD1, error) ||
      !p.positivo("TL", TL, error)) {
    return false;
  }
  const bool mce = p.marca("mce");
  if (!p.sinSobrantes(error)) return false;
  const double TS = SD1 / SDS;
  const double T0 = kFraccionT0 * TS;
  if (!(TL > TS)) {
    error =
        formato("TL = %g s del espectro 'asce7' debe ser mayor que TS = SD1/SDS = %g s", TL, TS);
    return false;
  }
  const double factor = mce ? kFactorMce : 1.0;
  objetivo.descripcion = formato("ASCE 7-16 %s, SDS=%g g, SD1=%g g, TL=%g s",
                                 mce ? "MCER" : "de diseno", SDS, SD1, TL);
  objetivo.sa = [=](double T) {
    double sa;
    if (T < T0) {
      sa = SDS * (kOrdenadaEnCero + kPendiente * T / T0);  // Eq. (11.4-5)
    } else if (T <= TS) {
      sa = SDS;  // §11.4.6, item 2
    } else if (T <= TL) {
      sa = SD1 / T;  // Eq. (11.4-6)
    } else {
      sa = SD1 * TL / (T * T);  // Eq. (11.4-7)
    }
    return factor * sa;
  };
  return true;
}
