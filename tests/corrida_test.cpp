#include "corrida.h"

#include <gtest/gtest.h>

#include <string>

#include "ayuda.h"

namespace {

// A period shorter than the sample interval needs more points than the
// usual capacity: the histories must be grown before it is integrated.
TEST(Corrida, HistoriasParaElPeriodoMasCorto) {
  Entrada datos("0.05\n0.001 0.5 1.001\n5\n");
  std::string registro = "Largo\n0.01\n";
  for (int i = 0; i < 8000; ++i) registro += (i % 3 ? "15\n" : "-20\n");
  Entrada aceleraciones(registro);
  Salida salida, consola;
  EstadoCorrida estado;
  ArchivoResultados resultados(salida.get());
  ASSERT_TRUE(
      correrEspectro(datos.get(), aceleraciones.get(), resultados, consola.get(), estado));
  EXPECT_EQ(estado.respuesta.capacidad(), 400000);  // 80 s * 5 / 0.001 s
  EXPECT_EQ(consola.texto(),
            "\n Periodo = 0.001 s \n\n Periodo = 0.501 s \n\n Periodo = 1.001 s \n");
}

}  // namespace
