#include "ajuste/jacobiano.h"

#include <algorithm>
#include <cmath>

#include "ajuste/linea_base.h"
#include "ajuste/respuesta_ondicula.h"
#include "calculo/constantes.h"
#include "calculo/paralelo.h"
#include "calculo/tramo.h"
#include "dominio/registros.h"

namespace {

// An oscillator forgets its start once free vibration has decayed to 1e-5
// of it: exp(-xi w t) = 1e-5.
double memoria(double T, double xi) { return std::log(1e5) / (xi * (kDosPi / T)); }

// u at time t of oscillator `tramo` (exact for a load linear between
// samples) under `valores`, the load from sample `desde` on and zero
// elsewhere, from rest at sample `inicio`.
double respuestaEn(const Tramo& tramo, int desde, const std::vector<double>& valores, int inicio,
                   double t, double dt) {
  const int fin = desde + static_cast<int>(valores.size()) - 1;  // last sample of w
  auto valor = [&](int k) {
    return k >= desde && k <= fin ? valores[static_cast<std::size_t>(k - desde)] : 0.0;
  };
  // The wavelet's last interval goes down to zero at fin + 1; after it, free vibration.
  const int ultimo = std::min(static_cast<int>(std::floor(t / dt)), fin + 1);
  Estado x;
  int k = inicio;
  for (; k < ultimo; ++k) {
    const double p0 = valor(k);
    x = tramo.pasoCompleto(x, p0, (valor(k + 1) - p0) / dt);
  }
  const double resto = t - static_cast<double>(k) * dt;
  if (resto <= 0.0) return x.u;
  const double p0 = valor(k);
  return tramo.en(x, p0, k <= fin ? (valor(k + 1) - p0) / dt : 0.0, resto).u;
}

// The states after the whole of `w`, at its last sample's next, where it is
// back to zero, of four oscillators from rest at its first sample: the
// steps of respuestaEn(), the four side by side, as they do not wait on
// one another.
void despuesDeLaOndicula(const Tramo* const tramos[4], const OndiculaMuestreada& w, double dt,
                         Estado x[4]) {
  const int fin = w.desde + static_cast<int>(w.valores.size()) - 1;
  for (int k = w.desde; k <= fin; ++k) {
    const double p0 = w.valores[static_cast<std::size_t>(k - w.desde)];
    const double p1 = k < fin ? w.valores[static_cast<std::size_t>(k + 1 - w.desde)] : 0.0;
    const double q = (p1 - p0) / dt;
    for (int r = 0; r < 4; ++r) x[r] = tramos[r]->pasoCompleto(x[r], p0, q);
  }
}

// A wavelet of this many samples a period, or more, is what its closed
// form says (the load linear between samples differs from it by under 2 %).
constexpr double kMuestrasPorPeriodo = 20.0;

// The closed form, less what the part of the wavelet before the record's
// start left at t = 0 (it is not added), as free vibration from there.
double respuestaCerrada(const Tramo& tramo, double T, double xi, const Ondicula& w, double tPico,
                        double t) {
  const RespuestaOndicula r(T, xi, w, tPico);
  double u = r.en(t).u;
  if (tPico - w.desfase - w.alcance() < 0.0) u -= tramo.en(r.en(0.0), 0.0, 0.0, t).u;
  return u;
}

}  // namespace

double ahusadoDeInicio(int k, double dt, double reposo) {
  if (static_cast<double>(k) * dt >= reposo) return 1.0;
  const double pi = std::acos(-1.0);
  return 0.5 * (1.0 - std::cos(pi * static_cast<double>(k) * dt / reposo));
}

OndiculaMuestreada muestrear(const Ondicula& w, double tPico, double dt, int muestras,
                             double reposo) {
  const double centro = tPico - w.desfase;
  const int desde = std::max(0, static_cast<int>(std::ceil((centro - w.alcance()) / dt)));
  const int hasta =
      std::min(muestras - 1, static_cast<int>(std::floor((centro + w.alcance()) / dt)));
  OndiculaMuestreada m;
  m.desde = desde;
  if (hasta < desde) return m;
  m.valores.resize(static_cast<std::size_t>(hasta - desde + 1));
  // cos(W s) exp(-s^2/g^2) step by step: the cosine as the real part of a
  // turning phasor, the Gaussian by its ratio from one sample to the next,
  // exp(-(2 s dt + dt^2)/g^2), itself multiplied by exp(-2 dt^2/g^2) each
  // step; both restarted every few hundred samples, so that rounding does
  // not build up.
  constexpr int kReinicio = 256;
  const double g2 = w.gamma * w.gamma;
  const double cw = std::cos(w.omegaP * dt), sw = std::sin(w.omegaP * dt);
  const double cambio = std::exp(-2.0 * dt * dt / g2);
  double re = 0.0, im = 0.0, gauss = 0.0, razon = 0.0;
  for (int k = desde; k <= hasta; ++k) {
    const std::size_t j = static_cast<std::size_t>(k - desde);
    if (j % kReinicio == 0) {
      const double s = static_cast<double>(k) * dt - centro;
      re = std::cos(w.omegaP * s);
      im = std::sin(w.omegaP * s);
      gauss = std::exp(-s * s / g2);
      razon = std::exp(-(2.0 * s * dt + dt * dt) / g2);
    }
    m.valores[j] = re * gauss;
    const double r = re * cw - im * sw;
    im = re * sw + im * cw;
    re = r;
    gauss *= razon;
    razon *= cambio;
  }
  for (int k = desde; k <= hasta && static_cast<double>(k) * dt < reposo; ++k) {
    double& v = m.valores[static_cast<std::size_t>(k - desde)];
    const double antes = v;
    v *= ahusadoDeInicio(k, dt, reposo);
    m.quitado.push_back(antes - v);
  }
  return m;
}

std::vector<OndiculasDeLugar> muestrearLugares(const std::vector<Ondicula>& ondiculas,
                                               const std::vector<Lugar>& lugares, double dt,
                                               int muestras, double reposo, int hilos) {
  std::vector<OndiculasDeLugar> m(lugares.size());
  enParalelo(static_cast<int>(lugares.size()), hilos, [&](int jj) {
    const std::size_t j = static_cast<std::size_t>(jj);
    for (int k = 0; k < 2; ++k) {
      if (lugares[j].peso[k] != 0.0)
        m[j].en[k] = muestrear(ondiculas[j], lugares[j].tiempo[k], dt, muestras, reposo);
    }
  });
  return m;
}

namespace {

// C, or only its diagonal (each wavelet's effect on peak j alone) where
// `soloDiagonal`.
std::vector<double> influencia(const std::vector<double>& periodos, double xi, double dt,
                               const LineaBase& base, const std::vector<Ondicula>& ondiculas,
                               const std::vector<Lugar>& lugares,
                               const std::vector<OndiculasDeLugar>& muestreadas,
                               const std::vector<PicoAjuste>& picos, int hilos, bool soloDiagonal) {
  const std::size_t m = periodos.size(), n = lugares.size();
  std::vector<double> C(m * n, 0.0);
  std::vector<Tramo> tramos;
  std::vector<double> memorias;
  // Each oscillator's response at its peak to each term of the baseline
  // correction: the one that follows a wavelet is made of them, and takes
  // its part of the wavelet's effect away.
  std::vector<CoeficientesLineaBase> alaBase(m);
  for (std::size_t i = 0; i < m; ++i) {
    const double w = kDosPi / periodos[i];
    tramos.emplace_back(w * w, 2.0 * xi * w, dt);
    memorias.push_back(memoria(periodos[i], xi));
    for (int q = 0; q < kGradoLineaBase; ++q)
      alaBase[i][static_cast<std::size_t>(q)] = base.respuesta(w, xi, q, picos[i].tiempo);
  }
  enParalelo(static_cast<int>(n), hilos, [&](int jj) {
    const std::size_t j = static_cast<std::size_t>(jj);
    const Ondicula& ondicula = ondiculas[j];
    const bool cerrada = ondicula.periodo >= kMuestrasPorPeriodo * dt;
    for (int k = 0; k < 2; ++k) {
      const double peso = lugares[j].peso[k];
      const OndiculaMuestreada& w = muestreadas[j].en[k];
      if (peso == 0.0 || w.valores.empty()) continue;
      const CoeficientesLineaBase linea = base.de(w.valores, w.desde);
      const int fin = w.desde + static_cast<int>(w.valores.size()) - 1;
      // The peaks that feel the whole sampled wavelet, whose integrations
      // run alike, four at a time.
      struct Pendiente {
        std::size_t i;
        double u, direccion;
      };
      std::vector<Pendiente> pendientes;
      // Peak i's Psa [g] moves by w^2 u of the unit wavelet in cm/s^2.
      auto anotar = [&](std::size_t i, double direccion, double u) {
        const double wi = kDosPi / periodos[i];
        C[j * m + i] += direccion * wi * wi * u / (kCmPorM * kGravedad);
      };
      auto integrarPendientes = [&]() {
        const Tramo* juntos[4];
        Estado x[4];
        for (std::size_t r = 0; r < 4; ++r)
          juntos[r] = &tramos[pendientes[std::min(r, pendientes.size() - 1)].i];
        despuesDeLaOndicula(juntos, w, dt, x);
        for (std::size_t r = 0; r < pendientes.size(); ++r) {
          const std::size_t i = pendientes[r].i;
          const double resto = picos[i].tiempo - static_cast<double>(fin + 1) * dt;
          double u = pendientes[r].u;
          u += resto <= 0.0 ? x[r].u : tramos[i].en(x[r], 0.0, 0.0, resto).u;
          anotar(i, pendientes[r].direccion, u);
        }
        pendientes.clear();
      };
      const std::size_t primera = soloDiagonal ? j : 0, ultima = soloDiagonal ? j + 1 : m;
      for (std::size_t i = primera; i < ultima; ++i) {
        const double t = picos[i].tiempo;
        const double direccion = (k == 0 ? picos[i].e1 : picos[i].e2) * peso;
        if (direccion == 0.0) continue;
        double u = 0.0;
        for (std::size_t q = 0; q < linea.size(); ++q) u -= linea[q] * alaBase[i][q];
        // A wavelet after the peak cannot move it; one long forgotten does not.
        const double olvido = t - memorias[i];
        if (static_cast<double>(w.desde) * dt < t && static_cast<double>(fin) * dt >= olvido) {
          if (cerrada) {
            u += respuestaCerrada(tramos[i], periodos[i], xi, ondicula, lugares[j].tiempo[k], t);
            // The closed form is of the whole wavelet: the few samples the
            // taper took away are integrated apart and taken off.
            if (!w.quitado.empty()) u -= respuestaEn(tramos[i], w.desde, w.quitado, w.desde, t, dt);
          } else {
            const int inicio = std::max(w.desde, static_cast<int>(std::ceil(olvido / dt)));
            if (inicio == w.desde && static_cast<int>(std::floor(t / dt)) > fin) {
              pendientes.push_back({i, u, direccion});
              if (pendientes.size() == 4) integrarPendientes();
              continue;
            }
            u += respuestaEn(tramos[i], w.desde, w.valores, inicio, t, dt);
          }
        }
        anotar(i, direccion, u);
      }
      if (!pendientes.empty()) integrarPendientes();
    }
  });
  return C;
}

}  // namespace

std::vector<double> matrizDeInfluencia(const std::vector<double>& periodos, double xi, double dt,
                                       const LineaBase& base,
                                       const std::vector<Ondicula>& ondiculas,
                                       const std::vector<Lugar>& lugares,
                                       const std::vector<OndiculasDeLugar>& muestreadas,
                                       const std::vector<PicoAjuste>& picos, int hilos) {
  return influencia(periodos, xi, dt, base, ondiculas, lugares, muestreadas, picos, hilos, false);
}

std::vector<double> efectosPropios(const std::vector<double>& periodos, double xi, double dt,
                                   const LineaBase& base, const std::vector<Ondicula>& ondiculas,
                                   const std::vector<Lugar>& lugares,
                                   const std::vector<OndiculasDeLugar>& muestreadas, int hilos) {
  std::vector<PicoAjuste> dondeVan(lugares.size());
  for (std::size_t j = 0; j < lugares.size(); ++j) {
    dondeVan[j].tiempo = lugares[j].tiempo[0];
    dondeVan[j].e1 = lugares[j].peso[0];
    dondeVan[j].e2 = lugares[j].peso[1];
  }
  const std::vector<double> C =
      influencia(periodos, xi, dt, base, ondiculas, lugares, muestreadas, dondeVan, hilos, true);
  std::vector<double> e(lugares.size());
  for (std::size_t j = 0; j < e.size(); ++j) e[j] = C[j * lugares.size() + j];
  return e;
}
