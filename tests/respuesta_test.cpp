#include "calculo/respuesta.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "ayuda.h"
#include "calculo/interpolacion.h"
#include "calculo/recurrencia.h"

namespace {

TEST(PuntosIntegracion, CasosPequenosYLimites) {
  struct Caso {
    int muestras;
    double DeltatAg, precision, T;
    double N;
  };
  const Caso casos[] = {
      {1000, 0.01, 4, 0.5, 4000},    // dtcalc 0.0025
      {1000, 0.01, 4, 0.005, 8000},  // period shorter than the sample interval
      {8000, 0.01, 5, 1.0, 40000},   // full capacity
      {2, 0.02, 2, 1.0, 4},         {8000, 0.011, 5, 1.0, 40001},  // the ceiling rounds up by one
      {1, 0.02, 2, 1.0, 2},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(puntosIntegracion(c.T, c.precision, registroDe(c.muestras, c.DeltatAg)), c.N)
        << c.muestras << " muestras, T=" << c.T;
  }
}

TEST(CalcularRespuesta, PasoYTiemposDeLaIntegracion) {
  DatosEspectro datos;
  datos.amortiguamiento = 0.05;
  datos.precision = 4;
  const Acelerograma registro = registroDe(1000, 0.01, 1.0);
  RespuestaPeriodo respuesta;
  calcularRespuesta(0.5, datos, registro, respuesta);
  EXPECT_EQ(respuesta.N, 4000);
  EXPECT_EQ(respuesta.h, 10.0 / 3999.0);
  EXPECT_EQ(respuesta.tiempo[0], 0.0);
  double t = 0.0;
  for (int i = 1; i < respuesta.N; ++i) t = t + respuesta.h;  // accumulated, not i*h
  EXPECT_EQ(respuesta.tiempo[respuesta.N - 1], t);
  EXPECT_NEAR(t, 10.0, 1e-9);

  datos.precision = 2;
  calcularRespuesta(1.0, datos, registroDe(2, 0.02, 1.0), respuesta);
  EXPECT_EQ(respuesta.N, 4);
  EXPECT_EQ(respuesta.h, 0.04 / 3.0);
}

TEST(CalcularRespuesta, RegistroEnReposoDaHistoriasNulas) {
  DatosEspectro datos;
  datos.amortiguamiento = 0.05;
  datos.precision = 5;
  const Acelerograma registro = registroDe(300, 0.02, 0.0);
  RespuestaPeriodo respuesta;
  for (double T : {0.01, 0.3, 4.0}) {
    calcularRespuesta(T, datos, registro, respuesta);
    for (int i = 0; i < respuesta.N; ++i) {
      ASSERT_EQ(respuesta.desplazamiento[i], 0.0);
      ASSERT_EQ(respuesta.velocidad[i], 0.0);
      ASSERT_EQ(respuesta.aceleracionTotal[i], 0.0);
    }
  }
}

TEST(LaAceleracion, InterpolaEnElIntervaloMasBajo) {
  const double a[] = {1.0, 3.0, -5.0, 0.0};
  EXPECT_EQ(laAceleracion(a, 3, 0.0, 0.02), 1.0);
  EXPECT_NEAR(laAceleracion(a, 3, 0.01, 0.02), 2.0, 1e-12);
  EXPECT_NEAR(laAceleracion(a, 3, 0.04, 0.02), -5.0, 1e-12);  // interval 1, its end
  EXPECT_NEAR(laAceleracion(a, 3, 0.05, 0.02), -2.5, 1e-12);  // toward the rest after
  EXPECT_EQ(laAceleracion(a, 3, -0.001, 0.02), 0.0);
  EXPECT_EQ(laAceleracion(a, 3, 0.0601, 0.02), 0.0);
  EXPECT_EQ(laAceleracion(a, 3, NAN, 0.02), 0.0);
  EXPECT_EQ(laAceleracion(a, 0, 0.0, 0.02), 0.0);
}

// The search from the previous interval must give, bit for bit, what the
// scan from the first sample gives, whatever the order of the times.
TEST(LaAceleracion, BusquedaDesdeElIntervaloPrevioIgualALaLiteral) {
  std::mt19937_64 azar(7);
  std::normal_distribution<double> normal(0.0, 2.0);
  for (double DeltatAg : {0.01, 0.02, 0.005, 0.011, 0.1 / 3.0, 1e-300, 0.0, -0.01}) {
    const int n = 500;
    std::vector<double> a(n + 1, 0.0);
    for (int i = 0; i < n; ++i) a[i] = normal(azar);
    std::vector<double> tiempos = {-1.0, -0.0, 0.0, NAN, INFINITY, -INFINITY, DBL_MAX};
    for (int i = 0; i <= n + 1; ++i) {
      const double t_i = static_cast<double>(i) * DeltatAg;
      const double medio = (static_cast<double>(i) + 0.5) * DeltatAg;
      tiempos.insert(tiempos.end(),
                     {t_i, std::nextafter(t_i, -INFINITY), std::nextafter(t_i, INFINITY), medio});
    }
    std::uniform_real_distribution<double> uniforme(-0.1 * n * DeltatAg, 1.1 * n * DeltatAg);
    for (int k = 0; k < 3000; ++k) tiempos.push_back(uniforme(azar));
    // In order (as an integration sweeps), then shuffled.
    std::vector<double> avance;
    for (double t = 0.0; t < (n + 2) * DeltatAg && avance.size() < 20000; t += DeltatAg / 4.3) {
      avance.push_back(t);
    }
    for (int pasada = 0; pasada < 2; ++pasada) {
      BuscadorIntervalo buscador;
      for (const std::vector<double>* lista : {&avance, &tiempos}) {
        for (double t : *lista) {
          const double literal = laAceleracion(a.data(), n, t, DeltatAg);
          const double rapida = laAceleracion(a.data(), n, t, DeltatAg, buscador);
          ASSERT_EQ(std::memcmp(&literal, &rapida, sizeof literal), 0)
              << "t=" << t << " DeltatAg=" << DeltatAg;
        }
      }
      std::shuffle(tiempos.begin(), tiempos.end(), azar);
    }
  }
}

}  // namespace

namespace {

// u = t^2 with h = 1: the one-sided second-order differences at both ends
// give the exact slopes 0 and 8 (first-order ones would give 1 and 7).
TEST(CalcularVelocidades, DiferenciasDeSegundoOrdenEnLosExtremos) {
  const double u[] = {0.0, 1.0, 4.0, 9.0, 16.0};
  double v[5];
  calcularVelocidades(u, 1.0, 5, v);
  const double esperadas[] = {0.0, 2.0, 4.0, 6.0, 8.0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(v[i], esperadas[i]) << i;
}

}  // namespace
