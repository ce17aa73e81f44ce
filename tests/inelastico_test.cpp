// The bilinear oscillator against closed forms (a rectangular pulse on an
// elastoplastic system, the elastic system's step response), against a
// time-stepping solution that converges to it as its step is refined, and
// the search of the strength: the largest of several that give a ductility.
#include "calculo/inelastico.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ayuda.h"

namespace {

constexpr double kInfinito = std::numeric_limits<double>::infinity();
// The stiffness of a period of 1 s: (2 pi)^2, 2 pi as the engine writes it.
constexpr double kRigidez1s = 6.2831852 * 6.2831852;

// A load p0 (the ground at -p0) held for 10 s at dt = 0.01 s.
constexpr int kMuestrasEscalon = 1000;
std::vector<double> escalon(double p0) { return std::vector<double>(kMuestrasEscalon, -p0); }

Acelerograma elCentro() {
  Salida nulo;
  ArchivoResultados salida(nulo.get());
  Acelerograma r;
  const std::string ruta = std::string(CASOS_DIR) + "/elcentro/Aceleracion.dat";
  std::FILE* archivo = std::fopen(ruta.c_str(), "r");
  EXPECT_TRUE(leerAcelerograma(archivo, salida, r));
  std::fclose(archivo);
  return r;
}

// Undamped, elastoplastic, under a step p0 held past the peak: elastic up
// to uy, then yielding under the net force fy - p0 against the motion; by
// energy, p0 um = fy um - fy uy / 2, so mu = 1 / (2 (1 - p0 / fy)) for
// fy / 2 < p0 < fy. After the peak it oscillates within the yield range
// and never comes back past um.
TEST(OsciladorBilineal, PulsoRectangularElastoplastico) {
  const std::vector<double> ag = escalon(0.75);
  const OsciladorBilineal o(ag.data(), kMuestrasEscalon, 0.01, 1.0, 0.0, 0.0);
  EXPECT_DOUBLE_EQ(o.rigidez(), kRigidez1s);
  const struct {
    double razon, mu;  // p0 / fy, and its ductility by hand
  } casos[] = {{0.51, 1.0 / 0.98}, {0.6, 1.25}, {0.75, 2.0}, {0.9, 5.0}, {0.95, 10.0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.razon);
    const double fy = 0.75 / c.razon;
    EXPECT_NEAR(o.desplazamientoMaximo(fy) / (fy / kRigidez1s), c.mu, 1e-12 * c.mu);
  }
}

// The elastic system's response to a step p0 peaks at (p0/k)(1 + e^(-pi xi /
// sqrt(1 - xi^2))); any yield force above that peak's force leaves it elastic.
TEST(OsciladorBilineal, LimiteElastico) {
  const std::vector<double> ag = escalon(0.75);
  for (double xi : {0.0, 0.05, 0.2}) {
    SCOPED_TRACE(xi);
    const OsciladorBilineal o(ag.data(), kMuestrasEscalon, 0.01, 1.0, xi, 0.0);
    const double pico = 0.75 / kRigidez1s * (1.0 + std::exp(-M_PI * xi / std::sqrt(1.0 - xi * xi)));
    EXPECT_NEAR(o.desplazamientoMaximo(kInfinito), pico, 1e-14);
    EXPECT_EQ(o.desplazamientoMaximo(1.0001 * kRigidez1s * pico),
              o.desplazamientoMaximo(kInfinito));
    EXPECT_GT(o.desplazamientoMaximo(0.99 * kRigidez1s * pico), pico);
  }
}

// Velocity Verlet with the spring's force by return mapping and the damping
// trapezoidal: second order, and blind to events, which it only sees at
// its steps; `m` steps a sample interval, peaks at the steps.
double porPasos(const Acelerograma& r, double T, double xi, double alfa, double fy, int m) {
  const double w = 6.2831852 / T, k = w * w, c = 2.0 * xi * w, h = r.DeltatAg / m, uy = fy / k;
  double u = 0.0, v = 0.0, up = 0.0, pico = 0.0;
  const long pasos = static_cast<long>(r.numPuntos) * m;
  auto carga = [&](long s) {
    if (s >= pasos) return 0.0;
    const long i = s / m;
    const double a0 = r.muestras[i], a1 = r.muestras[i + 1];  // 0 past the last sample
    return -(a0 + (a1 - a0) * static_cast<double>(s % m) / m);
  };
  double a = carga(0);
  for (long s = 0; s < pasos; ++s) {
    u += h * v + h * h / 2.0 * a;
    up = std::min(std::max(up, u - uy), u + uy);
    const double f = alfa * k * u + (1.0 - alfa) * k * (u - up);
    const double p = carga(s + 1);
    const double vn = (v + h / 2.0 * (a + p - f)) / (1.0 + h * c / 2.0);
    a = p - c * vn - f;
    v = vn;
    pico = std::max(pico, std::fabs(u));
  }
  return pico;
}

// On El Centro, yielding several times (mu from 2.4 to 6.2; with alfa =
// 0.001 the yielding system is overdamped): the error of
// the stepping falls by its second order as the step is refined, to a few
// parts in 1e8 at 1024 steps a sample.
TEST(OsciladorBilineal, ConvergenciaDeUnaIntegracionPorPasos) {
  const Acelerograma r = elCentro();
  for (double alfa : {0.0, 0.001, 0.05}) {
    for (double T : {0.3, 1.0}) {
      SCOPED_TRACE(std::to_string(T) + " s, alfa " + std::to_string(alfa));
      const OsciladorBilineal o(r.muestras.data(), r.numPuntos, r.DeltatAg, T, 0.05, alfa);
      const double exacto = o.desplazamientoMaximo(1.5);
      EXPECT_GT(exacto / (1.5 / o.rigidez()), 2.0);
      double anterior = kInfinito;
      for (int m : {64, 256, 1024}) {
        const double error = std::fabs(porPasos(r, T, 0.05, alfa, 1.5, m) / exacto - 1.0);
        EXPECT_LT(error, anterior / 8.0) << m;
        anterior = error;
      }
      EXPECT_LT(anterior, 5e-8);
    }
  }
}

// El Centro at 0.7 s: mu(fy) = 6 at about 1.247, again near 0.98 and 0.72
// m/s^2 (it dips below 6 between). The search comes down from the elastic
// force and stops at the first, the largest.
TEST(Resistencias, LaMayorDeVariasQueDanLaDuctilidad) {
  const Acelerograma r = elCentro();
  const OsciladorBilineal o(r.muestras.data(), r.numPuntos, r.DeltatAg, 0.7, 0.05, 0.0);
  auto mu = [&](double fy) { return o.desplazamientoMaximo(fy) / (fy / o.rigidez()); };
  ASSERT_LT(mu(1.26), 6.0);
  ASSERT_GT(mu(1.10), 6.0);
  ASSERT_LT(mu(0.90), 6.0);
  ASSERT_GT(mu(0.60), 6.0);
  const std::vector<Resistencia> e = resistenciasParaDuctilidades(o, {6.0});
  ASSERT_EQ(e.size(), 1u);
  EXPECT_TRUE(e[0].convergio);
  EXPECT_GT(e[0].fy, 1.24);
  EXPECT_LT(e[0].fy, 1.26);
  EXPECT_LE(std::fabs(mu(e[0].fy) / 6.0 - 1.0), 1e-3);
}

// On the step, where mu(fy) is known: each target found to the tolerance,
// whatever the order asked; repeated ones alike; mu = 1 is the elastic force.
TEST(Resistencias, DuctilidadesDelPulso) {
  const std::vector<double> ag = escalon(0.75);
  const OsciladorBilineal o(ag.data(), kMuestrasEscalon, 0.01, 1.0, 0.0, 0.0);
  const std::vector<Resistencia> e = resistenciasParaDuctilidades(o, {4.0, 1.0, 2.0, 4.0});
  ASSERT_EQ(e.size(), 4u);
  // mu = 1 / (2 (1 - 0.75 / fy)): fy = 0.75 / (1 - 1 / (2 mu)).
  const double esperado[] = {0.75 / 0.875, 1.5, 1.0, 0.75 / 0.875};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(e[i].convergio);
    EXPECT_NEAR(e[i].fy / esperado[i], 1.0, 2e-3);
    EXPECT_GT(e[i].iteraciones, 0);
  }
  EXPECT_EQ(e[0].fy, e[3].fy);
  EXPECT_NEAR(e[1].fy, 1.5, 1e-14);
}

}  // namespace
