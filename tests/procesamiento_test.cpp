// The processing of an uncorrected record, step by step against closed
// forms, and as a whole against a network's own corrected volume of the
// same record.
#include "procesamiento/procesamiento.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calculo/tramo.h"
#include "carpeta.h"
#include "medidas/historias.h"
#include "procesamiento/base_polinomica.h"
#include "procesamiento/filtro.h"
#include "procesamiento/snr.h"
#include "registro_texto.h"

namespace {

const double kPi = std::acos(-1.0);

// A sine on a bin of the transform (a whole number of cycles over its
// length), so that its DFT is that one frequency alone.
std::vector<double> seno(int n, int ciclos, double fase) {
  std::vector<double> x(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) x[i] = std::sin(2.0 * kPi * ciclos * i / n + fase);
  return x;
}

TEST(Procesamiento, ElFiltroDejaUnSenoEnSuFaseConLaAmplitudDeSuForma) {
  const int n = 8192;
  const double dt = 0.01;
  const double df = 1.0 / (n * dt);
  // The corners on bins: a sine at the high-pass corner, far below the
  // low-pass one, comes out at 1/sqrt(2); one inside the band at
  // [1 + (fh/f)^8]^(-1/2) [1 + (f/fl)^8]^(-1/2), order 4.
  const Esquinas e{64 * df, 2048 * df};
  struct Caso {
    int ciclos;
    double ganancia;
  };
  const double r = 64.0 / 200.0, s = 200.0 / 2048.0;
  for (const Caso& c : {Caso{64, std::sqrt(0.5) / std::sqrt(1.0 + std::pow(64.0 / 2048.0, 8))},
                        Caso{200, 1.0 / std::sqrt((1.0 + std::pow(r, 8)) * (1.0 + std::pow(s, 8)))},
                        Caso{2048, std::sqrt(0.5) / std::sqrt(1.0 + std::pow(64.0 / 2048.0, 8))}}) {
    SCOPED_TRACE(c.ciclos);
    std::vector<double> x = seno(n, c.ciclos, 0.3);
    const std::vector<double> original = x;
    filtrarAcausal(x, dt, e, 4, nullptr);
    for (int i = 0; i < n; ++i) ASSERT_NEAR(x[i], c.ganancia * original[i], 1e-12) << i;
  }
  // The first case's gain is the corner's to the last digits that matter.
  EXPECT_NEAR(pasaBanda(e.pasoAlto, {e.pasoAlto, 1e9}, 4), std::sqrt(0.5), 1e-15);
  EXPECT_EQ(pasaBanda(0.0, e, 4), 0.0);
}

TEST(Procesamiento, ElRellenoEsDeUnoYMedioOrdenesPorElPeriodoDelPasoAlto) {
  // 1.5 N / f_hp: 60 s at 0.1 Hz and order 4, 6,000 samples at 0.01 s.
  EXPECT_EQ(muestrasDeRelleno(0.01, 0.1, 4), 6000);
  EXPECT_EQ(muestrasDeRelleno(0.005, 0.3, 5), 5000);
  EXPECT_EQ(muestrasDeRelleno(0.02, 0.07, 4), 4286);  // 85.71 s, up to a whole sample
  // The length transformed: the record, a pad at each end, then as few
  // zeros more as make it 2^a 3^b 5^c 7^d.
  EXPECT_EQ(longitudRapida(1), 1);
  EXPECT_EQ(longitudRapida(8192), 8192);
  EXPECT_EQ(longitudRapida(8191), 8192);
  EXPECT_EQ(longitudRapida(24001), 24010);  // 2 5 7^4
  EXPECT_EQ(longitudRapida(13997), 14000);
  PedidoProcesamiento p;
  p.esquinas = {0.1, 20.0};
  const Procesado r = procesar(std::vector<double>(2001, 1.0), 0.01, p);
  EXPECT_EQ(r.relleno, 6000);
  EXPECT_EQ(r.a.size(), 14112u);  // 2001 + 12000 = 14001; 14112 = 2^5 3^2 7^2 the next fast
}

TEST(Procesamiento, LaBaseQuitaUnDesplazamientoPolinomico) {
  // d = t^2 - 0.3 t^3 + 0.01 t^5 over 20 s (cm), its acceleration sampled:
  // the correction takes it all away, but for what the record taken linear
  // between its samples integrates to beside the polynomial (of dt^2).
  const double dt = 0.01;
  const int n = 2001;
  std::vector<double> a(n);
  for (int i = 0; i < n; ++i) {
    const double t = i * dt;
    a[i] = 2.0 - 1.8 * t + 0.2 * t * t * t;
  }
  double mayor = 0.0;
  for (double x : a) mayor = std::max(mayor, std::fabs(x));
  corregirBasePolinomica(a, dt);
  double resto = 0.0;
  for (double x : a) resto = std::max(resto, std::fabs(x));
  EXPECT_LT(resto, 1e-6 * mayor);
}

TEST(Procesamiento, ElInstrumentoSeDeshaceEnLaFrecuencia) {
  // A ground motion of 2 to 10 Hz, recorded by a transducer of 25 Hz and
  // 0.6 of critical: x'' + 2 zeta w x' + w^2 x = -a, the record -w^2 x,
  // integrated exactly (linear between samples) at 0.002 s and kept every
  // fifth sample, at 0.01 s.
  const Instrumento ins{0.04, 0.6};
  const double w = 2.0 * kPi / ins.periodo;
  const double dtFino = 0.002, dt = 0.01;
  const int n = 3000;
  auto suelo = [&](double t) {
    return 100.0 * std::sin(2.0 * kPi * 2.3 * t) * std::exp(-0.2 * (t - 10) * (t - 10)) +
           60.0 * std::sin(2.0 * kPi * 7.1 * t + 1.0) * std::exp(-0.3 * (t - 12) * (t - 12));
  };
  const Tramo tramo(w * w, 2.0 * ins.amortiguamiento * w, dtFino);
  std::vector<double> a(n), registrado(n);
  Estado x;
  for (int i = 0; i < n; ++i) {
    a[i] = suelo(i * dt);
    registrado[i] = -w * w * x.u;
    for (int k = 0; k < 5; ++k) {
      const double t = i * dt + k * dtFino;
      const double p0 = -suelo(t);
      x = tramo.pasoCompleto(x, p0, (-suelo(t + dtFino) - p0) / dtFino);
    }
  }
  PedidoProcesamiento p;
  p.esquinas = {0.5, 20.0};
  const Procesado sin = procesar(a, dt, p);
  p.instrumento = ins;
  const Procesado corregido = procesar(registrado, dt, p);
  const Procesado crudo = [&] {
    PedidoProcesamiento q = p;
    q.instrumento.reset();
    return procesar(registrado, dt, q);
  }();
  double error = 0.0, errorCrudo = 0.0, pico = 0.0;
  for (std::size_t i = 0; i < sin.a.size(); ++i) {
    error = std::max(error, std::fabs(corregido.a[i] - sin.a[i]));
    errorCrudo = std::max(errorCrudo, std::fabs(crudo.a[i] - sin.a[i]));
    pico = std::max(pico, std::fabs(sin.a[i]));
  }
  EXPECT_LT(error, 2e-3 * pico);
  // Without the correction the record is some 10 % off at 7 Hz.
  EXPECT_GT(errorCrudo, 0.05 * pico);
}

TEST(Procesamiento, LasEsquinasPorSnrSonLosBordesDeLaBandaDeLaSenal) {
  // White noise of 1 cm/s2 throughout; after the 20 s of noise alone, a
  // motion of equal sines every 0.05 Hz from 0.5 to 8 Hz, 3 cm/s2 each:
  // the SNR is 1 outside that band and far above 3 within it, and the
  // smoothing (b = 20, some 20 % of a frequency each side) carries the
  // edges a little out of it.
  const double dt = 0.01, ruido = 20.0;
  const int n = 12000;
  std::mt19937 azar(1940);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::uniform_real_distribution<double> fase(0.0, 2.0 * kPi);
  std::vector<double> a(n);
  for (double& x : a) x = normal(azar);
  std::vector<double> fases;
  for (double f = 0.5; f <= 8.0 + 1e-9; f += 0.05) fases.push_back(fase(azar));
  for (int i = static_cast<int>(ruido / dt); i < n; ++i) {
    const double t = i * dt;
    double m = 0.0;
    std::size_t k = 0;
    for (double f = 0.5; f <= 8.0 + 1e-9; f += 0.05)
      m += 3.0 * std::sin(2.0 * kPi * f * t + fases[k++]);
    a[i] += m;
  }
  const EspectrosSnr e = espectrosSnr(a, dt, ruido);
  double menor = 0.0;
  const std::optional<Esquinas> c = esquinasPorSnr(e, 1.0, 5.0, dt, (n - 1) * dt, ruido, menor);
  ASSERT_TRUE(c.has_value());
  EXPECT_GT(menor, 10.0);
  EXPECT_GT(c->pasoAlto, 0.35);
  EXPECT_LT(c->pasoAlto, 0.5);
  EXPECT_GT(c->pasoBajo, 8.0);
  EXPECT_LT(c->pasoBajo, 10.5);
  EXPECT_GE(snrMinimoEntre(e, *c), kSnrMinimo);
  // A band asked of it that reaches below the motion has none.
  EXPECT_FALSE(esquinasPorSnr(e, 0.1, 5.0, dt, (n - 1) * dt, ruido, menor).has_value());
  EXPECT_LT(menor, kSnrMinimo);
  // Neither window resolves below 1/S: said to be of 1 s, the noise puts
  // the high-pass at 1 Hz, above the band's edge.
  EXPECT_EQ(esquinasPorSnr(e, 1.0, 5.0, dt, (n - 1) * dt, 1.0, menor)->pasoAlto, 1.0);
}

TEST(Procesamiento, LasEsquinasPorMagnitud) {
  struct Caso {
    double m, dt, alto, bajo;
  };
  for (const Caso& c :
       {Caso{3.0, 0.005, 0.5, 25.0}, Caso{3.5, 0.005, 0.3, 35.0}, Caso{5.49, 0.005, 0.3, 35.0},
        Caso{5.5, 0.005, 0.1, 40.0}, Caso{7.1, 0.02, 0.1, 18.75}}) {  // 0.75 of 25 Hz
    const Esquinas e = esquinasPorMagnitud(c.m, c.dt);
    EXPECT_EQ(e.pasoAlto, c.alto) << c.m;
    EXPECT_EQ(e.pasoBajo, c.bajo) << c.m;
  }
}

// The peaks of a record in cm/s^2: PGA [cm/s^2], PGV [cm/s], PGD [cm].
struct Picos {
  double a, v, d;
};
Picos picosDe(const std::vector<double>& x, double dt) {
  const Historias h = historiasDe(x.data(), static_cast<int>(x.size()), dt);
  return {picoDeAceleracion(h).valor, picoDeVelocidad(h).valor, picoDeDesplazamiento(h).valor};
}

// CSMIP's uncorrected volume of Willow Creek 2012 processed with the
// corners and the instrument its corrected volume states (0.3 and 40 Hz,
// 0.0108814 s and 0.67) against that corrected volume (its first 12,000
// samples), channel by channel.
TEST(Procesamiento, ElVolumenSinCorregirDeCSMIPDaSuVolumenCorregido) {
  Carpeta c;
  const std::string convertir = citado(CONVERTIR_REGISTRO_EXE);
  const std::string r = std::string(REGISTROS_DIR) + "/";
  // Each channel's own instrument (real 1 of its header), and how near it
  // comes: channel 1 to 0.01 % of the network's PGA, 0.2 % of its PGV, 0.1 %
  // of its PGD; the others within 0.5 %, 1.4 % and 7.1 %.
  struct Caso {
    const char* canal;
    double periodo, correlacion, pga, pgv, pgd;
  };
  for (const Caso& k : {Caso{"1", 0.0108814, 0.99998, 1.5e-4, 2.5e-3, 1e-3},
                        Caso{"2", 0.0102354, 0.9999, 5e-3, 1.5e-2, 7.5e-2},
                        Caso{"3", 0.0100000, 0.9999, 5e-3, 1.5e-2, 7.5e-2}}) {
    SCOPED_TRACE(k.canal);
    const std::string v = std::string(" -f -c ") + k.canal + " '" + r;
    ASSERT_EQ(c.ejecutarOrden(convertir + v + "CE89146.V1' v1.dat 2> /dev/null").estado, 0);
    ASSERT_EQ(c.ejecutarOrden(convertir + v + "CE89146.V2' v2.dat 2> /dev/null").estado, 0);
    double dt = 0.0;
    const std::vector<double> v1 = valoresDe(leerArchivo(c.ruta() + "/v1.dat"), &dt);
    const std::vector<double> v2 = valoresDe(leerArchivo(c.ruta() + "/v2.dat"));
    ASSERT_EQ(v1.size(), 13200u);
    ASSERT_EQ(v2.size(), 12000u);
    PedidoProcesamiento p;
    p.esquinas = {0.3, 40.0};
    p.instrumento = Instrumento{k.periodo, 0.67};
    auto lasDelVolumen = [&](const Procesado& pr) {
      return std::vector<double>(pr.a.begin() + pr.relleno, pr.a.begin() + pr.relleno + 12000);
    };
    const std::vector<double> nuestro = lasDelVolumen(procesar(v1, dt, p));
    const Picos a = picosDe(nuestro, dt), b = picosDe(v2, dt);
    EXPECT_GT(correlacionDePearson(nuestro, v2), k.correlacion);
    EXPECT_NEAR(a.a, b.a, k.pga * b.a);
    EXPECT_NEAR(a.v, b.v, k.pgv * b.v);
    EXPECT_NEAR(a.d, b.d, k.pgd * b.d);
    // Without the instrument's correction it is another record.
    p.instrumento.reset();
    EXPECT_LT(correlacionDePearson(lasDelVolumen(procesar(v1, dt, p)), v2), 0.9995);
  }
}

}  // namespace
