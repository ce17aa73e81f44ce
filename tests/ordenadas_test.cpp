#include "calculo/ordenadas.h"

#include <gtest/gtest.h>

#include <string>

#include "ayuda.h"
#include "calculo/constantes.h"
#include "calculo/recurrencia.h"
#include "calculo/tabla.h"

namespace {

Acelerograma registroDe(std::initializer_list<double> muestras) {
  Acelerograma r;
  for (double m : muestras) r.muestras[r.numPuntos++] = m;
  return r;
}

std::string conFormato(const char* formato, double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, formato, valor);
  return texto;
}

TEST(AceleracionTerreno, ElPicoNegativoMayorEsAgMax) {
  const AceleracionTerreno ag = aceleracionTerreno(registroDe({0.1, -0.255, 0.0}));
  EXPECT_EQ(conFormato("%f", ag.ag_max), "0.026003");
  EXPECT_EQ(conFormato("%f", ag.ag_min), "0.010197");

  const AceleracionTerreno iguales = aceleracionTerreno(registroDe({-0.3, 0.1, 0.3}));
  EXPECT_EQ(iguales.ag_max, iguales.ag_min);
  const AceleracionTerreno unaMuestra = aceleracionTerreno(registroDe({0.5}));
  EXPECT_EQ(unaMuestra.ag_max, 0.5 / kGravedad);
}

TEST(Ordenadas, PicoEsElMayorValorAbsoluto) {
  const double u[] = {-0.01, -0.03, 0.0, 0.01};
  EXPECT_EQ(pico(u, 4), 0.03);
  EXPECT_EQ(maximo(u, 4), 0.01);
  EXPECT_EQ(minimo(u, 4), -0.03);
  EXPECT_EQ(pico(u, 1), 0.01);  // only the first element counts
}

TEST(Ordenadas, PseudoOrdenadasDerivanDeSd) {
  RespuestaPeriodo respuesta;
  respuesta.N = 3;
  const double u[] = {0.0, -0.04, 0.02}, v[] = {0.3, -0.5, 0.1}, a[] = {2.0, -1.0, 9.80665};
  for (int i = 0; i < 3; ++i) {
    respuesta.desplazamiento[i] = u[i];
    respuesta.velocidad[i] = v[i];
    respuesta.aceleracionTotal[i] = a[i];
  }
  const double T = 0.7;
  const OrdenadasEspectro o = calcularOrdenadas(T, respuesta);
  EXPECT_EQ(o.Sd, 0.04);
  EXPECT_EQ(o.Sv, 0.5);
  EXPECT_EQ(o.Sa, 1.0);
  EXPECT_DOUBLE_EQ(o.Psv, 0.04 * kDosPi / T);
  EXPECT_DOUBLE_EQ(o.Psa * kGravedad, o.Psv * kDosPi / T);
}

// 2 pi is taken as 6.2831852 and g as 9.80665 m/s^2, as the method always
// has: literal values, not derived from the constants under test (the full
// 2 pi would give Psa 4.025678249...).
TEST(Ordenadas, DosPiYGravedadDelMetodo) {
  const PicosPeriodo picos = {1.0, -0.5, 0.0, 0.0, 0.0, 0.0};
  const OrdenadasEspectro o = ordenadasDePicos(1.0, picos);
  EXPECT_EQ(o.Psv, 6.2831852);
  EXPECT_EQ(o.Psa, 4.02567811204632);
  EXPECT_EQ(oscilador(1.0, 0.05, 0.01).w2, 39.47841625749904);
}

TEST(Tabla, FilaDelPeriodoCero) {
  Salida salida;
  const AceleracionTerreno ag = aceleracionTerreno(registroDe({0.1, -0.255, 0.0}));
  escribirFila(salida.get(), 0.0, ordenadasPeriodoCero(ag.ag_max), DatosEspectro());
  EXPECT_EQ(salida.texto(),
            "\n  0.000     0.00000     0.00000     0.02600     0.00000      0.02600");
}

}  // namespace
