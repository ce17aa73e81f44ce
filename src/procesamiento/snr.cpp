/*
 * Compares the spectrum of a record's opening noise with that of the rest, and derives filter
 * corners from their ratio. espectrosSnr cuts the two windows, brings them to one length and
 * smooths their amplitudes; esquinasPorSnr and snrMinimoEntre then only read the arrays it
 * returns, which run in parallel by frequency.
 */
#include "procesamiento/snr.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "medidas/fourier.h"
#include "medidas/konno_ohmachi.h"

namespace {

constexpr double kAhusadoVentana = 0.05;

// A window of `a` demeaned and tapered, zero-padded to `largo` samples.
std::vector<double> ventana(const std::vector<double>& a, std::size_t desde, std::size_t hasta,
                            std::size_t largo) {
  std::vector<double> v(a.begin() + static_cast<std::ptrdiff_t>(desde),
                        a.begin() + static_cast<std::ptrdiff_t>(hasta));
  double media = 0.0;
  for (double x : v) media += x;
  media /= static_cast<double>(v.size());
  const std::size_t n = v.size();
  // Counted in samples here, not seconds: 101 samples give tau = 5.
  const double tau = kAhusadoVentana * static_cast<double>(n - 1);
  const double pi = std::acos(-1.0);
  for (std::size_t i = 0; i < n; ++i) {
    v[i] -= media;
    const double u = std::min(static_cast<double>(i), static_cast<double>(n - 1 - i));
    if (u < tau) v[i] *= 0.5 * (1.0 - std::cos(pi * u / tau));
  }
  // The zeros go on last, so that they enter neither the mean nor the taper.
  v.resize(largo, 0.0);
  return v;
}

std::vector<double> amplitudNormada(const std::vector<double>& v, double dt, double duracion) {
  EspectroFourier e = espectroDeFourier(v.data(), static_cast<int>(v.size()), dt);
  // The amplitude of steady noise grows with the square root of the time observed, so this makes
  // windows of different length comparable.
  const double raiz = std::sqrt(duracion);
  for (double& x : e.amplitud) x /= raiz;
  return suavizadoKonnoOhmachi(e.amplitud, kAnchoDeBandaSnr);
}

}  // namespace

EspectrosSnr espectrosSnr(const std::vector<double>& a, double dt, double ruido) {
  const std::size_t n = a.size();
  // At least two samples are left for the signal; n below 2 would wrap around. With n = 6000, dt =
  // 0.01 and 10 s of noise, corte is 1000, largo 5000 and df 0.02 Hz.
  const std::size_t corte = std::min(n - 2, static_cast<std::size_t>(std::ceil(ruido / dt)));
  const std::size_t largo = std::max(corte, n - corte);
  const std::vector<double> r = ventana(a, 0, corte, largo), s = ventana(a, corte, n, largo);
  const std::vector<double> ar = amplitudNormada(r, dt, static_cast<double>(corte) * dt);
  const std::vector<double> as = amplitudNormada(s, dt, static_cast<double>(n - corte) * dt);
  EspectrosSnr e;
  const double df = 1.0 / (static_cast<double>(largo) * dt);
  for (std::size_t j = 1; j < ar.size(); ++j) {
    e.frecuencia.push_back(static_cast<double>(j) * df);
    e.ruido.push_back(ar[j]);
    e.senal.push_back(as[j]);
    // Where the noise is exactly zero the ratio counts as infinite, which passes any threshold.
    e.snr.push_back(ar[j] > 0.0 ? as[j] / ar[j] : std::numeric_limits<double>::infinity());
  }
  return e;
}

std::optional<Esquinas> esquinasPorSnr(const EspectrosSnr& e, double fa, double fb, double dt,
                                       double duracion, double ruido, double& menor) {
  menor = std::numeric_limits<double>::infinity();
  // Starting crossed, these stay so when no frequency falls within [fa, fb], and the test below
  // returns nothing; menor is then still infinite.
  std::size_t desde = e.frecuencia.size(), hasta = 0;
  for (std::size_t j = 0; j < e.frecuencia.size(); ++j) {
    if (e.frecuencia[j] < fa || e.frecuencia[j] > fb) continue;
    menor = std::min(menor, e.snr[j]);
    desde = std::min(desde, j);
    hasta = std::max(hasta, j);
  }
  if (desde > hasta || menor < kSnrMinimo) return std::nullopt;
  while (desde > 0 && e.snr[desde - 1] >= kSnrMinimo) --desde;
  while (hasta + 1 < e.snr.size() && e.snr[hasta + 1] >= kSnrMinimo) ++hasta;
  Esquinas c;
  // The band has been widened while the SNR holds: for 2, 4, 5, 3, 1 with only the third inside
  // [fa, fb], it runs from the second to the fourth. A 50 s record with 10 s of noise then keeps
  // the high-pass at 0.1 Hz or above.
  c.pasoAlto = std::max({e.frecuencia[desde], 1.0 / duracion, 1.0 / ruido});
  c.pasoBajo = std::min(e.frecuencia[hasta], 0.75 * 0.5 / dt);
  // The limits just applied can push the corners past each other.
  if (c.pasoAlto >= c.pasoBajo) return std::nullopt;
  return c;
}

double snrMinimoEntre(const EspectrosSnr& e, const Esquinas& esquinas) {
  double menor = std::nan("");
  for (std::size_t j = 0; j < e.frecuencia.size(); ++j) {
    if (e.frecuencia[j] < esquinas.pasoAlto || e.frecuencia[j] > esquinas.pasoBajo) continue;
    // NaN marks that nothing has been found yet; std::min would keep it, hence the separate first
    // case.
    menor = std::isnan(menor) ? e.snr[j] : std::min(menor, e.snr[j]);
  }
  return menor;
}
