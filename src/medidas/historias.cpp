#include "medidas/historias.h"

#include <cmath>

namespace {

// Keeps `x` at time `t` when its magnitude is larger than the peak's.
void considerar(Pico& p, double x, double t) {
  if (std::fabs(x) > p.valor) {
    p.valor = std::fabs(x);
    p.tiempo = t;
  }
}

}  // namespace

Historias historiasDe(const double* a, int n, double dt) {
  Historias h;
  h.t.resize(static_cast<std::size_t>(n));
  h.a.assign(a, a + n);
  h.v.assign(static_cast<std::size_t>(n), 0.0);
  h.d.assign(static_cast<std::size_t>(n), 0.0);
  for (int i = 0; i < n; ++i) h.t[static_cast<std::size_t>(i)] = static_cast<double>(i) * dt;
  for (std::size_t i = 0; i + 1 < h.a.size(); ++i) {
    // Over a segment a = a_i + s tau: v gains dt (a_i + a_i+1)/2 and d
    // gains v_i dt + dt^2 (2 a_i + a_i+1)/6, exactly.
    h.v[i + 1] = h.v[i] + dt * (h.a[i] + h.a[i + 1]) / 2.0;
    h.d[i + 1] = h.d[i] + h.v[i] * dt + dt * dt * (2.0 * h.a[i] + h.a[i + 1]) / 6.0;
  }
  return h;
}

Pico picoDeAceleracion(const Historias& h) {
  Pico p;
  for (std::size_t i = 0; i < h.a.size(); ++i) considerar(p, h.a[i], h.t[i]);
  return p;
}

Pico picoDeVelocidad(const Historias& h) {
  Pico p;
  if (h.t.empty()) return p;
  const double dt = h.t.size() > 1 ? h.t[1] : 0.0;
  considerar(p, h.v[0], 0.0);
  for (std::size_t i = 0; i + 1 < h.a.size(); ++i) {
    // v is extreme within the segment where a, its derivative, crosses zero.
    const double ai = h.a[i], s = (h.a[i + 1] - ai) / dt;
    if (s != 0.0) {
      const double tau = -ai / s;
      if (tau > 0.0 && tau < dt) considerar(p, h.v[i] + ai * tau + s * tau * tau / 2.0, h.t[i] + tau);
    }
    considerar(p, h.v[i + 1], h.t[i + 1]);
  }
  return p;
}

Pico picoDeDesplazamiento(const Historias& h) {
  Pico p;
  if (h.t.empty()) return p;
  const double dt = h.t.size() > 1 ? h.t[1] : 0.0;
  considerar(p, h.d[0], 0.0);
  for (std::size_t i = 0; i + 1 < h.a.size(); ++i) {
    // d is extreme where v = v_i + a_i tau + s tau^2/2 crosses zero.
    const double vi = h.v[i], ai = h.a[i], s = (h.a[i + 1] - ai) / dt;
    double raices[2];
    int cuantas = 0;
    if (s == 0.0) {
      if (ai != 0.0) raices[cuantas++] = -vi / ai;
    } else {
      const double disc = ai * ai - 2.0 * s * vi;
      if (disc >= 0.0) {
        // The root of the larger magnitude first, the other from their
        // product, so that neither loses its digits.
        const double q = -(ai + std::copysign(std::sqrt(disc), ai));
        if (q != 0.0) {
          raices[cuantas++] = q / s;
          raices[cuantas++] = 2.0 * vi / q;
        } else {
          raices[cuantas++] = 0.0;
        }
      }
    }
    for (int k = 0; k < cuantas; ++k) {
      const double tau = raices[k];
      if (tau > 0.0 && tau < dt) {
        considerar(p, h.d[i] + vi * tau + ai * tau * tau / 2.0 + s * tau * tau * tau / 6.0,
                   h.t[i] + tau);
      }
    }
    considerar(p, h.d[i + 1], h.t[i + 1]);
  }
  return p;
}
