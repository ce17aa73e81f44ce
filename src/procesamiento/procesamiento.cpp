/*
 * Processes one acceleration record and measures the result. procesar works on a copy: it removes
 * mean and trend, tapers the ends, sets the record among zeros, filters, corrects the baseline,
 * and then integrates to get peaks and final values. The order matters, since each step prepares
 * the ends of the record for the next. banderasDe comes last because it compares the final values
 * with the peaks, and it also reads the untouched input.
 */
#include "procesamiento/procesamiento.h"

#include <algorithm>
#include <cmath>

#include "calculo/constantes.h"
#include "dominio/registros.h"
#include "medidas/historias.h"
#include "procesamiento/base_polinomica.h"

namespace {

// The quality thresholds: what is left at the end after a baseline that
// closed the record, and how many samples at the peak make a clipped one.
constexpr double kVelocidadFinal = 0.01;       // of PGV
constexpr double kDesplazamientoFinal = 0.05;  // of PGD
constexpr int kMuestrasSaturadas = 5;
// A record shorter than this many periods of its high-pass corner has
// too little of what the corner lets through to tell it from the trend.
constexpr double kPeriodosDelPasoAlto = 2.0;

void quitarMediaYTendencia(std::vector<double>& a, double dt, std::optional<double> ruido) {
  const std::size_t n = a.size();
  std::size_t hasta = n;
  // The window is rounded up to whole samples, 0.25 s at dt = 0.1 giving 3, and kept within 1 and
  // n so that the division by hasta is defined and no read passes the end.
  if (ruido)
    hasta = std::clamp<std::size_t>(static_cast<std::size_t>(std::ceil(*ruido / dt)), 1, n);
  double media = 0.0;
  for (std::size_t i = 0; i < hasta; ++i) media += a[i];
  media /= static_cast<double>(hasta);
  for (double& x : a) x -= media;
  // The least-squares line, in i about the middle sample, where its two
  // terms do not mix.
  const double centro = 0.5 * static_cast<double>(n - 1);
  double sxy = 0.0, sxx = 0.0, sy = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double x = static_cast<double>(i) - centro;
    sxy += x * a[i];
    sxx += x * x;
    sy += a[i];
  }
  // Because x sums to zero, sy / n is the level by itself. For -1, 0, 1 the slope is 2 / 2 = 1 and
  // the level 0, which leaves only zeros. sxx is zero for a single sample.
  const double pendiente = sxx > 0.0 ? sxy / sxx : 0.0, nivel = sy / static_cast<double>(n);
  for (std::size_t i = 0; i < n; ++i) a[i] -= nivel + pendiente * (static_cast<double>(i) - centro);
}

void ahusar(std::vector<double>& a, double dt, double fraccion) {
  const std::size_t n = a.size();
  const double tau = fraccion * static_cast<double>(n - 1) * dt;
  // Without a taper there is nothing to scale, and u / tau below would divide by zero.
  if (tau <= 0.0) return;
  const double pi = std::acos(-1.0);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) * dt;
    const double desdeElFin = static_cast<double>(n - 1 - i) * dt;
    // The distance to the nearer end lets one formula serve both: the weight is 0 at the end
    // sample, 0.5 at tau / 2 and reaches 1 at tau.
    const double u = std::min(t, desdeElFin);
    if (u < tau) a[i] *= 0.5 * (1.0 - std::cos(pi * u / tau));
  }
}

}  // namespace

// Order 4 with a 0.1 Hz corner asks for 1.5 * 4 / 0.1 = 60 s, or 6000 samples at dt = 0.01.
int muestrasDeRelleno(double dt, double pasoAlto, int orden) {
  return static_cast<int>(std::ceil(1.5 * orden / pasoAlto / dt));
}

Esquinas esquinasPorMagnitud(double magnitud, double dt) {
  Esquinas e;
  if (magnitud < 3.5) {
    e = {0.5, 25.0};
  } else if (magnitud < 5.5) {
    e = {0.3, 35.0};
  } else {
    e = {0.1, 40.0};
  }
  // At dt = 0.01 the limit is 37.5 Hz and lowers only the 40; at dt = 0.02 it is 18.75 Hz and
  // lowers all three.
  e.pasoBajo = std::min(e.pasoBajo, 0.75 * 0.5 / dt);
  return e;
}

Procesado procesar(const std::vector<double>& a, double dt, const PedidoProcesamiento& p) {
  std::vector<double> x = a;
  quitarMediaYTendencia(x, dt, p.ruido);
  ahusar(x, dt, p.ahusado);
  Procesado r;
  r.relleno = muestrasDeRelleno(dt, p.esquinas.pasoAlto, p.orden);
  const std::size_t antes = static_cast<std::size_t>(r.relleno);
  const int propia = static_cast<int>(x.size()) + 2 * r.relleno;
  // The zeros a fast length adds go after the record's own pad.
  std::vector<double> y(static_cast<std::size_t>(longitudRapida(propia)), 0.0);
  std::copy(x.begin(), x.end(), y.begin() + static_cast<std::ptrdiff_t>(antes));
  filtrarAcausal(y, dt, p.esquinas, p.orden, p.instrumento ? &*p.instrumento : nullptr);
  corregirBasePolinomica(y, dt);
  if (p.recortar) {
    // The cut starts at the same offset the record was copied to, and has the length of the input.
    r.a.assign(y.begin() + static_cast<std::ptrdiff_t>(antes),
               y.begin() + static_cast<std::ptrdiff_t>(antes + a.size()));
  } else {
    r.a = std::move(y);
  }
  // From cm/s^2 to m/s^2 before integrating. The histories come from r.a as returned, so with
  // recortar they start at the record's first sample and not in the pad.
  std::vector<double> m(r.a.size());
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = r.a[i] / kCmPorM;
  const Historias h = historiasDe(m.data(), static_cast<int>(m.size()), dt);
  r.pga = picoDeAceleracion(h).valor / kGravedad;
  r.pgv = picoDeVelocidad(h).valor;
  r.pgd = picoDeDesplazamiento(h).valor;
  r.vFinal = h.v.back();
  r.dFinal = h.d.back();
  r.banderas = banderasDe(a, dt, r, p);
  return r;
}

std::vector<std::string> banderasDe(const std::vector<double>& original, double dt,
                                    const Procesado& r, const PedidoProcesamiento& p) {
  std::vector<std::string> b;
  // Strictly greater, so a record of zeros raises neither flag. With a PGV of 0.2 m/s, more than
  // 0.002 m/s left at the end does.
  if (std::fabs(r.vFinal) > kVelocidadFinal * r.pgv) b.emplace_back("velocidad_final");
  if (std::fabs(r.dFinal) > kDesplazamientoFinal * r.pgd) b.emplace_back("desplazamiento_final");
  double mayor = 0.0;
  for (double v : original) mayor = std::max(mayor, std::fabs(v));
  int seguidas = 0, masLarga = 0;
  for (double v : original) {
    // Exact equality with the largest absolute value, counted over consecutive samples of the
    // original, as filtering would blur a flat top. A record of zeros never counts.
    seguidas = mayor > 0.0 && std::fabs(v) == mayor ? seguidas + 1 : 0;
    masLarga = std::max(masLarga, seguidas);
  }
  if (masLarga >= kMuestrasSaturadas) b.emplace_back("saturado");
  const double duracion = static_cast<double>(original.size() - 1) * dt;
  // With a 0.1 Hz corner, anything under 20 s is short.
  if (duracion < kPeriodosDelPasoAlto / p.esquinas.pasoAlto) b.emplace_back("corto");
  if (p.recortar) b.emplace_back("recortado");
  return b;
}
