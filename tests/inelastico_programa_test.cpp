// espectro --ductilidad on real files: the elastic run as it always was,
// the constant-ductility table and its CSV beside it, replaced together,
// and what an earlier run left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "carpeta.h"

namespace {

const std::string kElCentro = std::string(CASOS_DIR) + "/elcentro";

void prepararElCentro(const Carpeta& carpeta) {
  carpeta.copiar(kElCentro + "/Datos.dat", "Datos.dat");
  carpeta.copiar(kElCentro + "/Aceleracion.dat", "Aceleracion.dat");
}

double numero(const std::string& t) { return std::strtod(t.c_str(), nullptr); }

// The elastic results, console included, byte for byte the plain run's;
// the rows period by period and in the order of the ductilities asked;
// mu = 1 the elastic system and T = 0 the rigid one; the columns related
// as the header says, with g = 9.80665 and w = 6.2831852 / T.
TEST(EspectroInelastico, ElCentroJuntoALaCorridaElastica) {
  Carpeta carpeta;
  prepararElCentro(carpeta);
  const Ejecucion e = carpeta.ejecutar("--ductilidad=4,1,2 --csv > consola.txt");
  ASSERT_EQ(e.estado, 0) << e.errores;
  EXPECT_EQ(e.errores, "");
  EXPECT_EQ(e.salida, leerArchivo(kElCentro + "/salida.dat"));
  EXPECT_EQ(e.consola, leerArchivo(kElCentro + "/consola.txt"));
  const auto elastica = filasCsv(leerArchivo(carpeta.ruta() + "/salida.csv"));
  const auto filas = filasCsv(leerArchivo(carpeta.ruta() + "/salida_inelastica.csv"));
  ASSERT_EQ(elastica.size(), 51u);  // 50 periods from 0 to 4.9 s
  ASSERT_EQ(filas.size(), 1u + 50u * 3u);
  EXPECT_EQ(filas[0], (std::vector<std::string>{"periodo", "mu", "cy", "uy", "um", "ry",
                                                "psa_elastica", "iteraciones"}));
  const double mus[] = {4.0, 1.0, 2.0};
  for (std::size_t i = 1; i < filas.size(); ++i) {
    const auto& f = filas[i];
    const auto& el = elastica[1 + (i - 1) / 3];
    SCOPED_TRACE(el[0] + " s, mu " + f[1]);
    ASSERT_EQ(f.size(), 8u);
    EXPECT_EQ(f[0], el[0]);
    EXPECT_EQ(numero(f[1]), mus[(i - 1) % 3]);
    EXPECT_EQ(f[6], el[5]);  // the run's own Psa
    const double T = numero(f[0]), mu = numero(f[1]), cy = numero(f[2]);
    if (T == 0.0) {
      EXPECT_EQ(f[2], el[5]);  // the peak ground acceleration
      EXPECT_EQ(f[3] + f[4] + f[5] + f[7], "0010");
      continue;
    }
    const double w = 6.2831852 / T;
    EXPECT_EQ(numero(f[3]), cy * 9.80665 / (w * w));
    EXPECT_EQ(numero(f[4]), mu * numero(f[3]));
    EXPECT_EQ(numero(f[5]), numero(f[6]) / cy);
    if (mu == 1.0) {
      EXPECT_EQ(f[2], el[5]);
      EXPECT_EQ(f[7], "0");
    } else {
      EXPECT_LT(cy, numero(el[5]));
      EXPECT_GT(std::atoi(f[7].c_str()), 1);
    }
  }
  // El Centro at 0.5 s, 5 %: Psa 0.91943 g as the table prints it, and the
  // strengths in the order asked.
  const std::string tabla = leerArchivo(carpeta.ruta() + "/salida_inelastica.dat");
  EXPECT_EQ(tabla.rfind("\n Espectro inelastico de ductilidad constante\n", 0), 0u);
  EXPECT_NE(tabla.find("\n  0.500     4.00   "), std::string::npos);
  EXPECT_NE(tabla.find("\n  0.500     1.00   0.91943    5.7098e-02    5.7098e-02      1.0000   "
                       "0.91943      0"),
            std::string::npos);
  EXPECT_NE(tabla.find("\nTerminado. Cerrando el archivo con los resultados "
                       "'salida_inelastica.dat'\n"),
            std::string::npos);
}

// The table cannot be written (a link to a full device): the run fails,
// saying so, with the elastic results in place; no CSV of it is left.
TEST(EspectroInelastico, FalloDeEscrituraDeLaTabla) {
  Carpeta carpeta;
  prepararElCentro(carpeta);
  carpeta.escribir("salida_inelastica.csv", "tabla de antes\n");
  std::filesystem::create_symlink("/dev/full", carpeta.ruta() + "/salida_inelastica.dat");
  const Ejecucion e = carpeta.ejecutar("-q --ductilidad=2 --csv");
  EXPECT_EQ(e.estado, 1);
  EXPECT_NE(e.errores.find("espectro: fallo la escritura de 'salida_inelastica.dat' ("),
            std::string::npos)
      << e.errores;
  EXPECT_NE(e.errores.find("; 'salida.dat' ya se habia escrito.\n"), std::string::npos);
  EXPECT_EQ(e.salida, leerArchivo(kElCentro + "/salida.dat"));
  EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() + "/salida_inelastica.csv"));
}

// What an earlier run left does not belong to a new salida.dat: removed
// when the run asked for it and failed, named when it did not ask for it.
TEST(EspectroInelastico, ResultadosDeUnaCorridaAnterior) {
  Carpeta carpeta;
  prepararElCentro(carpeta);
  carpeta.escribir("salida_inelastica.dat", "tabla de antes\n");
  carpeta.escribir("salida_inelastica.csv", "tabla de antes\n");
  Ejecucion e = carpeta.ejecutar("-q");
  EXPECT_EQ(e.estado, 0);
  EXPECT_EQ(e.errores,
            "espectro: aviso: 'salida_inelastica.dat' es de una corrida anterior y no corresponde "
            "a este 'salida.dat'; corra con --ductilidad para escribirlo de nuevo, o borrelo.\n"
            "espectro: aviso: 'salida_inelastica.csv' es de una corrida anterior y no corresponde "
            "a este 'salida.dat'; corra con --ductilidad y --csv para escribirlo de nuevo, o "
            "borrelo.\n");
  std::filesystem::remove(carpeta.ruta() + "/Aceleracion.dat");
  e = carpeta.ejecutar("-q --ductilidad=2 --csv");
  EXPECT_EQ(e.estado, 1);
  EXPECT_NE(e.errores.find("se borro el 'salida_inelastica.dat' de una corrida anterior"),
            std::string::npos)
      << e.errores;
  EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() + "/salida_inelastica.dat"));
  EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() + "/salida_inelastica.csv"));
}

// A suite: each folder its own table, the same as run alone.
TEST(EspectroInelastico, UnaSuiteDeCarpetas) {
  Carpeta carpeta;
  for (const char* nombre : {"a", "b"}) {
    std::filesystem::create_directory(carpeta.ruta() + "/" + nombre);
    carpeta.copiar(kElCentro + "/Datos.dat", std::string(nombre) + "/Datos.dat");
    carpeta.copiar(
        std::string(CASOS_DIR) + (nombre[0] == 'a' ? "/elcentro" : "/corto") + "/Aceleracion.dat",
        std::string(nombre) + "/Aceleracion.dat");
  }
  const Ejecucion suite =
      carpeta.ejecutarOrden(kEspectro + " -q --ductilidad=3 a b > consola.txt 2> errores.txt");
  ASSERT_EQ(suite.estado, 0) << suite.errores;
  Carpeta sola;
  prepararElCentro(sola);
  ASSERT_EQ(sola.ejecutar("-q --ductilidad=3").estado, 0);
  EXPECT_EQ(leerArchivo(carpeta.ruta() + "/a/salida_inelastica.dat"),
            leerArchivo(sola.ruta() + "/salida_inelastica.dat"));
  EXPECT_TRUE(std::filesystem::exists(carpeta.ruta() + "/b/salida_inelastica.dat"));
}

}  // namespace

namespace {

// A ductility no strength gives: with 90 % hardening at 1 s, El Centro
// takes the oscillator past a million times its yield displacement only
// below a millionth of the elastic force, where the search stops. The row
// is marked, and standard error says why.
TEST(EspectroInelastico, UnaDuctilidadQueNingunaResistenciaDa) {
  Carpeta carpeta;
  prepararElCentro(carpeta);
  carpeta.escribir("uno.txt", "1.0\n");
  const Ejecucion e =
      carpeta.ejecutar("-q --periodos=uno.txt --ductilidad=2,1000000 --endurecimiento=0.9");
  EXPECT_EQ(e.estado, 0);
  EXPECT_EQ(e.errores,
            "espectro: aviso: T = 1.000 s, mu = 1e+06: ni una resistencia de una millonesima de la "
            "elastica lleva la ductilidad a la pedida; su Cy es el de esa resistencia, marcado con "
            "'*' en 'salida_inelastica.dat'.\n");
  const std::string tabla = leerArchivo(carpeta.ruta() + "/salida_inelastica.dat");
  EXPECT_NE(tabla.find("\n  1.000     2.00   "), std::string::npos);
  EXPECT_NE(tabla.find(" *\n\n *: la busqueda no alcanzo la tolerancia; la salida de errores dice "
                       "por que.\n"),
            std::string::npos)
      << tabla;
}

}  // namespace
