#include "medidas/intensidades.h"

#include <vector>

#include "calculo/motor.h"
#include "calculo/respuesta.h"
#include "corrida.h"
#include "dominio/modo.h"
#include "formato/texto.h"

namespace {

// The periods in hundredths of a second: 0.05 to 4.00 s holds every one.
constexpr int kPrimero = 5, kUltimo = 400;
constexpr double kAmortiguamiento = 0.05;
constexpr double kPrecision = 10.0;

double periodo(int centesimas) { return centesimas / 100.0; }

// The trapezoid rule over the periods from `desde` to `hasta` hundredths.
double trapecio(const std::vector<OrdenadasEspectro>& tabla, double OrdenadasEspectro::*campo,
                int desde, int hasta) {
  double suma = 0.0;
  for (int k = desde; k < hasta; ++k) {
    const double a = tabla[static_cast<std::size_t>(k - kPrimero)].*campo;
    const double b = tabla[static_cast<std::size_t>(k + 1 - kPrimero)].*campo;
    suma += (a + b) / 2.0 * (periodo(k + 1) - periodo(k));
  }
  return suma;
}

}  // namespace

Intensidades intensidadesDe(const Acelerograma& registro, int hilos) {
  DatosEspectro datos;
  datos.amortiguamiento = kAmortiguamiento;
  datos.precision = kPrecision;
  for (int k = kPrimero; k <= kUltimo; ++k) datos.periodos.push_back(periodo(k));
  datos.numPeriodos = static_cast<int>(datos.periodos.size());
  std::vector<OrdenadasEspectro> tabla(datos.periodos.size());
  calcularEspectro(datos, registro, 0.0, Motor::kAutomatico, tabla.data(), hilos);
  Intensidades r;
  r.siHousner = trapecio(tabla, &OrdenadasEspectro::Psv, 10, 250);
  r.asi = trapecio(tabla, &OrdenadasEspectro::Psa, 10, 50);
  double mayor = -1.0;
  for (std::size_t i = 0; i < tabla.size(); ++i) {
    if (tabla[i].Psa > mayor) {
      mayor = tabla[i].Psa;
      r.tp = datos.periodos[i];
    }
  }
  return r;
}

std::string intensidadesImposibles(const Acelerograma& registro) {
  const double T = periodo(kPrimero);
  const double puntos = puntosIntegracion(T, kPrecision, registro);
  if (puntos <= kMaxPuntosSinLimites) return "";
  if (registro.DeltatAg >= kMaximoDeltatAg)
    return intervaloDeMas(registro, T, puntos, kMaxPuntosSinLimites);
  return formato(
      "es demasiado largo para sus intensidades espectrales: el periodo %g s "
      "necesitaria %s puntos de integracion y el limite es %.0f.",
      T, legible(puntos, 0).c_str(), kMaxPuntosSinLimites);
}
