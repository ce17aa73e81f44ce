#include "calculo/inelastico.h"

#include <algorithm>
#include <cmath>

#include "calculo/constantes.h"
#include "calculo/tramo.h"

namespace {

// Sub-steps of at most this fraction of the period, under half the damped
// period of either stiffness: the acceleration vanishes at most once in one.
constexpr double kFraccionDelPeriodo = 1.0 / 4.0;

// Phase changes at one instant beyond which the step is simply taken: only
// a state balanced exactly on the yield surface could ask for more.
constexpr int kCambiosSinAvance = 4;

}  // namespace

OsciladorBilineal::OsciladorBilineal(const double* ag, int n, double dt, double T, double xi,
                                     double alfa)
    : ag_(ag), n_(n), alfa_(alfa) {
  const double w = kDosPi / T;
  k_ = w * w;
  c_ = 2.0 * xi * w;
  subpasos_ = std::max(1, static_cast<int>(std::ceil(dt / (kFraccionDelPeriodo * T))));
  h_ = dt / subpasos_;
  inversoDt_ = 1.0 / dt;
}

namespace {

// The motion of one trial of fy, event by event.
class Marcha {
 public:
  Marcha(double k, double c, double alfa, double h, double fy)
      : elastico_(k, c, h),
        plastico_(alfa * k, c, h),
        h_(h),
        elastica_(!std::isfinite(fy)),
        uy_(elastica_ ? 0.0 : fy / k),
        fuerzaElastica_((1.0 - alfa) * k),
        fuerzaPlastica_((1.0 - alfa) * fy) {}

  double pico() const { return pico_; }

  // The sub-step of the load L + q tau, L at its start.
  void subpaso(double L, double q) {
    if (fase_ == 0 && pasoMonotono(L, q)) return;
    double resto = h_;
    int cambiosSinAvance = 0;
    while (resto > 0.0) {
      const double corte = fase_ == 0 ? elastica(L, q, resto) : plastica(L, q, resto);
      if (corte < 0.0) return;
      // The phase changed at `corte`: the rest of the sub-step goes on in the new one.
      L += q * corte;
      resto -= corte;
      if (corte == 0.0 && ++cambiosSinAvance > kCambiosSinAvance) {
        // At rest on the yield surface under no load at all: the spring
        // holds; an overshoot of a rounding is caught at the next step.
        descargar();
        x_ = elastico_.en(x_, cargaElastica(L), q, resto);
        anotar(x_.u);
        return;
      }
    }
  }

 private:
  double cargaElastica(double L) const { return L + fuerzaElastica_ * up_; }
  void anotar(double u) { pico_ = std::max(pico_, std::fabs(u)); }
  void descargar() {
    if (fase_ != 0) up_ = x_.u - fase_ * uy_;
    fase_ = 0;
  }

  // Most sub-steps: elastic, the velocity keeping its sign throughout (the
  // same at both ends, and not turning toward zero as the acceleration
  // changes sign, or too large to reach it under the largest acceleration
  // the step can have), the spring within its yield displacement at the end.
  bool pasoMonotono(double L, double q) {
    const double p0 = cargaElastica(L);
    const Estado fin = elastico_.pasoCompleto(x_, p0, q);
    if (!(x_.v * fin.v > 0.0)) return false;
    const double a0 = elastico_.aceleracion(x_, p0, q, 0.0);
    const double a1 = elastico_.aceleracion(fin, p0, q, h_);
    if (a0 * a1 < 0.0 && x_.v * a0 < 0.0 &&
        std::fabs(x_.v) <= elastico_.cambioHastaElGiro(x_, a0, q, h_)) {
      return false;
    }
    if (!elastica_ && !(std::fabs(fin.u - up_) < uy_)) return false;
    x_ = fin;
    anotar(fin.u);
    return true;
  }

  // The elastic phase over [0, resto]: where it yields, or -1 if it does not.
  double elastica(double L, double q, double resto) {
    const TramoEnCurso m(elastico_, x_, cargaElastica(L), q, resto, resto == h_);
    // Most steps can hold neither a new peak nor the yield displacement:
    // their zeros of the velocity are not needed.
    if (m.sencillo() && m.cota(0.0) <= pico_ && (elastica_ || m.cota(up_) < uy_)) {
      x_ = m.fin();
      return -1.0;
    }
    Punto z[2];
    const int numCeros = m.ceros(z);
    // u is monotone between the velocity's zeros: on each piece the spring
    // reaches the yield displacement, if at all, where the piece ends.
    Punto desde{0.0, m.inicio()};
    for (int i = 0; i <= numCeros; ++i) {
      const Punto hasta = i < numCeros ? z[i] : Punto{resto, m.fin()};
      const double d = hasta.e.u - up_;
      if (!elastica_ && std::fabs(d) >= uy_) return fluir(m, desde, hasta, d > 0.0 ? 1 : -1);
      anotar(hasta.e.u);
      desde = hasta;
    }
    x_ = m.fin();
    return -1.0;
  }

  // Yields toward `s` where u - up first reaches s uy within [desde, hasta].
  double fluir(const TramoEnCurso& m, const Punto& desde, const Punto& hasta, int s) {
    const double limite = up_ + s * uy_;
    const double g0 = desde.e.u - limite;
    const Punto p = s * g0 >= 0.0 ? desde
                                  : raiz(
                                        [&](double tau, Estado& e, double& d) {
                                          e = m.en(tau);
                                          d = e.v;
                                          return e.u - limite;
                                        },
                                        desde, g0, hasta, hasta.e.u - limite);
    x_ = p.e;
    anotar(x_.u);
    fase_ = s;
    return p.t;
  }

  // Yielding goes on while the velocity keeps its sign: it ends at the
  // first zero, or at once if the velocity is already turning.
  double plastica(double L, double q, double resto) {
    const double s = fase_;
    const TramoEnCurso m(plastico_, x_, L - s * fuerzaPlastica_, q, resto, resto == h_);
    Punto vuelta{-1.0, {}};
    Punto z[2];
    if (!(s * m.sentidoInicial() > 0.0)) {
      vuelta = {0.0, x_};
    } else if (m.ceros(z) > 0) {
      vuelta = z[0];
    } else if (m.fin().v == 0.0) {
      vuelta = {resto, m.fin()};
    }
    if (vuelta.t < 0.0) {
      x_ = m.fin();
      anotar(x_.u);
      return -1.0;
    }
    x_ = {vuelta.e.u, 0.0};  // the turning point, whatever the root's last bit
    anotar(x_.u);
    descargar();
    return vuelta.t;
  }

  const Tramo elastico_, plastico_;
  const double h_;
  const bool elastica_;
  const double uy_, fuerzaElastica_, fuerzaPlastica_;
  Estado x_;
  double up_ = 0.0;  // where the elastoplastic spring is unstretched
  int fase_ = 0;     // 0 elastic; +1, -1 yielding that way
  double pico_ = 0.0;
};

}  // namespace

double OsciladorBilineal::desplazamientoMaximo(double fy, double tope) const {
  Marcha marcha(k_, c_, alfa_, h_, fy);
  for (int i = 0; i < n_; ++i) {
    // The interval past the last sample goes down to zero: the record ends at rest.
    const double a0 = ag_[i], a1 = i + 1 < n_ ? ag_[i + 1] : 0.0;
    // The load -ag, linear over the interval.
    const double q = (a0 - a1) * inversoDt_;
    for (int j = 0; j < subpasos_; ++j) {
      marcha.subpaso(-a0 + q * (j * h_), q);
      if (marcha.pico() > tope) return marcha.pico();
    }
  }
  return marcha.pico();
}
