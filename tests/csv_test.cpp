// espectro --csv: the table in salida.csv with every value as computed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ayuda.h"
#include "calculo/motor.h"
#include "calculo/ordenadas.h"
#include "carpeta.h"
#include "lectura/datos_espectro.h"

namespace {

const std::string kElCentro = std::string(CASOS_DIR) + "/elcentro";

bool mismosBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The periods and ordinates of El Centro as the plain method computes them.
struct Esperado {
  DatosEspectro datos;
  std::vector<OrdenadasEspectro> tabla;
};

Esperado elCentroPorLaReferencia() {
  Esperado e;
  Salida nulo;
  ArchivoResultados salida(nulo.get());
  Acelerograma registro;
  std::FILE* datos = std::fopen((kElCentro + "/Datos.dat").c_str(), "r");
  std::FILE* aceleraciones = std::fopen((kElCentro + "/Aceleracion.dat").c_str(), "r");
  EXPECT_TRUE(leerDatosEspectro(datos, salida, e.datos));
  EXPECT_TRUE(leerAcelerograma(aceleraciones, salida, registro));
  std::fclose(datos);
  std::fclose(aceleraciones);
  e.tabla.resize(e.datos.periodos.size());
  calcularEspectro(e.datos, registro, aceleracionTerreno(registro).ag_max, Motor::kReferencia,
                   e.tabla.data());
  return e;
}

std::vector<double> camposDe(const std::string& linea) {
  std::vector<double> campos;
  std::istringstream texto(linea);
  for (std::string campo; std::getline(texto, campo, ',');) {
    char* fin = nullptr;
    campos.push_back(std::strtod(campo.c_str(), &fin));
    EXPECT_EQ(*fin, '\0') << campo;
  }
  return campos;
}

// Every value reads back as the double computed, and rounds to the row of
// salida.dat.
TEST(Csv, CadaValorSeLeeComoElCalculado) {
  Carpeta carpeta;
  carpeta.copiar(kElCentro + "/Datos.dat", "Datos.dat");
  carpeta.copiar(kElCentro + "/Aceleracion.dat", "Aceleracion.dat");
  const Ejecucion e = carpeta.ejecutar("--csv > consola.txt");
  ASSERT_EQ(e.estado, 0) << e.errores;
  EXPECT_EQ(e.salida, leerArchivo(kElCentro + "/salida.dat"));
  EXPECT_EQ(e.consola, leerArchivo(kElCentro + "/consola.txt"));

  const Esperado esperado = elCentroPorLaReferencia();
  std::istringstream csv(leerArchivo(carpeta.ruta() + "/salida.csv"));
  std::string linea;
  std::getline(csv, linea);
  EXPECT_EQ(linea, "Periodo [s],Sd [m],Sv [m/s],Sa [g],Psv [m/s],Psa [g]");
  std::size_t filas = 0;
  for (; std::getline(csv, linea); ++filas) {
    ASSERT_LT(filas, esperado.tabla.size());
    SCOPED_TRACE(linea);
    const std::vector<double> c = camposDe(linea);
    ASSERT_EQ(c.size(), 6u);
    const OrdenadasEspectro& o = esperado.tabla[filas];
    const double T = esperado.datos.periodos[filas];
    const double valores[] = {T, o.Sd, o.Sv, o.Sa, o.Psv, o.Psa};
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(mismosBits(c[k], valores[k])) << k;
    char fila[200];
    std::snprintf(fila, sizeof fila, "\n  %3.3f     %4.5f     %4.5f     %4.5f     %4.5f      %4.5f",
                  c[0], c[1], c[2], c[3], c[4], c[5]);
    EXPECT_NE(e.salida.find(fila), std::string::npos) << fila;
  }
  EXPECT_EQ(filas, 50u);
}

// A run that fails writes no table, and removes the one of an earlier run
// once salida.dat says why: a script would read the old record's spectrum.
TEST(Csv, UnaCorridaFallidaNoDejaTabla) {
  Carpeta carpeta;
  carpeta.copiar(kElCentro + "/Datos.dat", "Datos.dat");
  carpeta.escribir("Aceleracion.dat", "Sin intervalo\n0\n1\n2\n");
  const std::string csv = carpeta.ruta() + "/salida.csv";
  for (bool previa : {false, true}) {
    SCOPED_TRACE(previa);
    if (previa) carpeta.escribir("salida.csv", "tabla de antes\n");
    const Ejecucion e = carpeta.ejecutar("--csv -q");
    EXPECT_EQ(e.estado, 1);
    EXPECT_FALSE(std::filesystem::exists(csv));
    EXPECT_NE(e.salida.find("DeltatAg vale 0 s"), std::string::npos);
    EXPECT_EQ(e.errores.find("se borro") != std::string::npos, previa) << e.errores;
  }
  // Without --csv an earlier table stays, said not to match.
  carpeta.copiar(kElCentro + "/Aceleracion.dat", "Aceleracion.dat");
  carpeta.escribir("salida.csv", "tabla de antes\n");
  const Ejecucion e = carpeta.ejecutar("-q");
  EXPECT_EQ(e.estado, 0);
  EXPECT_EQ(leerArchivo(csv), "tabla de antes\n");
  EXPECT_EQ(e.errores,
            "espectro: aviso: 'salida.csv' es de una corrida anterior y no corresponde a este "
            "'salida.dat'; corra con --csv para escribirlo de nuevo, o borrelo.\n");
}

// When the table cannot be written, neither file is replaced.
TEST(Csv, SiLaTablaNoSePuedeEscribirNadaCambia) {
  Carpeta carpeta;
  carpeta.copiar(kElCentro + "/Datos.dat", "Datos.dat");
  carpeta.copiar(kElCentro + "/Aceleracion.dat", "Aceleracion.dat");
  carpeta.escribir("salida.dat", "resultados de antes\n");
  std::filesystem::create_directory(carpeta.ruta() + "/salida.csv");
  const Ejecucion e = carpeta.ejecutar("--csv -q");
  EXPECT_EQ(e.estado, 1);
  EXPECT_EQ(e.salida, "resultados de antes\n");
  EXPECT_NE(e.errores.find("espectro: fallo la escritura de 'salida.csv' ("), std::string::npos)
      << e.errores;
  EXPECT_NE(e.errores.find("); no se modifico ningun archivo.\n"), std::string::npos) << e.errores;
  std::size_t entradas = 0;
  for (const auto& f : std::filesystem::directory_iterator(carpeta.ruta())) {
    ++entradas;
    EXPECT_NE(f.path().filename().string().rfind(".salida", 0), 0u) << f.path();
  }
  EXPECT_EQ(entradas, 5u);  // the inputs, salida.dat, salida.csv and errores.txt
}

}  // namespace
