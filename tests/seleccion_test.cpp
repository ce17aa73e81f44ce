// seleccionar-registros on a small flatfile whose every set can be
// enumerated: the greedy result against the exhaustive search, each filter,
// the limit per earthquake, the factor's bounds, missing values, the
// refusals; and a run on the real extract of NGA-West2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "carpeta.h"

namespace {

const std::string kSeleccionar = citado(SELECCIONAR_EXE);

int cuenta(const std::string& texto, const std::string& parte) {
  int n = 0;
  for (std::size_t i = texto.find(parte); i != std::string::npos; i = texto.find(parte, i + 1)) ++n;
  return n;
}

// Eight rows at three periods, a flat target of 0.5 g: RSN 1 to 8; EQID
// 10, 10, 20, 20, 30, 30, 40, 50; the spectra chosen so that the rows fit
// alone in another order than they fit together. RSN 7 has no Sa at 1 s,
// RSN 8 no magnitude, and a shape that fits but a factor of 100.
const char* const kFlatfile =
    "Record Sequence Number,EQID,Earthquake Name,Earthquake Magnitude,ClstD (km),"
    "Vs30 (m/s) selected for analysis,Mechanism Based on Rake Angle,T0.100S,T0.500S,T1.000S\n"
    "1,10,\"Uno, A\",6.5,10,300,0,0.6,0.5,0.4\n"
    "2,10,Uno,6.5,20,400,0,0.4,0.5,0.6\n"
    "3,20,Dos,7.0,5,250,2,0.5,0.7,0.5\n"
    "4,20,Dos,7.0,50,760,2,0.55,0.45,0.5\n"
    "5,30,Tres,5.5,30,180,1,0.3,0.35,0.4\n"
    "6,30,Tres,5.5,80,900,3,0.7,0.5,0.45\n"
    "7,40,Cuatro,6.0,15,350,0,0.5,0.5,-999\n"
    "8,50,Cinco,,12,500,0,0.005,0.005,0.005\n";

struct Fila {
  double sa[3];
  std::string sismo;
};
const Fila kFilas[] = {{{0.6, 0.5, 0.4}, "10"},  {{0.4, 0.5, 0.6}, "10"},
                       {{0.5, 0.7, 0.5}, "20"},  {{0.55, 0.45, 0.5}, "20"},
                       {{0.3, 0.35, 0.4}, "30"}, {{0.7, 0.5, 0.45}, "30"}};

// e(S) worked apart: each row scaled by exp(mean(ln 0.5 - ln Sa)), the
// squares of the set's mean of ln(s Sa) less ln 0.5 summed over the periods.
double errorDe(const std::vector<int>& conjunto) {
  double e = 0.0;
  for (int k = 0; k < 3; ++k) {
    double m = 0.0;
    for (int i : conjunto) {
      double lnS = 0.0;
      for (int j = 0; j < 3; ++j) lnS += std::log(0.5) - std::log(kFilas[i].sa[j]);
      lnS /= 3.0;
      m += std::log(kFilas[i].sa[k]) + lnS;
    }
    m /= static_cast<double>(conjunto.size());
    e += (m - std::log(0.5)) * (m - std::log(0.5));
  }
  return e;
}

bool cabe(const std::vector<int>& conjunto, int porSismo) {
  std::map<std::string, int> n;
  for (int i : conjunto)
    if (++n[kFilas[i].sismo] > porSismo) return false;
  return true;
}

struct Resultado {
  int estado;
  std::vector<int> filas;  // the RSNs chosen, less one, in the CSV's order
  std::vector<std::vector<std::string>> csv;
  std::string errores;
};

Resultado seleccionar(const Carpeta& c, const std::string& argumentos) {
  const Ejecucion e = c.ejecutarOrden(kSeleccionar + " '--objetivo=plano.txt' --rango=0.1:1 " +
                                      argumentos + " > consola.txt 2> errores.txt");
  Resultado r{e.estado, {}, {}, e.errores};
  if (e.estado != 0) return r;
  r.csv = filasCsv(leerArchivo(c.ruta() + "/seleccion.csv"));
  for (std::size_t k = 1; k < r.csv.size(); ++k)
    r.filas.push_back(std::atoi(r.csv[k][1].c_str()) - 1);
  return r;
}

class Seleccion : public ::testing::Test {
 protected:
  void SetUp() override {
    c.escribir("flatfile.csv", kFlatfile);
    c.escribir("plano.txt", "0.01 0.5\n10 0.5\n");
  }
  Carpeta c;
};

TEST_F(Seleccion, LaVoracidadContraTodosLosConjuntos) {
  for (int porSismo : {1, 2}) {
    SCOPED_TRACE(porSismo);
    const Resultado r =
        seleccionar(c, "-n 3 --por-sismo=" + std::to_string(porSismo) + " flatfile.csv");
    ASSERT_EQ(r.estado, 0) << r.errores;
    ASSERT_EQ(r.filas.size(), 3u);
    for (int i : r.filas) ASSERT_LT(i, 6);  // 7 lacks a period, 8's factor is 100
    EXPECT_TRUE(cabe(r.filas, porSismo));
    // No single swap lowers it; and here it is the best of every set.
    const double e = errorDe(r.filas);
    double mejor = 1e300;
    for (int a = 0; a < 6; ++a)
      for (int b = a + 1; b < 6; ++b)
        for (int d = b + 1; d < 6; ++d)
          if (cabe({a, b, d}, porSismo)) mejor = std::min(mejor, errorDe({a, b, d}));
    for (std::size_t j = 0; j < 3; ++j) {
      for (int otra = 0; otra < 6; ++otra) {
        if (std::find(r.filas.begin(), r.filas.end(), otra) != r.filas.end()) continue;
        std::vector<int> cambiado = r.filas;
        cambiado[j] = otra;
        if (cabe(cambiado, porSismo)) {
          EXPECT_GE(errorDe(cambiado), e - 1e-12);
        }
      }
    }
    EXPECT_NEAR(e, mejor, 1e-12);
    // The rows ascending by their own misfit, each scaled by its own factor.
    for (std::size_t k = 1; k + 1 < r.csv.size(); ++k)
      EXPECT_LE(std::stod(r.csv[k][7]), std::stod(r.csv[k + 1][7]));
    for (std::size_t k = 1; k < r.csv.size(); ++k) {
      const int i = r.filas[k - 1];
      const double lnS = (3 * std::log(0.5) - std::log(kFilas[i].sa[0]) -
                          std::log(kFilas[i].sa[1]) - std::log(kFilas[i].sa[2])) /
                         3.0;
      EXPECT_NEAR(std::stod(r.csv[k][6]), std::exp(lnS), 1e-14);
    }
  }
  EXPECT_EQ(leerArchivo(c.ruta() + "/seleccion.csv").substr(0, 61),
            "orden,registro,sismo,magnitud,distancia,vs30,factor,desajuste");
}

TEST_F(Seleccion, LosFiltrosElFactorYLoQueFalta) {
  struct Caso {
    const char* que;
    std::string argumentos;
    std::set<int> permitidas;  // rows (RSN - 1) that may be chosen
  };
  for (const Caso& k : {
           Caso{"magnitud", "-n 2 --magnitud=6.5:7.0 --por-sismo=0", {0, 1, 2, 3}},
           Caso{"distancia", "-n 2 --distancia=10:30 --por-sismo=0", {0, 1, 4, 6}},
           Caso{"vs30", "-n 2 --vs30=250:400 --por-sismo=0", {0, 1, 2, 6}},
           Caso{"mecanismo", "-n 2 --mecanismo=2,3 --por-sismo=0", {2, 3, 5}},
           // Without the limit on the factor, 8 (factor 100, a perfect shape) comes first.
           Caso{"factor", "-n 1 --factor-maximo=100", {7}},
       }) {
    SCOPED_TRACE(k.que);
    const Resultado r = seleccionar(c, k.argumentos + " flatfile.csv");
    ASSERT_EQ(r.estado, 0) << r.errores;
    for (int i : r.filas) EXPECT_TRUE(k.permitidas.count(i)) << i;
  }
  // Row 8 has no magnitude: a filter on magnitude never lets it through.
  const Resultado r = seleccionar(c, "-n 1 --magnitud=0:10 --factor-maximo=100 flatfile.csv");
  ASSERT_EQ(r.estado, 0);
  EXPECT_NE(r.filas[0], 7);
}

TEST_F(Seleccion, LoQueRehusaNoEscribeNada) {
  std::filesystem::create_directory(c.ruta() + "/carpeta");
  struct Caso {
    const char* que;
    std::string argumentos;
    int estado;
    const char* mensaje;
  };
  for (const Caso& k : {
           Caso{"pocos", "-n 7 flatfile.csv", 1, "hay 6 candidatos y se piden 7: de 8 registros"},
           Caso{"por sismo", "-n 5 --por-sismo=1 flatfile.csv", 1, "no alcanzan los 5 pedidos"},
           Caso{"filtros en carpetas", "-n 1 --vs30=1:2 carpeta", 2,
                "los filtros son del flatfile"},
           Caso{"mezcla", "-n 1 flatfile.csv carpeta", 2, "no ambos"},
           Caso{"sigma sin cms", "-n 2 --peso-sigma=1 flatfile.csv", 2, "no tiene dispersion"},
           Caso{"n", "-n 0 flatfile.csv", 2, "de 1 a 1000"},
           Caso{"sin flatfile", "-n 1 falta.csv", 1, "no se pudo abrir"},
       }) {
    SCOPED_TRACE(k.que);
    const Resultado r = seleccionar(c, k.argumentos);
    EXPECT_EQ(r.estado, k.estado);
    EXPECT_NE(r.errores.find(k.mensaje), std::string::npos) << r.errores;
    EXPECT_FALSE(std::filesystem::exists(c.ruta() + "/seleccion.csv"));
  }
  const Ejecucion e = c.ejecutarOrden(kSeleccionar +
                                      " --objetivo=plano.txt --rango=20:30 -n 1 flatfile.csv "
                                      "2> errores.txt");
  EXPECT_EQ(e.estado, 1);
}

// Results that are inputs under another name are refused before anything is
// written (a folder's table, the target's model); a run that fails names
// the results of an earlier one that it did not replace.
TEST_F(Seleccion, NiEntradasDestruidasNiResultadosAjenos) {
  std::filesystem::create_directory(c.ruta() + "/a");
  c.escribir("a/salida.csv",
             "Periodo [s],Sd [m],Sv [m/s],Sa [g],Psv [m/s],Psa [g]\n0.1,0,0,0.5,0,0.5\n");
  c.escribir("modelo.csv", "periodo,mediana,sigma\n0.05,0.5,0.6\n2,0.5,0.6\n");
  struct Caso {
    const char* que;
    std::string enlace, orden;
  };
  for (const Caso& k :
       {Caso{"la tabla de una carpeta", "ln -sf a/salida.csv seleccion.dat",
             kSeleccionar + " --objetivo=plano.txt --rango=0.1:1 -n 1 a"},
        Caso{"el modelo del objetivo", "ln -sf modelo.csv seleccion_espectros.csv",
             kSeleccionar + " --objetivo=cms:archivo=modelo.csv,tstar=1,epsilon=1 --rango=0.1:1 "
                            "-n 2 flatfile.csv"}}) {
    SCOPED_TRACE(k.que);
    ASSERT_EQ(c.ejecutarOrden("rm -f seleccion.* seleccion_espectros.csv && " + k.enlace).estado,
              0);
    const std::string antes =
        leerArchivo(c.ruta() + "/a/salida.csv") + leerArchivo(c.ruta() + "/modelo.csv");
    const Ejecucion e = c.ejecutarOrden(k.orden + " 2> errores.txt");
    EXPECT_EQ(e.estado, 1);
    EXPECT_NE(e.errores.find("es el mismo archivo que"), std::string::npos) << e.errores;
    EXPECT_EQ(leerArchivo(c.ruta() + "/a/salida.csv") + leerArchivo(c.ruta() + "/modelo.csv"),
              antes);
  }
  ASSERT_EQ(c.ejecutarOrden("rm -f seleccion.* seleccion_espectros.csv").estado, 0);
  ASSERT_EQ(seleccionar(c, "-n 2 flatfile.csv").estado, 0);
  const Resultado r = seleccionar(c, "-n 7 flatfile.csv");
  EXPECT_EQ(r.estado, 1);
  EXPECT_NE(r.errores.find("'seleccion.csv' es de una corrida anterior: esta fallo y no lo "
                           "reemplazo"),
            std::string::npos)
      << r.errores;
}

// Folders of results as the library: each its own earthquake, no metadata,
// its Psa from salida.csv (or RotD50 where the folder has salida_rotd.csv).
TEST_F(Seleccion, DeCarpetasDeResultados) {
  const char* const kCabecera = "Periodo [s],Sd [m],Sv [m/s],Sa [g],Psv [m/s],Psa [g]\n";
  const std::map<std::string, std::string> carpetas = {
      {"a", "0.1,0,0,0.6,0,0.6\n0.5,0,0,0.5,0,0.5\n1,0,0,0.4,0,0.4\n"},
      {"b", "0.1,0,0,0.4,0,0.4\n0.5,0,0,0.5,0,0.5\n1,0,0,0.6,0,0.6\n"},
      {"c", "0.1,0,0,0.9,0,0.9\n0.5,0,0,0.2,0,0.2\n1,0,0,0.9,0,0.9\n"}};
  for (const auto& [nombre, filas] : carpetas) {
    std::filesystem::create_directory(c.ruta() + "/" + nombre);
    c.escribir(nombre + "/salida.csv", std::string(kCabecera) + filas);
  }
  const Resultado r = seleccionar(c, "-n 2 a b c");
  ASSERT_EQ(r.estado, 0) << r.errores;
  // a and b together are flat at 0.5 g; c is far from it.
  ASSERT_EQ(r.csv.size(), 3u);
  std::set<std::string> elegidas = {r.csv[1][1], r.csv[2][1]};
  EXPECT_EQ(elegidas, (std::set<std::string>{"a", "b"}));
  for (std::size_t k = 1; k < 3; ++k)
    for (std::size_t j = 2; j <= 5; ++j) EXPECT_EQ(r.csv[k][j], "") << j;
}

// The real extract (300 rows, 22 periods) to a conditional spectrum, its
// dispersion in the error: 10 records, at most 2 of an earthquake.
TEST_F(Seleccion, ElExtractoDeNgaWest2AUnEspectroCondicional) {
  c.escribir("modelo.csv",
             "periodo,mediana,sigma\n0.01,0.4,0.6\n0.1,0.8,0.62\n0.5,0.6,0.65\n1,0.35,0.68\n"
             "3,0.1,0.72\n10,0.015,0.8\n");
  const Ejecucion e = c.ejecutarOrden(
      kSeleccionar + " --objetivo=cms:archivo=modelo.csv,tstar=1,epsilon=1 --rango=0.1:3 -n 10 " +
      citado(std::string(CASOS_DIR) + "/nga-west2/flatfile-extracto.csv") +
      " > consola.txt 2> errores.txt");
  ASSERT_EQ(e.estado, 0) << e.errores;
  EXPECT_NE(e.consola.find("10 registros, error "), std::string::npos) << e.consola;
  const auto f = filasCsv(leerArchivo(c.ruta() + "/seleccion.csv"));
  ASSERT_EQ(f.size(), 11u);
  std::map<std::string, int> porSismo;
  for (std::size_t k = 1; k < f.size(); ++k) {
    EXPECT_LE(++porSismo[f[k][2]], 2);
    EXPECT_GE(std::stod(f[k][6]), 0.25);
    EXPECT_LE(std::stod(f[k][6]), 4.0);
  }
  EXPECT_NE(leerArchivo(c.ruta() + "/seleccion.dat").find("peso de la dispersion 1"),
            std::string::npos);
  // Its picture: ten records, the mean and its two bounds, the target and
  // its two, in one log-log panel; its spectra file names the ten.
  const auto espectros = filasCsv(leerArchivo(c.ruta() + "/seleccion_espectros.csv"));
  ASSERT_EQ(espectros[0].size(), 13u);
  for (std::size_t k = 1; k < f.size(); ++k) EXPECT_EQ(espectros[0][2 + k], f[k][1]);
  const Ejecucion g =
      c.ejecutarOrden(citado(GRAFICAR_EXE) + " --seleccion=seleccion.csv 2> errores.txt");
  ASSERT_EQ(g.estado, 0) << g.errores;
  const std::string svg = leerArchivo(c.ruta() + "/seleccion.svg");
  for (int k = 1; k <= 16; ++k)
    EXPECT_EQ(cuenta(svg, "<polyline class=\"Psa-" + std::to_string(k) + "\""), 1) << k;
  EXPECT_EQ(cuenta(svg, "class=\"Sd-"), 0);
  for (const char* nombre :
       {"registros escalados", "media de la seleccion", "media ± una desviacion", ">objetivo<",
        "objetivo ± sigma", "Seleccion de 10 registros"})
    EXPECT_NE(svg.find(nombre), std::string::npos) << nombre;
  // A spectra file of another selection is refused, not drawn.
  c.escribir("seleccion_espectros.csv", "periodo,objetivo,sigma,1\n0.1,1,0,1\n");
  EXPECT_EQ(
      c.ejecutarOrden(citado(GRAFICAR_EXE) + " --seleccion=seleccion.csv -o x.svg 2> /dev/null")
          .estado,
      1);
}

}  // namespace
