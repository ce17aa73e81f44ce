#include <algorithm>
#include <cmath>
#include <limits>

#include "calculo/inelastico.h"
#include "calculo/interrupcion.h"

namespace {

// The scan's ratio between trials near a target: fine enough that mu(fy)
// does not rise past it and fall back between two of them on real records.
constexpr double kRazonDeBarrido = 0.97;
constexpr double kRazonMayor = 0.9;
constexpr double kTolerancia = 1e-3;
// A strength a million times below the elastic force: no structure; the
// search gives up there rather than scan for ever.
constexpr double kReduccionMaxima = 1e6;

// The next trial's strength, as a fraction of the last: halfway in log fy
// to where the equal-displacement rule (mu proportional to 1 / fy) puts
// the target, so that a long way to it takes few trials, but never more
// than 10 % down, nor less than the scan's own step, which takes it the
// last part of the way. On six records (five real, white noise), 111
// periods, two hardenings and six ductilities, 7992 strengths, it takes 40 %
// fewer trials than 3 % steps all the way, and misses the largest strength
// as often: against a scan of 0.5 % steps, both land on a smaller one in 6
// or 7 of them, where mu(fy) passes the target over a range narrower than
// their steps.
double razonDeBarrido(double mu, double objetivo) {
  return std::min(kRazonDeBarrido, std::max(kRazonMayor, std::sqrt(mu / objetivo)));
}

struct Busqueda {
  const OsciladorBilineal& oscilador;
  int integraciones = 0;

  // mu(fy); above `muTope` only a value beyond it, the trial cut short.
  double ductilidad(double fy, double muTope) {
    comprobarInterrupcion();
    ++integraciones;
    const double uy = fy / oscilador.rigidez();
    return oscilador.desplazamientoMaximo(fy, muTope * uy) / uy;
  }

  bool cumple(double mu, double objetivo) const {
    return std::fabs(mu / objetivo - 1.0) <= kTolerancia;
  }

  // Within [abajo, arriba], mu(abajo) >= objetivo > mu(arriba): bisection
  // in log fy, the larger end first when both are close enough.
  Resistencia biseccion(double objetivo, double abajo, double muAbajo, double arriba,
                        double muArriba) {
    const double tope = objetivo * (1.0 + kTolerancia);
    for (;;) {
      if (cumple(muArriba, objetivo)) return {arriba, integraciones, true};
      if (cumple(muAbajo, objetivo)) return {abajo, integraciones, true};
      const double medio = std::sqrt(abajo * arriba);
      if (!(medio > abajo && medio < arriba)) break;
      const double mu = ductilidad(medio, tope);
      if (mu >= objetivo) {
        abajo = medio;
        muAbajo = mu;
      } else {
        arriba = medio;
        muArriba = mu;
      }
    }
    // mu(fy) jumps across the target here: the nearer end, flagged.
    const bool masCercaArriba =
        std::fabs(muArriba / objetivo - 1.0) <= std::fabs(muAbajo / objetivo - 1.0);
    return {masCercaArriba ? arriba : abajo, integraciones, false};
  }
};

}  // namespace

std::vector<Resistencia> resistenciasParaDuctilidades(const OsciladorBilineal& oscilador,
                                                      const std::vector<double>& ductilidades) {
  std::vector<Resistencia> resultado(ductilidades.size());
  std::vector<size_t> orden(ductilidades.size());
  for (size_t i = 0; i < orden.size(); ++i) orden[i] = i;
  std::stable_sort(orden.begin(), orden.end(),
                   [&](size_t a, size_t b) { return ductilidades[a] < ductilidades[b]; });
  Busqueda busqueda{oscilador};
  const double f0 =
      oscilador.rigidez() * oscilador.desplazamientoMaximo(std::numeric_limits<double>::infinity());
  ++busqueda.integraciones;
  size_t siguiente = 0;
  // mu = 1 is the elastic system; a record that never moves it needs no strength.
  while (siguiente < orden.size() && (ductilidades[orden[siguiente]] <= 1.0 || !(f0 > 0.0)))
    resultado[orden[siguiente++]] = {f0, busqueda.integraciones, true};
  if (siguiente == orden.size()) return resultado;
  const double muTope = ductilidades[orden.back()] * (1.0 + kTolerancia);
  double arriba = f0, muArriba = 1.0;
  double fy = f0;
  while (siguiente < orden.size()) {
    fy *= razonDeBarrido(muArriba, ductilidades[orden[siguiente]]);
    if (fy < f0 / kReduccionMaxima) {
      for (; siguiente < orden.size(); ++siguiente)
        resultado[orden[siguiente]] = {fy, busqueda.integraciones, false, false};
      break;
    }
    const double mu = busqueda.ductilidad(fy, muTope);
    for (; siguiente < orden.size() && ductilidades[orden[siguiente]] <= mu; ++siguiente) {
      resultado[orden[siguiente]] =
          busqueda.biseccion(ductilidades[orden[siguiente]], fy, mu, arriba, muArriba);
    }
    arriba = fy;
    muArriba = mu;
  }
  return resultado;
}
