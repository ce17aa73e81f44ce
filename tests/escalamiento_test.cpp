// escalar-registros: the targets against values worked out by hand from the
// code's equations, the factors of a small suite against a hand
// calculation, the criterion binding and not, and every refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "carpeta.h"
#include "objetivo/cms.h"

namespace {

const std::string kEscalar = citado(ESCALAR_EXE);
const std::string kGraficarEscalamiento = citado(GRAFICAR_EXE);

int cuenta(const std::string& texto, const std::string& parte) {
  int n = 0;
  for (std::size_t i = texto.find(parte); i != std::string::npos; i = texto.find(parte, i + 1)) ++n;
  return n;
}

double numero(const std::string& texto) { return std::strtod(texto.c_str(), nullptr); }

struct CasoObjetivo {
  const char* forma;
  std::vector<std::pair<double, double>> valores;  // T [s], Sa [g]
};

// Each form through --tabla, against its values worked by hand.
void comprobarObjetivos(const std::vector<CasoObjetivo>& casos) {
  for (const CasoObjetivo& c : casos) {
    SCOPED_TRACE(c.forma);
    Carpeta carpeta;
    std::string lista;
    for (const auto& [T, sa] : c.valores) lista += std::to_string(T) + "\n";
    carpeta.escribir("periodos.txt", lista);
    const Ejecucion e = carpeta.ejecutarOrden(kEscalar + " '--objetivo=" + c.forma +
                                              "' --tabla --periodos=periodos.txt 2> errores.txt");
    ASSERT_EQ(e.estado, 0) << e.errores;
    EXPECT_EQ(e.errores, "");
    const auto filas = filasCsv(leerArchivo(carpeta.ruta() + "/objetivo.csv"));
    ASSERT_EQ(filas.size(), c.valores.size() + 1);
    EXPECT_EQ(filas[0], (std::vector<std::string>{"periodo", "sa"}));
    for (std::size_t i = 0; i < c.valores.size(); ++i) {
      EXPECT_NEAR(numero(filas[i + 1][1]), c.valores[i].second, 1e-12) << c.valores[i].first;
    }
  }
}

// ASCE 7-16 §11.4.6 by hand. SDS = 1, SD1 = 0.6, TL = 8: TS = 0.6 s and
// T0 = 0.12 s; 0.4 SDS at T = 0, SDS (0.4 + 0.6 T/T0) below T0, SDS to TS,
// SD1/T to TL, SD1 TL/T^2 beyond; the MCER spectrum 1.5 times (§11.4.7).
// SDS = 0.5, SD1 = 0.2, TL = 4: TS = 0.4 s, T0 = 0.08 s.
TEST(EscalarRegistros, ElEspectroDeAsce7AMano) {
  comprobarObjetivos({
      {"asce7:SDS=1.0,SD1=0.6,TL=8",
       {{0.01, 0.45},
        {0.06, 0.7},
        {0.12, 1.0},
        {0.3, 1.0},
        {0.6, 1.0},
        {1.2, 0.5},
        {8.0, 0.075},
        {10.0, 0.048}}},
      {"asce7:SDS=1.0,SD1=0.6,TL=8,mce", {{0.06, 1.05}, {0.3, 1.5}, {1.2, 0.75}, {10.0, 0.072}}},
      {"asce7:SDS=0.5,SD1=0.2,TL=4", {{0.04, 0.35}, {0.4, 0.5}, {2.0, 0.1}, {5.0, 0.032}}},
      // The code's name in any case, blanks around the signs.
      {"ASCE7 : sds = 0.5 , SD1=0.2, tl=4", {{0.4, 0.5}}},
  });
}

// EN 1998-1 §3.2.2.2 by hand (Tables 3.2 and 3.3). Type 1, ground B, ag =
// 0.3 g, 5 %: S = 1.2, TB = 0.15, TC = 0.5, TD = 2 s, eta = 1; ag S = 0.36,
// the plateau 2.5 ag S = 0.9; 0.36 (1 + 1.5 T/TB) below TB (0.63 at 0.075 s),
// 0.9 TC/T to TD (0.45 at 1 s, 0.225 at 2 s), 0.9 TC TD/T^2 to 4 s (0.1 at
// 3 s, 0.05625 at 4 s). Type 2, ground D, ag = 0.2 g, xi = 0.02: S = 1.8,
// TB = 0.1, TC = 0.3, TD = 1.2 s, eta = sqrt(10/7) = 1.1952286093; the
// plateau 0.36 x 2.5 eta = 1.0757057484, 0.36 (1 + 0.5 (2.5 eta - 1)) =
// 0.7178528742 at 0.05 s, 1.0757057484 x 0.3/0.6 = 0.5378528742 at 0.6 s,
// 1.0757057484 x 0.36/4 = 0.0968135174 at 2 s. At 30 %, eta =
// sqrt(10/35) = 0.53 is held at 0.55 (Eq. 3.6): 0.1 x 2.5 x 0.55 = 0.1375.
TEST(EscalarRegistros, ElEspectroDeEurocodigo8AMano) {
  comprobarObjetivos({
      {"ec8:tipo=1,suelo=B,ag=0.3",
       {{0.0, 0.36},
        {0.075, 0.63},
        {0.15, 0.9},
        {0.5, 0.9},
        {1.0, 0.45},
        {2.0, 0.225},
        {3.0, 0.1},
        {4.0, 0.05625}}},
      {"EC8: tipo=2, suelo=d, ag=0.2, xi=0.02",
       {{0.05, 0.717852874200477},
        {0.2, 1.0757057484009545},
        {0.6, 0.5378528742004772},
        {2.0, 0.0968135173560859}}},
      {"ec8:tipo=1,suelo=A,ag=0.1,xi=0.3", {{0.3, 0.1375}}},
  });
}

// NCh433 with DS 61 by hand (Tables 6.2 and 6.3): Sa = S A0 alpha I,
// alpha = (1 + 4.5 (T/T0)^p) / (1 + (T/T0)^3). Zone 3 (A0 = 0.4 g), soil D
// (S = 1.2, T0 = 0.75 s, p = 1): 0.48 at T = 0, alpha = 5.5/2 = 2.75 at T0
// (1.32), 10/9 at 1.5 s (0.5333). Zone 2 (0.3 g), soil B (S = 1, T0 =
// 0.3 s, p = 1.5), I = 1.2: 0.36 x 2.75 = 0.99 at T0; at 0.6 s alpha =
// (1 + 4.5 x 2^1.5)/9 = 1.5253246735, 0.5491168825.
TEST(EscalarRegistros, ElEspectroDeNch433AMano) {
  comprobarObjetivos({
      {"nch433:zona=3,suelo=D", {{0.0, 0.48}, {0.75, 1.32}, {1.5, 0.48 * 10.0 / 9.0}}},
      {"nch433:zona=2,suelo=B,I=1.2", {{0.3, 0.99}, {0.6, 0.5491168824543142}}},
  });
}

// E.030-2018 by hand (Tables N. 1, 3 and 4): Sa = Z U C S. Zone 4 (Z =
// 0.45), soil S1 (S = 1, TP = 0.4, TL = 2.5 s): C = 2.5 to TP (1.125),
// 2.5 TP/T to TL (1 at 1 s: 0.45; 0.4 at 2.5 s: 0.18), 2.5 TP TL/T^2 beyond
// (0.15625 at 4 s: 0.0703125). Zone 2 (0.25), soil S3 (S = 1.4, TP = 1,
// TL = 1.6 s), U = 1.5: 0.25 x 1.5 x 2.5 x 1.4 = 1.3125 on the plateau,
// C = 2.5/1.2 at 1.2 s (1.09375), 2.5 x 1.6/4 = 1 at 2 s (0.525).
TEST(EscalarRegistros, ElEspectroDeE030AMano) {
  comprobarObjetivos({
      {"e030:zona=4,suelo=S1",
       {{0.2, 1.125}, {0.4, 1.125}, {1.0, 0.45}, {2.5, 0.18}, {4.0, 0.0703125}}},
      {"e030:zona=2,suelo=s3,U=1.5", {{0.5, 1.3125}, {1.2, 1.09375}, {2.0, 0.525}}},
  });
}

// NSR-10 §A.2.6 by hand (Tables A.2.4-3 and A.2.4-4). Aa = 0.25, Av = 0.2,
// soil D: Fa halfway between 1.4 and 1.2, 1.3; Fv = 2; TC = 0.48 x 0.2 x 2 /
// (0.25 x 1.3) = 0.5908 s, TL = 4.8 s: 2.5 Aa Fa = 0.8125, 1.2 Av Fv/T
// (0.48 at 1 s), 1.2 Av Fv TL/T^2 (0.064 at 6 s). Aa = 0.05, below the first
// column, and Av = 0.6, above the last, soil E, I = 1.25: Fa = 2.5, Fv = 2.4;
// TC = 5.5296 s, TL = 5.76 s: 0.390625 at 1 s, 2.16/5.6 at 5.6 s, 0.1944 at 8 s.
TEST(EscalarRegistros, ElEspectroDeNsr10AMano) {
  comprobarObjetivos({
      {"nsr10:Aa=0.25,Av=0.2,suelo=D", {{0.3, 0.8125}, {1.0, 0.48}, {6.0, 0.064}}},
      {"nsr10:aa=0.05,av=0.6,suelo=E,I=1.25",
       {{1.0, 0.390625}, {5.6, 0.3857142857142858}, {8.0, 0.1944}}},
  });
}

// A value a code would not give is taken, as given, with a warning that
// names the parameter and the likely slip.
TEST(EscalarRegistros, UnValorImprobableSeAvisa) {
  const std::pair<const char*, const char*> casos[] = {
      {"ec8:ag=2.94,suelo=B,tipo=1",
       "'ec8': ag=2.94 g pasa de 1 g, mas que el mapa de cualquier norma; ag va en g: si esta en "
       "m/s2, en g es 0.2998\n"},
      {"ec8:ag=30,suelo=B,tipo=1",
       "'ec8': ag=30 g pasa de 1 g, mas que el mapa de cualquier norma; ag va en g: si esta en "
       "cm/s2, en g es 0.03059; si es un porcentaje de g, 0.3\n"},
      {"nsr10:Aa=2,Av=0.2,suelo=C",
       "'nsr10': Aa=2 g pasa de 1 g, mas que el mapa de cualquier norma; Aa va en g: si esta en "
       "m/s2, en g es 0.2039\n"},
      {"ec8:ag=0.3,suelo=B,tipo=1,xi=0",
       "'ec8': xi=0, sin amortiguamiento: eta = 1.41 y el espectro es 1.41 veces el de 5 %; xi va "
       "como fraccion (0.05 el 5 %), y sin xi es 0.05\n"},
  };
  for (const auto& [forma, aviso] : casos) {
    SCOPED_TRACE(forma);
    Carpeta carpeta;
    const Ejecucion e = carpeta.ejecutarOrden(kEscalar + " '--objetivo=" + forma +
                                              "' --tabla --periodos=0.1:1:3 2> errores.txt");
    EXPECT_EQ(e.estado, 0);
    EXPECT_EQ(e.errores, std::string("escalar-registros: aviso: --objetivo: ") + aviso);
    EXPECT_EQ(filasCsv(leerArchivo(carpeta.ruta() + "/objetivo.csv")).size(), 4u);
  }
}

// A file target: log-log between its points, its own points exact, never
// beyond its span. Between (0.1, 1.0) and (1.0, 0.1), a slope of -1:
// Sa = 0.1/T.
TEST(EscalarRegistros, UnObjetivoDeArchivoSeInterpolaEnLogLog) {
  Carpeta carpeta;
  carpeta.escribir("objetivo.txt", "% T [s], Sa [g]\n0.1 1.0\n\n1.0 0.1\n3.0 0.1\n");
  carpeta.escribir("periodos.txt", "0.1\n0.2\n0.5\n1.0\n2.0\n3.0\n");
  Ejecucion e = carpeta.ejecutarOrden(
      kEscalar + " --objetivo=objetivo.txt --tabla --periodos=periodos.txt 2> errores.txt");
  ASSERT_EQ(e.estado, 0) << e.errores;
  const auto filas = filasCsv(leerArchivo(carpeta.ruta() + "/objetivo.csv"));
  const double esperado[] = {1.0, 0.5, 0.2, 0.1, 0.1, 0.1};
  ASSERT_EQ(filas.size(), 7u);
  EXPECT_EQ(filas[1][1], "1");
  EXPECT_EQ(filas[4][1], "0.10000000000000001");
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(numero(filas[i + 1][1]), esperado[i], 1e-15);
  e = carpeta.ejecutarOrden(kEscalar +
                            " --objetivo=objetivo.txt --tabla --periodos=0.05:1:3 2> errores.txt");
  EXPECT_EQ(e.estado, 1);
  EXPECT_NE(e.errores.find("el periodo 0.05 s esta fuera del objetivo 'objetivo.txt', definido "
                           "de 0.1 a 3 s"),
            std::string::npos)
      << e.errores;
}

// Baker and Jayaram (2008)'s correlation in each of its branches, worked
// from Eqs. 9-12 apart (Tmax < 0.109: C2; Tmin > 0.109: C1; Tmax < 0.2:
// min(C2, C4); else C4), and 1 at one period.
TEST(EscalarRegistros, LaCorrelacionDeBakerYJayaram) {
  struct Caso {
    double T1, T2, rho;
  };
  for (const Caso& c : {Caso{0.05, 0.08, 0.957195313844641}, Caso{0.2, 1.0, 0.44442506635664636},
                        Caso{0.05, 0.15, 0.9153049737568549}, Caso{0.05, 2.0, 0.2543786520148663},
                        Caso{0.5, 5.0, 0.25352674106407525}, Caso{0.01, 10.0, 0.05764139146559094},
                        Caso{1.0, 1.0, 1.0}}) {
    EXPECT_NEAR(correlacionBakerJayaram(c.T1, c.T2), c.rho, 1e-14) << c.T1 << " " << c.T2;
    EXPECT_EQ(correlacionBakerJayaram(c.T1, c.T2), correlacionBakerJayaram(c.T2, c.T1));
  }
}

// The conditional mean spectrum of a model of three periods (0.1, 1 and 3
// s; medians 0.5, 0.2, 0.05 g; sigmas 0.6, 0.7, 0.8) at T* = 1 s, epsilon =
// 2, worked apart: exp(ln mu + rho 2 sigma) and sigma sqrt(1 - rho^2), ln mu
// and sigma linear in ln T between the model's periods; at T* the median
// times e^1.4 and no dispersion. Given as sa = 0.811039993368935 g instead,
// the same spectrum.
TEST(EscalarRegistros, ElEspectroCondicionalMedio) {
  Carpeta carpeta;
  carpeta.escribir("modelo.csv", "periodo,mediana,sigma\n0.1,0.5,0.6\n1.0,0.2,0.7\n3.0,0.05,0.8\n");
  carpeta.escribir("periodos.txt", "0.1\n0.3\n1.0\n2.0\n3.0\n");
  const double sa[] = {0.6988760975276193, 0.6787900021617493, 0.811039993368935,
                       0.26159768797347366, 0.13240586025406403};
  const double sigma[] = {0.5761651636194975, 0.5306234867958026, 0.0, 0.5055847061652545,
                          0.6347476510870246};
  for (const char* condicion : {"epsilon=2", "sa=0.811039993368935"}) {
    SCOPED_TRACE(condicion);
    const Ejecucion e =
        carpeta.ejecutarOrden(kEscalar + " --objetivo=cms:archivo=modelo.csv,tstar=1," + condicion +
                              " --tabla --periodos=periodos.txt 2> errores.txt");
    ASSERT_EQ(e.estado, 0) << e.errores;
    const auto filas = filasCsv(leerArchivo(carpeta.ruta() + "/objetivo.csv"));
    ASSERT_EQ(filas.size(), 6u);
    EXPECT_EQ(filas[0], (std::vector<std::string>{"periodo", "sa", "sigma"}));
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_NEAR(numero(filas[i + 1][1]), sa[i], 1e-13) << filas[i + 1][0];
      EXPECT_NEAR(numero(filas[i + 1][2]), sigma[i], 1e-13) << filas[i + 1][0];
    }
  }
  struct Caso {
    std::string forma, mensaje;
  };
  for (const Caso& c : {
           Caso{"cms:archivo=modelo.csv,tstar=1", "uno de epsilon=E o sa=S"},
           Caso{"cms:archivo=modelo.csv,tstar=1,epsilon=1,sa=0.3", "no ambos"},
           Caso{"cms:archivo=modelo.csv,tstar=5,epsilon=1", "de 0.1 a 3 s"},
           Caso{"cms:archivo=falta.csv,tstar=1,epsilon=1", "no se pudo abrir el modelo"},
           Caso{"cms:tstar=1,epsilon=1", "le falta el parametro archivo"},
           Caso{"cms:archivo=modelo.csv,tstar=1,epsilon=uno", "debe ser un numero"},
       }) {
    SCOPED_TRACE(c.forma);
    const Ejecucion e = carpeta.ejecutarOrden(kEscalar + " '--objetivo=" + c.forma +
                                              "' --tabla --periodos=periodos.txt 2> errores.txt");
    EXPECT_EQ(e.estado, 1);
    EXPECT_NE(e.errores.find(c.mensaje), std::string::npos) << e.errores;
  }
  // Beyond the model's periods it is not extrapolated.
  const Ejecucion e =
      carpeta.ejecutarOrden(kEscalar +
                            " --objetivo=cms:archivo=modelo.csv,tstar=1,epsilon=2 --tabla "
                            "--periodos=0.1:4:3 2> errores.txt");
  EXPECT_EQ(e.estado, 1);
  EXPECT_NE(e.errores.find("el periodo 4 s esta fuera del objetivo"), std::string::npos)
      << e.errores;
}

// A results table of espectro --csv with only the columns that matter here.
std::string tabla(const std::vector<std::pair<double, double>>& psa) {
  std::string t = "Periodo [s],Sd [m],Sv [m/s],Sa [g],Psv [m/s],Psa [g]\n";
  for (const auto& [T, sa] : psa) {
    std::ostringstream fila;
    fila.precision(17);
    fila << T << ",0,0," << sa << ",0," << sa << "\n";
    t += fila.str();
  }
  return t;
}

// A suite of two by hand, to a flat target of 0.5 g over 0.5 to 2 s:
// A = 0.25, 1, 0.5 g: ln f = mean(ln 2, ln 0.5, 0) = 0, f = 1, the mean
// square (ln 2)^2 * 2/3, ratios from 0.5 (at 0.5 s) to 2 (at 1 s); B = 0.125
// g flat: f = 4, exact. The scaled mean is 0.375, 0.75 and 0.5 g: for it to
// reach the target everywhere c = 0.5/0.375 = 4/3, binding at 0.5 s; half
// the target is reached already (c = 1).
class Suite : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(carpeta.ruta() + "/A");
    std::filesystem::create_directory(carpeta.ruta() + "/B");
    carpeta.escribir("A/salida.csv",
                     tabla({{0.1, 0.3}, {0.5, 0.25}, {1.0, 1.0}, {2.0, 0.5}, {3.0, 0.2}}));
    carpeta.escribir("B/salida.csv",
                     tabla({{0.1, 0.3}, {0.5, 0.125}, {1.0, 0.125}, {2.0, 0.125}, {3.0, 0.2}}));
    carpeta.escribir("plano.txt", "0.1 0.5\n10 0.5\n");
  }
  Ejecucion escalar(const std::string& opciones) {
    return carpeta.ejecutarOrden(kEscalar + " --objetivo=plano.txt --rango=0.5:2 " + opciones +
                                 " A B > consola.txt 2> errores.txt");
  }
  Carpeta carpeta;
};

TEST_F(Suite, LosFactoresAMano) {
  const Ejecucion e = escalar("");
  ASSERT_EQ(e.estado, 0) << e.errores;
  const auto filas = filasCsv(leerArchivo(carpeta.ruta() + "/escalamiento.csv"));
  ASSERT_EQ(filas.size(), 3u);
  EXPECT_EQ(filas[0], (std::vector<std::string>{
                          "carpeta", "identificacion", "medida", "factor_registro", "factor", "ecm",
                          "razon_min", "periodo_razon_min", "razon_max", "periodo_razon_max"}));
  const double ln2 = std::log(2.0);
  const std::vector<double> a = {1.0, 1.0, 2.0 * ln2 * ln2 / 3.0, 0.5, 0.5, 2.0, 1.0};
  const std::vector<double> b = {4.0, 4.0, 0.0, 1.0, 0.5, 1.0, 0.5};
  EXPECT_EQ(filas[1][0], "A");
  EXPECT_EQ(filas[1][2], "psa");
  for (std::size_t k = 0; k < 7; ++k) {
    EXPECT_NEAR(numero(filas[1][3 + k]), a[k], 1e-14) << k;
    EXPECT_NEAR(numero(filas[2][3 + k]), b[k], 1e-14) << k;
  }
  EXPECT_NE(leerArchivo(carpeta.ruta() + "/escalamiento.dat").find("Rango de periodos: 0.5 a 2 s"),
            std::string::npos);
  EXPECT_EQ(e.errores, "");
}

TEST_F(Suite, ElCriterioComunCuandoObligaYCuandoNo) {
  Ejecucion e = escalar("--criterio=1.0");
  ASSERT_EQ(e.estado, 0) << e.errores;
  auto filas = filasCsv(leerArchivo(carpeta.ruta() + "/escalamiento.csv"));
  EXPECT_NEAR(numero(filas[1][4]), 4.0 / 3.0, 1e-14);
  EXPECT_NEAR(numero(filas[2][4]), 16.0 / 3.0, 1e-14);
  EXPECT_NEAR(numero(filas[1][3]), 1.0, 1e-14);  // the record's own factor, as before
  EXPECT_NE(e.consola.find("factor comun 1.3333: la media escalada es 1 veces el objetivo en "
                           "T = 0.5 s"),
            std::string::npos)
      << e.consola;
  // B's 16/3 is more than the usual practice scales a record.
  EXPECT_NE(e.errores.find("aviso: 'B': su factor, 5.333, sale del intervalo de 0.25 a 4"),
            std::string::npos)
      << e.errores;
  e = escalar("--criterio=0.5");
  ASSERT_EQ(e.estado, 0) << e.errores;
  filas = filasCsv(leerArchivo(carpeta.ruta() + "/escalamiento.csv"));
  EXPECT_NEAR(numero(filas[1][4]), 1.0, 1e-14);
  EXPECT_NEAR(numero(filas[2][4]), 4.0, 1e-14);
  // Not binding: the mean's smallest ratio is 0.375/0.5 = 0.75, at 0.5 s.
  EXPECT_NE(e.consola.find("factor comun 1: el criterio (0.5 veces el objetivo) no obliga; la "
                           "media es al menos 0.75 veces el objetivo, en T = 0.5 s"),
            std::string::npos)
      << e.consola;
  EXPECT_NE(leerArchivo(carpeta.ruta() + "/escalamiento.dat")
                .find("no obliga (factor comun c = 1): la menor razon de la media al objetivo es "
                      "0.750000, en T = 0.5 s"),
            std::string::npos);
}

// The criterion met to the last bit: with the factors escalamiento.csv
// gives, the scaled suite's mean is at least F times the target at every
// period of the range, summed in any order. These three spectra on the
// plateau of ASCE 7-16 (Sa = 1 g from 0.12 to 0.6 s) came out at
// 0.8999999999999999 of a 0.9 criterion, summed one way.
TEST(EscalarRegistros, ElCriterioSeCumpleHastaElUltimoBit) {
  Carpeta carpeta;
  const std::vector<std::vector<double>> sa = {{0.46, 0.412, 0.755, 1.669},
                                               {0.525, 1.247, 1.35, 0.87},
                                               {1.186, 0.313, 0.307, 0.571}};
  const std::vector<double> T = {0.2, 0.3, 0.4, 0.5};
  for (std::size_t k = 0; k < sa.size(); ++k) {
    const std::string nombre = std::string(1, static_cast<char>('A' + k));
    std::filesystem::create_directory(carpeta.ruta() + "/" + nombre);
    std::vector<std::pair<double, double>> filas;
    for (std::size_t i = 0; i < T.size(); ++i) filas.push_back({T[i], sa[k][i]});
    carpeta.escribir(nombre + "/salida.csv", tabla(filas));
  }
  const Ejecucion e = carpeta.ejecutarOrden(
      kEscalar + " --objetivo=asce7:SDS=1,SD1=0.6,TL=8 --rango=0.2:0.5 --criterio=0.9 A B C "
                 "> consola.txt 2> errores.txt");
  ASSERT_EQ(e.estado, 0) << e.errores;
  const auto filas = filasCsv(leerArchivo(carpeta.ruta() + "/escalamiento.csv"));
  ASSERT_EQ(filas.size(), 4u);
  std::vector<double> factor;
  for (std::size_t k = 1; k < filas.size(); ++k) factor.push_back(numero(filas[k][4]));
  for (std::size_t i = 0; i < T.size(); ++i) {
    const double a = factor[0] * sa[0][i], b = factor[1] * sa[1][i], c = factor[2] * sa[2][i];
    for (double suma : {(a + b) + c, (c + b) + a, (a + c) + b}) {
      EXPECT_GE(suma / 3.0, 0.9) << "T = " << T[i];
    }
  }
}

// The picture of the scaling: both scaled spectra thin, their mean thick,
// the target and F times it dashed, the range shaded in both panels, in
// the linear and the log views.
TEST_F(Suite, ElDibujoDelEscalamiento) {
  ASSERT_EQ(escalar("--criterio=1.0").estado, 0);
  for (const char* vista : {"", "--log "}) {
    SCOPED_TRACE(vista);
    const Ejecucion e = carpeta.ejecutarOrden(
        kGraficarEscalamiento + " " + vista +
        "--objetivo=plano.txt --escalamiento=escalamiento.csv -o e.svg 2> errores.txt");
    ASSERT_EQ(e.estado, 0) << e.errores;
    const std::string svg = leerArchivo(carpeta.ruta() + "/e.svg");
    EXPECT_EQ(cuenta(svg, "<rect class=\"rango\""), 2);
    // Five curves in each panel: two records, the mean, the target, 1 x it.
    for (int k = 1; k <= 5; ++k) {
      EXPECT_EQ(cuenta(svg, "<polyline class=\"Psa-" + std::to_string(k) + "\""), 1) << k;
      EXPECT_EQ(cuenta(svg, "<polyline class=\"Sd-" + std::to_string(k) + "\""), 1) << k;
    }
    for (const char* nombre : {"registros escalados", "media escalada", ">objetivo<",
                               "1 × objetivo", "Escalamiento a &apos;plano.txt&apos;"}) {
      EXPECT_NE(svg.find(nombre), std::string::npos) << nombre;
    }
    EXPECT_EQ(svg.find("</svg>"), svg.size() - 7);
  }
  // The log-log view, how a fit is judged: Psa only, in one panel, the
  // common factor and the period where it binds under it.
  Ejecucion e = carpeta.ejecutarOrden(
      kGraficarEscalamiento +
      " --loglog --objetivo=plano.txt --escalamiento=escalamiento.csv -o ll.svg 2> errores.txt");
  ASSERT_EQ(e.estado, 0) << e.errores;
  const std::string svg = leerArchivo(carpeta.ruta() + "/ll.svg");
  EXPECT_EQ(cuenta(svg, "<rect class=\"rango\""), 1);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(cuenta(svg, "<polyline class=\"Psa-" + std::to_string(k) + "\""), 1) << k;
  }
  EXPECT_EQ(cuenta(svg, "class=\"Sd-"), 0);
  EXPECT_NE(svg.find(">factor común 1.3333, determinante en T = 0.5 s<"), std::string::npos);
  EXPECT_NE(svg.find("Psa y T en escala logarítmica"), std::string::npos);
  e = carpeta.ejecutarOrden(kGraficarEscalamiento +
                            " --escalamiento=escalamiento.csv 2> errores.txt");
  EXPECT_EQ(e.estado, 2);
  EXPECT_NE(e.errores.find("--objetivo y --escalamiento van juntos"), std::string::npos);
}

// Folders of real runs of El Centro: A and B at 5 %, C at 2 %, D a copy of A.
class SuiteReal : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string caso = citado(CASOS_DIR "/elcentro");
    ASSERT_EQ(carpeta
                  .ejecutarOrden("for d in A B C; do mkdir $d && cp " + caso + "/*.dat $d/; done"
                                 " && sed -i 's/^0.05$/0.02/' C/Datos.dat"
                                 " && awk '/^%/ || ++n <= 2 {print; next} {print $1 * 1.5}' "
                                 "A/Aceleracion.dat > B/Aceleracion.dat && " +
                                 kEspectro + " -q --csv A B C 2> /dev/null && cp -r A D")
                  .estado,
              0);
  }
  Ejecucion escalar(const std::string& argumentos) {
    return carpeta.ejecutarOrden(kEscalar + " --objetivo=asce7:SDS=1,SD1=0.6,TL=8 --rango=0.2:2 " +
                                 argumentos + " > consola.txt 2> errores.txt");
  }
  Carpeta carpeta;
};

// The same record twice would count twice in the suite's mean; spectra of
// two dampings do not mix. Refused, naming both folders, and nothing written.
TEST_F(SuiteReal, UnaSuiteQueMezclaSeRechaza) {
  ASSERT_EQ(carpeta.ejecutarOrden("ln -s A enlace").estado, 0);
  const std::pair<const char*, const char*> casos[] = {
      {"A ./A/", "'A' y './A/' son la misma carpeta: el mismo registro contaria dos veces"},
      {"A B enlace", "'A' y 'enlace' son la misma carpeta"},
      {"A B D", "'A' y 'D' tienen el mismo espectro, valor por valor"},
      {"A C", "'A' se calculo con un amortiguamiento de 0.05 y 'C' con uno de 0.02"},
  };
  for (const auto& [carpetas, razon] : casos) {
    SCOPED_TRACE(carpetas);
    const Ejecucion e = escalar(std::string("--criterio=0.9 ") + carpetas);
    EXPECT_EQ(e.estado, 1);
    EXPECT_NE(e.errores.find(razon), std::string::npos) << e.errores;
    EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() + "/escalamiento.csv"));
  }
  EXPECT_EQ(escalar("A B").estado, 0);
  EXPECT_NE(leerArchivo(carpeta.ruta() + "/escalamiento.dat").find(" Amortiguamiento: 0.05\n"),
            std::string::npos);
}

// The results through a link into the inputs would destroy them: refused
// before anything is opened, every input as it was. A run that fails after
// an earlier one names that one's results as not its own.
TEST_F(SuiteReal, NiEntradasDestruidasNiResultadosAjenos) {
  carpeta.escribir("objetivo.txt", "0.1 1\n3 1\n");
  carpeta.escribir("periodos.txt", "0.5\n1\n");
  const std::string tablaA = leerArchivo(carpeta.ruta() + "/A/salida.csv");
  const struct {
    const char *preparar, *orden, *razon;
  } casos[] = {
      {"ln -s A/salida.csv escalamiento.csv", "--objetivo=objetivo.txt --rango=0.2:2 A",
       "'escalamiento.csv' es el mismo archivo que 'A/salida.csv'"},
      {"ln -s objetivo.txt escalamiento.dat", "--objetivo=objetivo.txt --rango=0.2:2 A",
       "'escalamiento.dat' es el mismo archivo que 'objetivo.txt'"},
      {"ln periodos.txt objetivo.csv", "--objetivo=objetivo.txt --tabla --periodos=periodos.txt",
       "'objetivo.csv' es el mismo archivo que 'periodos.txt'"},
      {"ln -s objetivo.txt objetivo.csv", "--objetivo=objetivo.txt --tabla --periodos=periodos.txt",
       "'objetivo.csv' es el mismo archivo que 'objetivo.txt'"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.preparar);
    ASSERT_EQ(carpeta.ejecutarOrden(c.preparar).estado, 0);
    const Ejecucion e = carpeta.ejecutarOrden(kEscalar + " " + c.orden + " 2> errores.txt");
    EXPECT_EQ(e.estado, 1);
    EXPECT_NE(e.errores.find(c.razon), std::string::npos) << e.errores;
    EXPECT_EQ(leerArchivo(carpeta.ruta() + "/A/salida.csv"), tablaA);
    EXPECT_EQ(leerArchivo(carpeta.ruta() + "/objetivo.txt"), "0.1 1\n3 1\n");
    EXPECT_EQ(leerArchivo(carpeta.ruta() + "/periodos.txt"), "0.5\n1\n");
    ASSERT_EQ(carpeta.ejecutarOrden("rm -f escalamiento.* objetivo.csv").estado, 0);
  }
  ASSERT_EQ(escalar("A B").estado, 0);
  const std::string antes = leerArchivo(carpeta.ruta() + "/escalamiento.csv");
  const Ejecucion e = escalar("A C");
  EXPECT_EQ(e.estado, 1);
  EXPECT_EQ(leerArchivo(carpeta.ruta() + "/escalamiento.csv"), antes);
  EXPECT_NE(e.errores.find("aviso: 'escalamiento.csv' es de una corrida anterior: esta fallo"),
            std::string::npos)
      << e.errores;
}

// The picture of a scaling is of what was scaled: another target, or a
// folder whose table changed since, is refused.
TEST_F(SuiteReal, ElDibujoEsDeLoQueSeEscalo) {
  ASSERT_EQ(escalar("--criterio=0.9 A B").estado, 0);
  const std::string dibujar =
      kGraficarEscalamiento + " --escalamiento=escalamiento.csv -o e.svg 2> errores.txt ";
  Ejecucion e = carpeta.ejecutarOrden(dibujar + "--objetivo=asce7:SDS=1,SD1=0.6,TL=8");
  EXPECT_EQ(e.estado, 0) << e.errores;
  e = carpeta.ejecutarOrden(dibujar + "--objetivo=asce7:SDS=1.2,SD1=0.6,TL=8");
  EXPECT_EQ(e.estado, 1);
  EXPECT_NE(e.errores.find("es un escalamiento a ASCE 7-16"), std::string::npos) << e.errores;
  // A target file named as a picture is not written over by it.
  carpeta.escribir("objetivo.svg", "0.1 1\n3 1\n");
  e = carpeta.ejecutarOrden(kGraficarEscalamiento + " --escalamiento=escalamiento.csv "
                            "--objetivo=objetivo.svg -o objetivo.svg 2> errores.txt");
  EXPECT_EQ(e.estado, 1);
  EXPECT_NE(e.errores.find("'objetivo.svg' es el mismo archivo que 'objetivo.svg'"),
            std::string::npos)
      << e.errores;
  EXPECT_EQ(leerArchivo(carpeta.ruta() + "/objetivo.svg"), "0.1 1\n3 1\n");
  // B run again at 2 %: the same record, another spectrum.
  ASSERT_EQ(carpeta.ejecutarOrden("sed -i 's/^0.05$/0.02/' B/Datos.dat && " + kEspectro +
                                  " -q --csv B 2> /dev/null")
                .estado,
            0);
  e = carpeta.ejecutarOrden(dibujar + "--objetivo=asce7:SDS=1,SD1=0.6,TL=8");
  EXPECT_EQ(e.estado, 1);
  EXPECT_NE(e.errores.find("'B' tiene ahora un espectro de amortiguamiento 0.02, y se escalo con "
                           "0.05"),
            std::string::npos)
      << e.errores;
  // B with A's record: the identification is A's, the factor another.
  ASSERT_EQ(carpeta.ejecutarOrden("cp C/Aceleracion.dat B/ && sed -i 's/^0.02$/0.05/' B/Datos.dat"
                                  " && " + kEspectro + " -q --csv B 2> /dev/null")
                .estado,
            0);
  e = carpeta.ejecutarOrden(dibujar + "--objetivo=asce7:SDS=1,SD1=0.6,TL=8");
  EXPECT_EQ(e.estado, 1);
  EXPECT_NE(e.errores.find("'B': su tabla, con este objetivo, ya no da el factor"),
            std::string::npos)
      << e.errores;
}

TEST(EscalarRegistros, CadaErrorDiceSuRazonYNoEscribeNada) {
  Carpeta carpeta;
  std::filesystem::create_directory(carpeta.ruta() + "/A");
  std::filesystem::create_directory(carpeta.ruta() + "/fallida");
  std::filesystem::create_directory(carpeta.ruta() + "/otra");
  carpeta.escribir("A/salida.csv", tabla({{0.1, 0.3}, {1.0, 0.2}, {3.0, 0.1}}));
  carpeta.escribir("otra/salida.csv", tabla({{0.1, 0.3}, {0.7, 0.2}, {3.0, 0.1}}));
  carpeta.escribir("fallida/salida.dat", "\nError en 'Aceleracion.dat': no se pudo abrir.\n");
  std::filesystem::create_directory(carpeta.ruta() + "/hexadecimal");
  carpeta.escribir("hexadecimal/salida.csv",
                   "Periodo [s],Sd [m],Sv [m/s],Sa [g],Psv [m/s],Psa [g]\n0.1,0,0,0.3,0,0.3\n"
                   "1,0,0,0x1,0,0x1\n3,0,0,0.1,0,0.1\n");
  const std::string asce = "--objetivo=asce7:SDS=1,SD1=0.6,TL=8";
  const std::pair<std::string, std::string> casos[] = {
      {"--objetivo=xyz:a=1 --rango=0.2:2 A", "'xyz' no es una norma conocida (se leen: asce7"},
      {"--objetivo=ec8:tipo=1,suelo=S1,ag=0.3 --rango=0.2:2 A",
       "el suelo S1 del espectro 'ec8' necesita un estudio especial (EN 1998-1 3.1.2(4))"},
      {"--objetivo=ec8:tipo=3,suelo=B,ag=0.3 --rango=0.2:2 A",
       "el parametro tipo del espectro 'ec8' es uno de 1, 2, y es '3'"},
      {"--objetivo=ec8:tipo=1,suelo=B,ag=0 --rango=0.2:2 A",
       "el parametro ag del espectro 'ec8' debe ser un numero positivo, y es '0'"},
      {"--objetivo=ec8:tipo=1,suelo=B,ag=0.3,xi=5 --rango=0.2:2 A",
       "el parametro xi del espectro 'ec8' es una fraccion del amortiguamiento critico"},
      {"--objetivo=ec8:tipo=1,suelo=B,ag=0.3 --rango=0.2:5 A",
       "el periodo 5 s pasa de los 4 s hasta los que EN 1998-1 3.2.2.2(1)P define el espectro"},
      {"--objetivo=nch433:zona=4,suelo=B --rango=0.2:2 A",
       "el parametro zona del espectro 'nch433' es uno de 1, 2, 3, y es '4'"},
      {"--objetivo=nch433:zona=2,suelo=F --rango=0.2:2 A",
       "el suelo F del espectro 'nch433' necesita un estudio de sitio"},
      {"--objetivo=nch433:zona=2,suelo=B,I=0 --rango=0.2:2 A",
       "el parametro I del espectro 'nch433' debe ser un numero positivo"},
      {"--objetivo=e030:zona=2,suelo=S4 --rango=0.2:2 A",
       "el suelo S4 del espectro 'e030' necesita un estudio de sitio"},
      {"--objetivo=e030:suelo=S1 --rango=0.2:2 A",
       "al espectro 'e030' le falta el parametro zona (1, 2, 3, 4)"},
      {"--objetivo=nsr10:Aa=0.2,suelo=C --rango=0.2:2 A",
       "al espectro 'nsr10' le falta el parametro Av"},
      {"--objetivo=nsr10:Aa=0.2,Av=0.2,suelo=F --rango=0.2:2 A",
       "el suelo F del espectro 'nsr10' necesita un estudio de sitio"},
      {"--objetivo=nsr10:Aa=0.2,Av=0.2,suelo=C,R=3 --rango=0.2:2 A",
       "el espectro 'nsr10' no tiene el parametro 'R'"},
      {"--objetivo=asce7:SDS=1,SD1=0.6 --rango=0.2:2 A",
       "al espectro 'asce7' le falta el parametro TL"},
      {"--objetivo=asce7:SDS=-1,SD1=0.6,TL=8 --rango=0.2:2 A",
       "el parametro SDS del espectro 'asce7' debe ser un numero positivo, y es '-1'"},
      {"--objetivo=asce7:SDS=1,SD1=0.6,TL=8,R=8 --rango=0.2:2 A",
       "el espectro 'asce7' no tiene el parametro 'R'"},
      {"--objetivo=asce7:SDS=1,SD1=0.6,TL=0.5 --rango=0.2:2 A",
       "TL = 0.5 s del espectro 'asce7' debe ser mayor que TS = SD1/SDS = 0.6 s"},
      {"--objetivo=no-existe.txt --rango=0.2:2 A", "no se pudo abrir el objetivo 'no-existe.txt'"},
      {asce + " --rango=0.05:2 A", "'A': el rango 0.05:2 s sale de los periodos de su tabla"},
      {asce + " --rango=0.2:2 --medida=rotd50 A",
       "'A' no tiene 'salida_rotd.csv': corra espectro --rotd --csv en ella"},
      {asce + " --rango=0.2:2 A fallida", "'fallida': su corrida no calculo el espectro"},
      {asce + " --rango=0.2:2 --criterio=0.9 A otra", "'otra': sus periodos no son los de 'A'"},
      {asce + " --rango=0.2:2 A hexadecimal", "'hexadecimal/salida.csv', linea 3: no es una fila"},
  };
  for (const auto& [argumentos, razon] : casos) {
    SCOPED_TRACE(argumentos);
    const Ejecucion e = carpeta.ejecutarOrden(kEscalar + " " + argumentos + " 2> errores.txt");
    EXPECT_EQ(e.estado, 1);
    EXPECT_NE(e.errores.find(razon), std::string::npos) << e.errores;
    EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() + "/escalamiento.csv"));
    EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() + "/escalamiento.dat"));
  }
  const Ejecucion porcentaje =
      carpeta.ejecutarOrden(kEscalar + " " + asce + " --rango=0.2:2 --criterio=90 A 2> errores.txt");
  EXPECT_EQ(porcentaje.estado, 2);
  EXPECT_NE(porcentaje.errores.find("y no un porcentaje: ¿0.9?"), std::string::npos)
      << porcentaje.errores;
  for (const char* uso : {"--rango=0.2:2 A", "--objetivo=plano.txt A", "--objetivo=x --rango=2:1 A",
                          "--objetivo=x --rango=0.2:2 --medida=pga A", "--objetivo=x --tabla"}) {
    SCOPED_TRACE(uso);
    EXPECT_EQ(carpeta.ejecutarOrden(kEscalar + " " + uso + " 2> errores.txt").estado, 2);
  }
}

}  // namespace
