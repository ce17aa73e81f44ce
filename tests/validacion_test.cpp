// The method against answers known independently: closed-form responses and
// published peaks of the El Centro 1940 record.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "ayuda.h"
#include "calculo/constantes.h"
#include "calculo/ordenadas.h"
#include "calculo/respuesta.h"
#include "lectura/acelerograma.h"

namespace {

OrdenadasEspectro espectroEn(double T, double amortiguamiento, double precision,
                             const Acelerograma& registro) {
  DatosEspectro datos;
  datos.amortiguamiento = amortiguamiento;
  datos.precision = precision;
  RespuestaPeriodo respuesta;
  calcularRespuesta(T, datos, registro, respuesta);
  return calcularOrdenadas(T, respuesta);
}

// A constant ground acceleration a0 applied at t = 0 to an undamped
// oscillator: u = (a0/w^2)(1 - cos wt), so Sd = 2 a0/w^2, Sv = a0/w and the
// peak total acceleration is w^2 Sd = 2 a0. Central differences keep the
// amplitude of an undamped oscillator; what is left is reading the crest at
// the integration points, a relative error below (w h)^2 / 8.
TEST(SolucionExacta, CargaSubitaSobreOsciladorSinAmortiguamiento) {
  const double a0 = 1.5;
  const Acelerograma registro = registroDe(500, 0.01, [&](double) { return a0; });
  for (double T : {0.25, 1.0, 2.0}) {
    SCOPED_TRACE(T);
    const double w = kDosPi / T;
    const double h = 0.01 / 5.0;
    const double tolerancia = 2.0 * (w * h) * (w * h);
    const OrdenadasEspectro o = espectroEn(T, 0.0, 5.0, registro);
    EXPECT_NEAR(o.Sd / (2.0 * a0 / (w * w)), 1.0, tolerancia);
    EXPECT_NEAR(o.Sv / (a0 / w), 1.0, tolerancia);
    EXPECT_NEAR(o.Sa * kGravedad / (2.0 * a0), 1.0, tolerancia);
  }
}

// A harmonic ground acceleration a0 sin(W t), brought in over 20 cycles of
// the oscillator and then held for 40 s (some 12 decay times at 5 %), so the
// peaks are those of the steady state. The envelope is 6s^5 - 15s^4 + 10s^3:
// with its first two derivatives zero at both ends it excites no free
// vibration worth the name, which a kinked envelope would. The steady state: U = a0 / (w^2
// sqrt((1-r^2)^2 + (2 xi r)^2)) with r = W/w, Sv = W U, and the total acceleration U w^2 sqrt(1 +
// (2 xi r)^2). Linear interpolation between samples loses (W dt)^2 / 12 of the load's amplitude,
// which is nearly all of the error; the tolerance is twice that.
TEST(SolucionExacta, EstadoEstacionarioArmonico) {
  const double T = 1.0, xi = 0.05, a0 = 2.0, DeltatAg = 0.01;
  const double w = kDosPi / T;
  for (double r : {0.5, 1.0, 2.0}) {
    SCOPED_TRACE(r);
    const double W = r * w;
    const double rampa = 20.0 * T;
    const Acelerograma registro = registroDe(6000, DeltatAg, [&](double t) {
      const double s = t < rampa ? t / rampa : 1.0;
      const double envolvente = s * s * s * (10.0 + s * (6.0 * s - 15.0));
      return a0 * envolvente * std::sin(W * t);
    });
    const double U = a0 / (w * w * std::hypot(1.0 - r * r, 2.0 * xi * r));
    const double tolerancia = 2.0 * (W * DeltatAg) * (W * DeltatAg) / 12.0;
    for (double precision : {4.0, 5.0}) {
      const OrdenadasEspectro o = espectroEn(T, xi, precision, registro);
      EXPECT_NEAR(o.Sd / U, 1.0, tolerancia);
      EXPECT_NEAR(o.Sv / (W * U), 1.0, tolerancia);
      EXPECT_NEAR(o.Sa * kGravedad / (U * w * w * std::hypot(1.0, 2.0 * xi * r)), 1.0, tolerancia);
    }
  }
}

const Acelerograma& elCentro() {
  static const Acelerograma registro = [] {
    Acelerograma r;
    const std::string ruta = std::string(CASOS_DIR) + "/elcentro/Aceleracion.dat";
    std::FILE* archivo = std::fopen(ruta.c_str(), "r");
    std::FILE* nulo = std::fopen("/dev/null", "w");
    ArchivoResultados salida(nulo);
    EXPECT_TRUE(leerAcelerograma(archivo, salida, r));
    std::fclose(archivo);
    std::fclose(nulo);
    return r;
  }();
  return registro;
}

// Peaks of the El Centro 1940 NS record from the exact solution for
// piecewise-linear excitation, as listed in the example's SOURCE.md. Four or
// five steps per sample interval must land within 1 % of them.
TEST(RegistroReal, ElCentroContraLaSolucionExactaPorTramos) {
  struct Referencia {
    double T, amortiguamiento;
    double Sd_cm, Sa_g, Psa_g;
  };
  const Referencia referencias[] = {
      {0.5, 0.02, 6.827, 1.100, 1.099},  {1.0, 0.02, 15.161, 0.611, 0.610},
      {2.0, 0.02, 18.970, 0.191, 0.191}, {0.1, 0.05, 0.161, 0.651, 0.649},
      {0.2, 0.05, 0.815, 0.824, 0.820},  {0.3, 0.05, 1.699, 0.764, 0.760},
      {0.5, 0.05, 5.706, 0.924, 0.919},  {1.0, 0.05, 11.305, 0.458, 0.455},
      {2.0, 0.05, 13.653, 0.138, 0.137}, {3.0, 0.05, 27.470, 0.123, 0.123},
      {4.9, 0.05, 25.774, 0.044, 0.043},
  };
  for (const Referencia& ref : referencias) {
    for (double precision : {4.0, 5.0}) {
      SCOPED_TRACE("T=" + std::to_string(ref.T) + " amortiguamiento=" +
                   std::to_string(ref.amortiguamiento) + " precision=" + std::to_string(precision));
      const OrdenadasEspectro o = espectroEn(ref.T, ref.amortiguamiento, precision, elCentro());
      EXPECT_NEAR(o.Sd / (ref.Sd_cm / 100.0), 1.0, 0.01);
      EXPECT_NEAR(o.Sa / ref.Sa_g, 1.0, 0.01);
      EXPECT_NEAR(o.Psa / ref.Psa_g, 1.0, 0.01);
    }
  }
}

// Chopra, Dynamics of Structures: at 2 % damping D = 2.67 in, 5.97 in and
// 7.47 in at Tn = 0.5, 1 and 2 s for this record.
TEST(RegistroReal, ElCentroComoEnElLibroDeChopra) {
  const double pulgada = 0.0254;  // m
  const std::pair<double, double> libro[] = {{0.5, 2.67}, {1.0, 5.97}, {2.0, 7.47}};
  for (const auto& [T, D_pulgadas] : libro) {
    const OrdenadasEspectro o = espectroEn(T, 0.02, 4.0, elCentro());
    EXPECT_NEAR(o.Sd / (D_pulgadas * pulgada), 1.0, 0.01) << "T=" << T;
  }
}

}  // namespace
