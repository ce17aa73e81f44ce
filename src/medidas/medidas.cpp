#include "medidas/medidas.h"

#include <cmath>

#include "avisos.h"
#include "calculo/constantes.h"
#include "formato/texto.h"
#include "medidas/energia.h"
#include "medidas/historias.h"
#include "medidas/intensidades.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

std::string desbordeDeLosCuadrados(const std::vector<double>& acumulada,
                                   const Acelerograma& registro) {
  if (std::isfinite(acumulada.back())) return "";
  return formato(
      "la integral de sus cuadrados desborda los numeros dobles (la mayor muestra es "
      "%g cm/s2): no son aceleraciones de un sismo",
      mayorMuestra(registro) * kCmPorM);
}

bool medirRegistro(const Acelerograma& registro, double umbralG, int hilos, MedidasRegistro& m,
                   std::string& error, bool espectrales) {
  const int n = registro.numPuntos;
  const double dt = registro.DeltatAg;
  const double* a = registro.muestras.data();
  if (n < 2) {
    error = formato("tiene %d muestras, y sus duraciones piden al menos 2", n);
    return false;
  }
  if (espectrales) error = intensidadesImposibles(registro);
  if (!error.empty()) return false;
  const std::vector<double> acumulada = integralDelCuadrado(a, n, dt);
  error = desbordeDeLosCuadrados(acumulada, registro);
  if (!error.empty()) return false;
  if (!(acumulada.back() > 0.0)) {
    error = "todas sus muestras son cero: no tiene intensidad ni duraciones";
    return false;
  }
  m = MedidasRegistro();
  m.dt = dt;
  m.n = n;
  const Historias h = historiasDe(a, n, dt);
  const Pico pa = picoDeAceleracion(h), pv = picoDeVelocidad(h), pd = picoDeDesplazamiento(h);
  m.pga = pa.valor / kGravedad;
  m.tPga = pa.tiempo;
  m.pgv = pv.valor;
  m.tPgv = pv.tiempo;
  m.pgd = pd.valor;
  m.tPgd = pd.tiempo;
  const double total = acumulada.back();
  m.arias = kPi / (2.0 * kGravedad) * total;
  m.t5 = tiempoDeFraccion(a, n, dt, acumulada, 0.05);
  m.t75 = tiempoDeFraccion(a, n, dt, acumulada, 0.75);
  m.t95 = tiempoDeFraccion(a, n, dt, acumulada, 0.95);
  m.d5_75 = m.t75 - m.t5;
  m.d5_95 = m.t95 - m.t5;
  m.duracionAcotada = duracionAcotada(a, n, dt, umbralG * kGravedad);
  m.cav = cav(a, n, dt);
  m.cavEstandar = cavEstandar(a, n, dt, kUmbralCavEstandarG * kGravedad) / kGravedad;
  // Between t5 and t95 lies 90 % of the integral of a^2, by their definition.
  m.aRms = m.d5_95 > 0.0 ? std::sqrt(0.9 * total / m.d5_95) / kGravedad : 0.0;
  m.tm = periodoMedio(espectroDeFourier(a, n, dt));
  if (!espectrales) {
    m.siHousner = m.asi = m.tp = std::nan("");
    return true;
  }
  const Intensidades i = intensidadesDe(registro, hilos);
  m.siHousner = i.siHousner;
  m.asi = i.asi;
  m.tp = i.tp;
  return true;
}
