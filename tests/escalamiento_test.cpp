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

namespace {

const std::string kEscalar = citado(ESCALAR_EXE);
const std::string kGraficarEscalamiento = citado(GRAFICAR_EXE);

int cuenta(const std::string& texto, const std::string& parte) {
  int n = 0;
  for (std::size_t i = texto.find(parte); i != std::string::npos; i = texto.find(parte, i + 1)) ++n;
  return n;
}

std::vector<std::vector<std::string>> filasCsv(const std::string& texto) {
  std::vector<std::vector<std::string>> filas;
  std::istringstream lineas(texto);
  for (std::string linea; std::getline(lineas, linea);) {
    std::vector<std::string> campos;
    std::string campo;
    bool comillas = false;
    for (char c : linea) {
      if (c == '"') {
        comillas = !comillas;
      } else if (c == ',' && !comillas) {
        campos.push_back(campo);
        campo.clear();
      } else {
        campo += c;
      }
    }
    campos.push_back(campo);
    filas.push_back(campos);
  }
  return filas;
}

double numero(const std::string& texto) { return std::strtod(texto.c_str(), nullptr); }

// ASCE 7-16 §11.4.6 by hand. SDS = 1, SD1 = 0.6, TL = 8: TS = 0.6 s and
// T0 = 0.12 s; 0.4 SDS at T = 0, SDS (0.4 + 0.6 T/T0) below T0, SDS to TS,
// SD1/T to TL, SD1 TL/T^2 beyond; the MCER spectrum 1.5 times (§11.4.7).
// SDS = 0.5, SD1 = 0.2, TL = 4: TS = 0.4 s, T0 = 0.08 s.
TEST(EscalarRegistros, ElEspectroDeAsce7AMano) {
  struct Caso {
    const char* forma;
    std::vector<std::pair<double, double>> valores;  // T [s], Sa [g]
  };
  const Caso casos[] = {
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
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.forma);
    Carpeta carpeta;
    std::string lista;
    for (const auto& [T, sa] : c.valores) lista += std::to_string(T) + "\n";
    carpeta.escribir("periodos.txt", lista);
    const Ejecucion e = carpeta.ejecutarOrden(kEscalar + " --objetivo=" + c.forma +
                                              " --tabla --periodos=periodos.txt 2> errores.txt");
    ASSERT_EQ(e.estado, 0) << e.errores;
    const auto filas = filasCsv(leerArchivo(carpeta.ruta() + "/objetivo.csv"));
    ASSERT_EQ(filas.size(), c.valores.size() + 1);
    EXPECT_EQ(filas[0], (std::vector<std::string>{"periodo", "sa"}));
    for (std::size_t i = 0; i < c.valores.size(); ++i) {
      EXPECT_NEAR(numero(filas[i + 1][1]), c.valores[i].second, 1e-12) << c.valores[i].first;
    }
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
  const Ejecucion e = carpeta.ejecutarOrden(kGraficarEscalamiento +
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
      {"--objetivo=ec8:tipo=1,suelo=B,ag=0.3 --rango=0.2:2 A",
       "el espectro de la norma 'ec8' no esta en esta version"},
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
