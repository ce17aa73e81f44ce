// The spectrum of a pair over every rotation angle: the fast engine against
// the reference one, bit for bit; each component against the run of one
// component; and the closed forms a pair has.
#include "calculo/rotd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ayuda.h"
#include "calculo/medidas_rotd.h"
#include "calculo/motor.h"

namespace {

bool mismosBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

DatosEspectro periodos(const std::vector<double>& T, double xi, double precision) {
  DatosEspectro d;
  d.amortiguamiento = xi;
  d.precision = precision;
  d.periodos = T;
  d.numPeriodos = static_cast<int>(T.size());
  return d;
}

std::vector<PeriodoRotD> rotd(const DatosEspectro& d, const Acelerograma& h1,
                              const Acelerograma& h2, MotorRotD motor, int hilos = 1) {
  std::vector<PeriodoRotD> t(d.periodos.size());
  calcularRotD(d, h1, h2, motor, hilos, t.data());
  return t;
}

// Every value of the fast engine, on one thread and on sixteen, is the
// reference engine's.
void compararConReferencia(const DatosEspectro& d, const Acelerograma& h1,
                           const Acelerograma& h2) {
  const std::vector<PeriodoRotD> ref = rotd(d, h1, h2, MotorRotD::kReferencia);
  for (int hilos : {1, 16}) {
    const std::vector<PeriodoRotD> rapido = rotd(d, h1, h2, MotorRotD::kPorTramos, hilos);
    for (std::size_t i = 0; i < ref.size(); ++i) {
      SCOPED_TRACE("T = " + std::to_string(d.periodos[i]) + ", " + std::to_string(hilos) +
                   " hilos");
      EXPECT_TRUE(mismosBits(ref[i].psa1, rapido[i].psa1));
      EXPECT_TRUE(mismosBits(ref[i].psa2, rapido[i].psa2));
      int distintos = 0;
      for (int k = 0; k < kAngulos; ++k) distintos += !mismosBits(ref[i].psa[k], rapido[i].psa[k]);
      EXPECT_EQ(distintos, 0);
    }
  }
}

Acelerograma leer(const std::string& ruta) {
  Salida nulo;
  ArchivoResultados salida(nulo.get());
  Acelerograma r;
  ModoCorrida modo;
  modo.sinLimites = true;
  std::FILE* archivo = std::fopen(ruta.c_str(), "r");
  EXPECT_TRUE(leerAcelerograma(archivo, salida, r, modo)) << ruta;
  std::fclose(archivo);
  return r;
}

const std::string kPar = std::string(EJEMPLOS_DIR) + "/willow-creek-2012-par";

std::vector<double> logaritmicos(double T1, double T2, int n) {
  std::vector<double> T;
  for (int i = 0; i < n; ++i) T.push_back(T1 * std::pow(T2 / T1, i / (n - 1.0)));
  return T;
}

TEST(RotD, IgualALaReferenciaEnParesAlAzar) {
  std::mt19937_64 azar(24);
  std::uniform_real_distribution<double> uno(-1.0, 1.0);
  for (int caso = 0; caso < 30; ++caso) {
    SCOPED_TRACE("caso " + std::to_string(caso));
    const int n = 2 + static_cast<int>(azar() % 700);
    const double dt = 0.002 + 0.03 * std::fabs(uno(azar));
    const double escala = std::pow(10.0, 3.0 * uno(azar));
    // Noise, a smooth motion, one component nearly still, one component a
    // multiple of the other (a motion along a line: every point a reversal).
    const int forma = caso % 4;
    Acelerograma h1 = registroDe(n, dt, [&](double) { return escala * uno(azar); });
    Acelerograma h2 = registroDe(n, dt, [&](double t) {
      return forma == 1 ? escala * std::sin(7 * t) : forma == 2 ? 1e-9 * escala * uno(azar) : 0.0;
    });
    if (forma == 3) {
      for (int i = 0; i < n; ++i) h2.muestras[i] = -0.5 * h1.muestras[i];
    }
    const double precision = 2.0 + 8.0 * std::fabs(uno(azar));
    std::vector<double> T = {0.0, 0.3 * dt, dt, 0.05, 0.2, 1.0, 3.0};
    compararConReferencia(periodos(T, 0.2 * std::fabs(uno(azar)), precision), h1, h2);
  }
}

TEST(RotD, IgualALaReferenciaEnUnParReal) {
  const Acelerograma h1 = leer(kPar + "/H1.dat"), h2 = leer(kPar + "/H2.dat");
  ASSERT_EQ(h1.numPuntos, 12000);
  compararConReferencia(periodos(logaritmicos(0.01, 10.0, 12), 0.05, 4.0), h1, h2);
}

// Each component as recorded is the run of that component alone, bit for bit.
TEST(RotD, CadaComponenteEsSuEspectro) {
  const Acelerograma h1 = leer(kPar + "/H1.dat"), h2 = leer(kPar + "/H2.dat");
  std::vector<double> T = logaritmicos(0.01, 10.0, 23);
  T.insert(T.begin(), 0.0);
  const DatosEspectro d = periodos(T, 0.05, 5.0);
  const std::vector<PeriodoRotD> par = rotd(d, h1, h2, MotorRotD::kPorTramos, 0);
  for (const auto& [registro, componente] : {std::pair{&h1, 1}, std::pair{&h2, 2}}) {
    std::vector<OrdenadasEspectro> solo(T.size());
    calcularEspectro(d, *registro, aceleracionTerreno(*registro).ag_max, Motor::kReferencia,
                     solo.data());
    for (std::size_t i = 0; i < T.size(); ++i) {
      EXPECT_TRUE(mismosBits(componente == 1 ? par[i].psa1 : par[i].psa2, solo[i].Psa))
          << componente << ", T = " << T[i];
    }
  }
}

double mayor(const PeriodoRotD& p) {
  double m = p.psa[0];
  for (double v : p.psa) m = std::max(m, v);
  return m;
}

double menor(const PeriodoRotD& p) {
  double m = p.psa[0];
  for (double v : p.psa) m = std::min(m, v);
  return m;
}

// One component alone: |cos k| times its peak. Two equal ones: sqrt(2)
// |cos(k - 45)| times it.
TEST(RotD, FormasCerradas) {
  const Acelerograma h1 = leer(kPar + "/H1.dat");
  Acelerograma cero = h1;
  for (double& a : cero.muestras) a = 0.0;
  const DatosEspectro d = periodos({0.0, 0.1, 0.5, 2.0}, 0.05, 4.0);
  const std::vector<PeriodoRotD> solo = rotd(d, h1, cero, MotorRotD::kPorTramos);
  const std::vector<PeriodoRotD> iguales = rotd(d, h1, h1, MotorRotD::kPorTramos);
  for (std::size_t i = 0; i < d.periodos.size(); ++i) {
    SCOPED_TRACE(d.periodos[i]);
    const double S = solo[i].psa1;
    EXPECT_TRUE(mismosBits(solo[i].psa[0], S));
    EXPECT_EQ(solo[i].psa2, 0.0);
    for (int k = 0; k < kAngulos; ++k) {
      EXPECT_NEAR(solo[i].psa[k], S * std::fabs(std::cos(k * M_PI / 180)), 1e-14 * S) << k;
      EXPECT_NEAR(iguales[i].psa[k], S * std::sqrt(2.0) * std::fabs(std::cos((k - 45) * M_PI / 180)),
                  1e-14 * S)
          << k;
    }
    EXPECT_TRUE(mismosBits(mayor(solo[i]), S));
    EXPECT_LT(menor(solo[i]), 1e-15 * S);
    EXPECT_NEAR(mayor(iguales[i]), std::sqrt(2.0) * S, 1e-14 * S);
  }
}

// Swapping the components, changing the sign of one, turning the pair by a
// whole number of degrees: the same 180 values, in another order.
TEST(RotD, LosGirosNoCambianLosValores) {
  const Acelerograma h1 = leer(kPar + "/H1.dat"), h2 = leer(kPar + "/H2.dat");
  const DatosEspectro d = periodos({0.2, 1.0}, 0.05, 4.0);
  auto ordenados = [](const PeriodoRotD& p) {
    std::vector<double> v(p.psa, p.psa + kAngulos);
    std::sort(v.begin(), v.end());
    return v;
  };
  Acelerograma menos2 = h2, girado1 = h1, girado2 = h2;
  for (double& a : menos2.muestras) a = -a;
  const double alfa = 37 * M_PI / 180;
  for (std::size_t i = 0; i < h1.muestras.size(); ++i) {
    girado1.muestras[i] = std::cos(alfa) * h1.muestras[i] - std::sin(alfa) * h2.muestras[i];
    girado2.muestras[i] = std::sin(alfa) * h1.muestras[i] + std::cos(alfa) * h2.muestras[i];
  }
  const std::vector<PeriodoRotD> base = rotd(d, h1, h2, MotorRotD::kPorTramos);
  const std::vector<std::vector<PeriodoRotD>> otros = {rotd(d, h2, h1, MotorRotD::kPorTramos),
                                                       rotd(d, h1, menos2, MotorRotD::kPorTramos),
                                                       rotd(d, girado1, girado2, MotorRotD::kPorTramos)};
  for (const auto& otro : otros) {
    for (std::size_t i = 0; i < base.size(); ++i) {
      const std::vector<double> a = ordenados(base[i]), b = ordenados(otro[i]);
      for (int k = 0; k < kAngulos; ++k) EXPECT_NEAR(a[k], b[k], 1e-9 * a.back()) << k;
    }
  }
}

}  // namespace

namespace {

// Percentiles by linear interpolation at position nn/100 * 179 between the
// sorted values: here the values are k + 1 for angle k, so the answer is
// 1 + nn/100 * 179.
TEST(MedidasRotD, PercentilesYAngulo) {
  PeriodoRotD p;
  for (int k = 0; k < kAngulos; ++k) p.psa[(k * 37) % kAngulos] = k + 1.0;  // shuffled
  EXPECT_EQ(percentilRotD(p, 0), 1.0);
  EXPECT_EQ(percentilRotD(p, 100), 180.0);
  EXPECT_EQ(percentilRotD(p, 50), 90.5);  // the mean of the 90th and 91st
  EXPECT_NEAR(percentilRotD(p, 84), 1 + 0.84 * 179, 1e-12);
  EXPECT_EQ(anguloRotD100(p), (179 * 37) % kAngulos);
  p.psa[3] = 180.0;  // a tie: the first angle
  EXPECT_EQ(anguloRotD100(p), 3);
}

// GMRotI50 takes one angle for every period. A period whose pair moves the
// same way in every direction has the same geometric mean at every angle,
// and leaves the choice to the other, whose answer is its geometric mean
// nearest to its median.
TEST(MedidasRotD, GMRotI50) {
  PeriodoRotD circular, eliptico;
  for (int k = 0; k < kAngulos; ++k) {
    circular.psa[k] = 0.3;
    eliptico.psa[k] = 1.0 + 0.5 * std::cos(2 * (k - 30) * M_PI / 180);
  }
  const std::vector<double> gm = gmroti50({circular, eliptico});
  ASSERT_EQ(gm.size(), 2u);
  EXPECT_NEAR(gm[0], 0.3, 1e-15);
  std::vector<double> medias;
  for (int k = 0; k < 90; ++k) medias.push_back(std::sqrt(eliptico.psa[k] * eliptico.psa[k + 90]));
  std::vector<double> ordenadas = medias;
  std::sort(ordenadas.begin(), ordenadas.end());
  const double mediana = (ordenadas[44] + ordenadas[45]) / 2;
  double mejor = medias[0];
  for (double m : medias) {
    if (std::fabs(m / mediana - 1) < std::fabs(mejor / mediana - 1)) mejor = m;
  }
  EXPECT_EQ(gm[1], mejor);
}

}  // namespace
