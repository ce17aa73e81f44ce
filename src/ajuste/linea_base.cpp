#include "ajuste/linea_base.h"

#include <algorithm>

namespace {

// The line that takes v and d at T = (n - 1) dt back to zero: a constant
// c0 gives v = c0 T, d = c0 T^2 / 2 there, and c1 t gives c1 T^2 / 2 and
// c1 T^3 / 6 (both linear, so exact on the segments); the 2x2 system has
// determinant -T^4 / 12.
LineaBase lineaPara(double v, double d, std::size_t n, double dt) {
  LineaBase l;
  const double T = static_cast<double>(n - 1) * dt;
  l.c1 = (12.0 / (T * T * T)) * (T * v / 2.0 - d);
  l.c0 = (v - l.c1 * T * T / 2.0) / T;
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
  for (std::size_t k = 0; k < n; ++k) a[k] -= l.c0 + l.c1 * (static_cast<double>(k) * dt);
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
