#include "corrida.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ayuda.h"

namespace {

// A period shorter than the sample interval needs ten times the points of
// the others (400,000 here, 80 s * 5 / 0.001 s): it is computed all the same.
TEST(Corrida, PeriodoMasCortoQueElIntervalo) {
  Entrada datos("0.05\n0.001 0.5 1.001\n5\n");
  std::string registro = "Largo\n0.01\n";
  for (int i = 0; i < 8000; ++i) registro += (i % 3 ? "15\n" : "-20\n");
  Entrada aceleraciones(registro);
  Salida salida, consola;
  EstadoCorrida estado;
  ArchivoResultados resultados(salida.get());
  ASSERT_TRUE(correrEspectro(datos.get(), aceleraciones.get(), resultados, consola.get(), estado));
  EXPECT_GT(estado.tabla[0].Sa, 0.0);
  EXPECT_EQ(consola.texto(),
            "\n Periodo = 0.001 s \n\n Periodo = 0.501 s \n\n Periodo = 1.001 s \n");
}

}  // namespace

namespace {

struct Resultado {
  bool calculado;
  std::string salida;
  std::vector<std::string> errores;
};

Resultado correr(std::FILE* datos, std::FILE* aceleraciones) {
  Salida salida;
  ArchivoResultados resultados(salida.get());
  auto estado = std::make_unique<EstadoCorrida>();
  Resultado r;
  r.calculado = correrEspectro(datos, aceleraciones, resultados, nullptr, *estado);
  r.salida = salida.texto();
  r.errores = resultados.errores;
  return r;
}

const std::string kDatos = "% amortiguamiento\n0.05\n% grilla\n0 0.05 0.2\n% precision\n4\n";
const std::string kRegistro = "% registro\nSismo\n0.01\n10\n-25.5\n0\n7.25\n-3\n";

bool fallaDeLectura(const Resultado& r, const char* archivo) {
  const std::string comienzo = std::string("Error en '") + archivo + "': fallo la lectura";
  for (const std::string& e : r.errores) {
    if (e.rfind(comienzo, 0) == 0) return true;
  }
  return false;
}

// A read that fails anywhere in a file the run needs is a failed run that
// says so, never a spectrum of the part that was read.
TEST(Corrida, UnaLecturaFallidaEnCualquierByteFallaLaCorrida) {
  for (std::size_t k = 0; k <= kRegistro.size(); ++k) {
    SCOPED_TRACE("Aceleracion.dat falla tras " + std::to_string(k) + " bytes");
    Entrada datos(kDatos);
    EntradaQueFalla registro(kRegistro, k);
    const Resultado r = correr(datos.get(), registro.get());
    EXPECT_FALSE(r.calculado);
    EXPECT_TRUE(fallaDeLectura(r, "Aceleracion.dat")) << r.salida;
    EXPECT_EQ(r.salida.find("Duracion="), std::string::npos);
  }
  // "Datos.dat" is read no further than its precision line.
  for (std::size_t k = 0; k < kDatos.size(); ++k) {
    SCOPED_TRACE("Datos.dat falla tras " + std::to_string(k) + " bytes");
    EntradaQueFalla datos(kDatos, k);
    Entrada registro(kRegistro);
    const Resultado r = correr(datos.get(), registro.get());
    EXPECT_FALSE(r.calculado);
    EXPECT_TRUE(fallaDeLectura(r, "Datos.dat")) << r.salida;
  }
  EntradaQueFalla datos(kDatos, kDatos.size());
  Entrada registro(kRegistro);
  EXPECT_TRUE(correr(datos.get(), registro.get()).calculado);
}

TEST(Corrida, LaLineaDeLaLecturaFallidaYLaRazon) {
  Entrada datos(kDatos);
  EntradaQueFalla registro(kRegistro, kRegistro.find("0\n7.25"));
  const Resultado r = correr(datos.get(), registro.get());
  EXPECT_NE(r.salida.find("\nError en 'Aceleracion.dat': fallo la lectura del archivo despues "
                          "de la linea 5 (Input/output error); lo leido no se usa."),
            std::string::npos)
      << r.salida;
}

}  // namespace
