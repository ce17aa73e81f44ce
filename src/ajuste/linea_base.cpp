#include "ajuste/linea_base.h"

#include <algorithm>

namespace {

// The correction that takes v and d at T = (n - 1) dt back to zero. The
// ramp t gives v = T^2 / 2 and d = T^3 / 6 there (linear, so exact on the
// segments); t^2 sampled and linear between the samples gives the
// trapezoid's v = T^3 / 3 + dt^2 T / 6 and d = T^4 / 12 + dt^2 T^2 / 12
// (t^2 plus, on each segment, (t - t_k)(t_k+1 - t)).
LineaBase lineaPara(double v, double d, std::size_t n, double dt) {
  const double T = static_cast<double>(n - 1) * dt;
  const double T2 = T * T, h2 = dt * dt;
  const double v1 = T2 / 2.0, d1 = T2 * T / 6.0;
  const double v2 = T2 * T / 3.0 + h2 * T / 6.0, d2 = T2 * T2 / 12.0 + h2 * T2 / 12.0;
  const double determinante = v1 * d2 - v2 * d1;
  LineaBase l;
  l.c1 = (v * d2 - v2 * d) / determinante;
  l.c2 = (v1 * d - v * d1) / determinante;
  return l;
}

// v and d carried over one segment where a goes linearly from a0 to a1.
void integrarSegmento(double a0, double a1, double dt, double& v, double& d) {
  d += dt * v + dt * dt * (2.0 * a0 + a1) / 6.0;
  v += dt * (a0 + a1) / 2.0;
}

}  // namespace

LineaBase corregirLineaBase(std::vector<double>& a, double dt) {
  const std::size_t n = a.size();
  if (n < 2) return LineaBase();
  // The velocity and displacement at the end, over each linear segment.
  double v = 0.0, d = 0.0;
  for (std::size_t k = 0; k + 1 < n; ++k) integrarSegmento(a[k], a[k + 1], dt, v, d);
  const LineaBase l = lineaPara(v, d, n, dt);
  for (std::size_t k = 0; k < n; ++k) {
    const double t = static_cast<double>(k) * dt;
    a[k] -= l.c1 * t + l.c2 * (t * t);
  }
  return l;
}

LineaBase lineaBaseDe(const std::vector<double>& valores, int desde, int muestras, double dt) {
  if (muestras < 2) return LineaBase();
  // Zero before `desde`; after the last value, at rest with what it left.
  double v = 0.0, d = 0.0;
  const int fin = desde + static_cast<int>(valores.size());
  auto valor = [&](int k) {
    return k >= desde && k < fin ? valores[static_cast<std::size_t>(k - desde)] : 0.0;
  };
  int k = std::max(0, desde - 1);
  for (; k + 1 < muestras && k < fin; ++k) integrarSegmento(valor(k), valor(k + 1), dt, v, d);
  // The rest of the record, a at zero: v constant.
  d += v * (static_cast<double>(muestras - 1 - k) * dt);
  return lineaPara(v, d, static_cast<std::size_t>(muestras), dt);
}
