// The measures of a record against closed forms worked by hand on records
// of a few samples, the Fourier spectrum of known signals, and the fast
// Konno-Ohmachi smoothing against its sums term by term.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "medidas/energia.h"
#include "medidas/fourier.h"
#include "medidas/historias.h"
#include "medidas/konno_ohmachi.h"

namespace {

// A triangle pulse 0, 1, 0 m/s^2 at dt = 1 s: v rises to 1 m/s, d to 1 m
// (1/6 at t = 1 s, 1/6 + 1/2 + 1/3 at t = 2 s); the integral of a^2 is 1/3
// a segment. Husid reaches 5 % where tau^3/3 = 1/30, tau = 0.1^(1/3); 75 %
// where (1 - (1 - tau)^3)/3 = 1/6 in the second segment, tau = 1 - 0.5^(1/3);
// 95 % where (1 - tau)^3 = 0.1. CAV is the triangle's area, 1.
TEST(Medidas, UnPulsoTriangular) {
  const double a[] = {0.0, 1.0, 0.0};
  const Historias h = historiasDe(a, 3, 1.0);
  EXPECT_EQ(h.v, (std::vector<double>{0.0, 0.5, 1.0}));
  EXPECT_NEAR(h.d[1], 1.0 / 6.0, 1e-15);
  EXPECT_NEAR(h.d[2], 1.0, 1e-15);
  const Pico pa = picoDeAceleracion(h), pv = picoDeVelocidad(h), pd = picoDeDesplazamiento(h);
  EXPECT_EQ(pa.valor, 1.0);
  EXPECT_EQ(pa.tiempo, 1.0);
  EXPECT_EQ(pv.valor, 1.0);
  EXPECT_EQ(pv.tiempo, 2.0);
  EXPECT_NEAR(pd.valor, 1.0, 1e-15);
  const std::vector<double> c = integralDelCuadrado(a, 3, 1.0);
  EXPECT_NEAR(c.back(), 2.0 / 3.0, 1e-15);
  EXPECT_NEAR(tiempoDeFraccion(a, 3, 1.0, c, 0.05), std::cbrt(0.1), 1e-15);
  EXPECT_NEAR(tiempoDeFraccion(a, 3, 1.0, c, 0.75), 2.0 - std::cbrt(0.5), 1e-15);
  EXPECT_NEAR(tiempoDeFraccion(a, 3, 1.0, c, 0.95), 2.0 - std::cbrt(0.1), 1e-15);
  EXPECT_NEAR(cav(a, 3, 1.0), 1.0, 1e-15);
  // |a| >= 0.5 from t = 0.5 to t = 1.5.
  EXPECT_NEAR(duracionAcotada(a, 3, 1.0, 0.5), 1.0, 1e-15);
  EXPECT_EQ(duracionAcotada(a, 3, 1.0, 1.5), 0.0);
}

// Peaks between samples. 0, 1, -1, 0 at dt = 1: v = 0, 0.5, 0.5, 0 at the
// samples, and in the second segment, where a crosses zero at t = 1.5,
// 0.5 + 0.5 - 0.25 = 0.75. 0, 1, -1, -1, 0: v = 0.5 - tau in the third
// segment, zero at t = 2.5, where d = 5/6 + 0.25 - 0.125 = 23/24; d returns
// to 5/6 at t = 3 and to 0 at t = 4. CAV of the first: 0.5 a segment, the
// second split at its zero.
TEST(Medidas, PicosEntreMuestras) {
  const double a[] = {0.0, 1.0, -1.0, 0.0};
  const Historias h = historiasDe(a, 4, 1.0);
  const Pico pv = picoDeVelocidad(h);
  EXPECT_NEAR(pv.valor, 0.75, 1e-15);
  EXPECT_NEAR(pv.tiempo, 1.5, 1e-15);
  EXPECT_NEAR(cav(a, 4, 1.0), 1.5, 1e-15);
  const double b[] = {0.0, 1.0, -1.0, -1.0, 0.0};
  const Historias g = historiasDe(b, 5, 1.0);
  EXPECT_NEAR(g.d[3], 5.0 / 6.0, 1e-15);
  EXPECT_NEAR(g.d[4], 0.0, 1e-15);
  const Pico pd = picoDeDesplazamiento(g);
  EXPECT_NEAR(pd.valor, 23.0 / 24.0, 1e-15);
  EXPECT_NEAR(pd.tiempo, 2.5, 1e-15);
}

// EPRI's windows of one second from t = 0, each closed. At dt = 0.5 s,
// 0, 0.1, 0, 0, 1, 0, 0: [0, 1] holds a triangle of 0.05 and peaks at 0.1;
// [1, 2] a ramp of 0.25 up to 1 at its right edge; [2, 3] a ramp of 0.25
// from 1. With the threshold at 0.5 the first is left out; a last, partial
// window counts like the others.
TEST(Medidas, LasVentanasDelCavEstandar) {
  const double a[] = {0.0, 0.1, 0.0, 0.0, 1.0, 0.0, 0.0};
  EXPECT_NEAR(cavEstandar(a, 7, 0.5, 0.5), 0.5, 1e-15);
  EXPECT_NEAR(cavEstandar(a, 7, 0.5, 0.05), 0.55, 1e-15);
  EXPECT_NEAR(cavEstandar(a, 6, 0.5, 0.5), 0.5, 1e-15);  // [2, 2.5] partial
  EXPECT_NEAR(cavEstandar(a, 4, 0.5, 0.05), 0.05, 1e-15);
}

// An impulse has a flat amplitude dt; a sine of one cycle in 8 samples has
// n dt / 2 at its own frequency and nothing elsewhere, and the mean period
// of it alone is its period.
TEST(Medidas, ElEspectroDeFourierDeSenalesConocidas) {
  const double impulso[] = {1.0, 0.0, 0.0, 0.0};
  const EspectroFourier e = espectroDeFourier(impulso, 4, 0.5);
  EXPECT_EQ(e.frecuencia, (std::vector<double>{0.0, 0.5, 1.0}));
  for (double x : e.amplitud) EXPECT_NEAR(x, 0.5, 1e-15);
  std::vector<double> seno(8);
  for (int k = 0; k < 8; ++k) seno[static_cast<std::size_t>(k)] = std::sin(2.0 * M_PI * k / 8.0);
  const EspectroFourier s = espectroDeFourier(seno.data(), 8, 0.1);
  ASSERT_EQ(s.amplitud.size(), 5u);
  EXPECT_NEAR(s.frecuencia[1], 1.25, 1e-15);
  EXPECT_NEAR(s.amplitud[1], 0.4, 1e-15);
  for (std::size_t j : {0, 2, 3, 4}) EXPECT_NEAR(s.amplitud[j], 0.0, 1e-15);
  EXPECT_NEAR(periodoMedio(s), 0.8, 1e-12);
}

// The cells and their nodes give every smoothed value to 1e-12 of the sum
// term by term, on spectra that span six orders of magnitude, short and
// long, narrow windows and wide; a flat one stays flat.
TEST(Medidas, ElSuavizadoRapidoEsElDeLasSumas) {
  std::mt19937 azar(32);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (const auto& [M, b] : {std::pair{6000, 40.0}, {2048, 40.0}, {300, 5.0}, {4096, 200.0}}) {
    SCOPED_TRACE(std::to_string(M) + " frecuencias, b = " + std::to_string(b));
    std::vector<double> A(static_cast<std::size_t>(M));
    for (std::size_t j = 0; j < A.size(); ++j) {
      const double f = static_cast<double>(j) + 1.0;
      A[j] = std::pow(10.0, 2.0 * u(azar)) / (1.0 + std::pow(f / 300.0, 2.0));
    }
    const std::vector<double> rapido = suavizadoKonnoOhmachi(A, b);
    const std::vector<double> directo = suavizadoKonnoOhmachiDirecto(A, b);
    EXPECT_EQ(rapido[0], A[0]);
    double peor = 0.0;
    for (std::size_t j = 1; j < A.size(); ++j) {
      peor = std::max(peor, std::fabs(rapido[j] / directo[j] - 1.0));
    }
    EXPECT_LT(peor, 1e-12);
  }
  const std::vector<double> plano = suavizadoKonnoOhmachi(std::vector<double>(5000, 3.0), 40.0);
  for (std::size_t j = 1; j < plano.size(); ++j) EXPECT_NEAR(plano[j], 3.0, 3e-12) << j;
}

}  // namespace
