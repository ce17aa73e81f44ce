// ajustar-registro on real files: the matched record in the form of its
// seed, read back as the doubles matched (espectro gives the spectrum
// ajuste.csv says), a pair of components of their own lengths, and the
// refusals, each naming its folder and writing nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "carpeta.h"
#include "medidas/historias.h"
#include "registro_texto.h"

namespace {

const std::string kAjustar = citado(AJUSTAR_EXE);
const std::string kObjetivo = "--objetivo=asce7:SDS=1,SD1=0.6,TL=8 ";
const std::string kElCentro = std::string(CASOS_DIR) + "/elcentro/Aceleracion.dat";

// The samples of a file in the form of Aceleracion.dat: its lines that
// are not comments, but for the identification and the interval.
std::size_t muestras(const std::string& texto) {
  std::size_t n = 0;
  std::istringstream s(texto);
  for (std::string x; std::getline(s, x);) n += !x.empty() && x[0] != '%';
  return n - 2;
}

std::vector<std::string> lineas(const std::string& texto) {
  std::vector<std::string> l;
  std::istringstream s(texto);
  for (std::string x; std::getline(s, x);) l.push_back(x);
  return l;
}

Ejecucion ajustar(const Carpeta& c, const std::string& argumentos) {
  return c.ejecutarOrden(kAjustar + " " + argumentos + " > consola.txt 2> errores.txt");
}

// El Centro in folder ec/ of `c`, matched to ASCE 7 over `rango`.
Ejecucion ajustarElCentro(const Carpeta& c, const std::string& rango) {
  std::filesystem::create_directory(c.ruta() + "/ec");
  c.copiar(kElCentro, "ec/Aceleracion.dat");
  return ajustar(c, kObjetivo + rango + " ec");
}

double pgd(const std::vector<double>& cm, double dt) {
  std::vector<double> m(cm.size());
  for (std::size_t k = 0; k < cm.size(); ++k) m[k] = cm[k] / 100.0;
  return picoDeDesplazamiento(historiasDe(m.data(), static_cast<int>(m.size()), dt)).valor;
}

// A matched record starts at rest as its scaled seed did, and carries no
// displacement the target does not ask for: PGD at most twice the larger
// of the scaled seed's and the target's Sd at the range's longest period
// (Sa(4 s) = SD1 / 4 = 0.15 g, Sd = 0.15 g (4 / 2 pi)^2 = 0.5962 m). El
// Centro to 4 s is a seed whose long wavelets, cut at the record's start,
// left a slow drift of metres under a correction held only to the end.
TEST(AjustarRegistro, UnRegistroAjustadoEmpiezaEnReposoYNoDeriva) {
  Carpeta c;
  const Ejecucion e = ajustarElCentro(c, "--rango=0.1:4");
  ASSERT_EQ(e.estado, 0) << e.errores;
  const double factor = std::strtod(e.consola.c_str() + e.consola.find("factor ") + 7, nullptr);
  std::vector<double> semilla = valoresDe(leerArchivo(kElCentro));
  for (double& x : semilla) x *= factor;
  const std::vector<double> a = valoresDe(leerArchivo(c.ruta() + "/ec/Aceleracion_ajustada.dat"));
  ASSERT_EQ(a.size(), semilla.size());
  double pico = 0.0;
  for (double x : a) pico = std::max(pico, std::fabs(x));
  EXPECT_LE(std::fabs(a[0] - semilla[0]), 1e-3 * std::fabs(semilla[0]));
  EXPECT_LE(std::fabs(a[0]), std::max(2.0 * std::fabs(semilla[0]), 0.01 * pico));
  EXPECT_LE(pgd(a, 0.02), 2.0 * std::max(pgd(semilla, 0.02), 0.5962));
}

TEST(AjustarRegistro, ElCentroLeidoDeNuevoEsLoQueSeAjusto) {
  Carpeta c;
  const Ejecucion e = ajustarElCentro(c, "--rango=0.05:6");
  ASSERT_EQ(e.estado, 0) << e.errores;
  EXPECT_EQ(e.consola.rfind("ec: ajustado; factor 1.55", 0), 0u) << e.consola;
  EXPECT_NE(e.consola.find("; desajuste maximo 71.0 % -> "), std::string::npos) << e.consola;
  const std::vector<std::string> semilla = lineas(leerArchivo(kElCentro));
  const std::vector<std::string> r = lineas(leerArchivo(c.ruta() + "/ec/Aceleracion_ajustada.dat"));
  std::size_t comentarios = 0;
  std::string comentario;
  for (; comentarios < r.size() && r[comentarios][0] == '%'; ++comentarios) {
    EXPECT_LE(r[comentarios].size(), 98u);
    comentario += r[comentarios].substr(comentarios == 0 ? 0 : 1);
  }
  ASSERT_EQ(r.size(), comentarios + 2u + 1560u);
  EXPECT_EQ(comentario.rfind("% Ajustado por ajustar-registro a ASCE 7-16", 0), 0u) << comentario;
  EXPECT_NE(comentario.find(" de 0.05 a 6 s, amortiguamiento 0.05"), std::string::npos);
  std::size_t id = 0;
  while (semilla[id][0] == '%') ++id;
  EXPECT_EQ(r[comentarios], semilla[id]);
  EXPECT_EQ(r[comentarios + 1], "0.02");
  // The spectrum of the matched file as espectro reads it, at the match's
  // periods and the module's precision: ajuste.csv's, to the last bit.
  const auto tabla = filasCsv(leerArchivo(c.ruta() + "/ec/ajuste.csv"));
  ASSERT_GT(tabla.size(), 200u);
  EXPECT_EQ(tabla[0], (std::vector<std::string>{"periodo", "objetivo", "original", "ajustado"}));
  std::string periodos;
  for (std::size_t i = 1; i < tabla.size(); ++i) periodos += tabla[i][0] + "\n";
  std::filesystem::create_directory(c.ruta() + "/leido");
  c.escribir("leido/periodos.txt", periodos);
  c.escribir("leido/Datos.dat", "0.05\n0 0.1 1\n10\n");
  c.copiar(c.ruta() + "/ec/Aceleracion_ajustada.dat", "leido/Aceleracion.dat");
  ASSERT_EQ(c.ejecutarOrden("cd leido && " + kEspectro +
                            " -q --sin-limites --periodos=periodos.txt --csv")
                .estado,
            0);
  const auto espectro = filasCsv(leerArchivo(c.ruta() + "/leido/salida.csv"));
  ASSERT_EQ(espectro.size(), tabla.size());
  for (std::size_t i = 1; i < tabla.size(); ++i) EXPECT_EQ(espectro[i][5], tabla[i][3]) << i;
  // Its picture: the three spectra (the target dashed, the seed times its
  // factor), the band of the bounds, the seed and the matched record on a
  // time axis that ends at 31.18 s, its last tick 30.
  ASSERT_EQ(c.ejecutarOrden(kGraficar + " --ajuste=ec 2> errores.txt").estado, 0) << e.errores;
  const std::string svg = leerArchivo(c.ruta() + "/ec/ajuste.svg");
  for (const char* clase : {"objetivo", "original", "ajustado", "banda", "semilla", "ajustada"})
    EXPECT_NE(svg.find(std::string("class=\"") + clase + "\""), std::string::npos) << clase;
  const std::size_t objetivo = svg.find("class=\"objetivo\"");
  EXPECT_NE(svg.substr(objetivo, 200).find("stroke-dasharray"), std::string::npos);
  for (const char* parte : {">semilla × 1.551<", ">objetivo ±10 %<", ">Psa de 0.05 a 6 s;", ">30<"})
    EXPECT_NE(svg.find(parte), std::string::npos) << parte;
  EXPECT_EQ(svg.find(">40<"), std::string::npos);
  EXPECT_EQ(c.ejecutarOrden(kGraficar + " --ajuste=leido 2> errores.txt").estado, 1);
  EXPECT_NE(leerArchivo(c.ruta() + "/errores.txt").find("ajuste.csv"), std::string::npos);
}

// A pair: each component keeps its own interval and samples.
TEST(AjustarRegistro, UnParDeLargosDistintos) {
  Carpeta c;
  std::filesystem::create_directory(c.ruta() + "/par");
  const std::string knet = std::string(REGISTROS_DIR) + "/AOM0011801241951.";
  ASSERT_EQ(c.ejecutarOrden(citado(CONVERTIR_REGISTRO_EXE) + " " + citado(knet + "NS") +
                            " par/H1.dat 2> /dev/null && " + citado(CONVERTIR_REGISTRO_EXE) + " " +
                            citado(knet + "EW") + " par/H2.dat 2> /dev/null")
                .estado,
            0);
  std::vector<std::string> h2 = lineas(leerArchivo(c.ruta() + "/par/H2.dat"));
  h2.resize(h2.size() - 1200);
  std::string corto;
  for (const std::string& l : h2) corto += l + "\n";
  c.escribir("par/H2.dat", corto);
  const Ejecucion e = ajustar(c, kObjetivo + "--rango=0.1:5 --medida=rotd100 par");
  ASSERT_EQ(e.estado, 0) << e.errores;
  EXPECT_EQ(e.consola.rfind("par: ajustado; factor ", 0), 0u) << e.consola;
  EXPECT_EQ(muestras(leerArchivo(c.ruta() + "/par/H1_ajustada.dat")), 10200u);
  EXPECT_EQ(muestras(leerArchivo(c.ruta() + "/par/H2_ajustada.dat")), 9000u);
  EXPECT_EQ(muestras(corto), 9000u);
  EXPECT_TRUE(std::filesystem::exists(c.ruta() + "/par/ajuste.csv"));
  // Its picture says what was matched.
  ASSERT_EQ(c.ejecutarOrden(kGraficar + " --ajuste=par 2> errores.txt").estado, 0);
  const std::string svg = leerArchivo(c.ruta() + "/par/ajuste.svg");
  EXPECT_NE(svg.find(">RotD100 de 0.1 a 5 s;"), std::string::npos);
  EXPECT_NE(svg.find(">RotD100 (g)<"), std::string::npos);
}

// What cannot be matched: exit status 1 (2 for the command line), the
// reason on standard error naming the folder, and no file written.
TEST(AjustarRegistro, LoQueNoSeAjusta) {
  const struct {
    const char* argumentos;
    int estado;
    const char* error;
  } casos[] = {
      {"--rango=0.05:6 vacia", 1, "'vacia': no tiene 'Aceleracion.dat'"},
      {"--rango=0.05:6 --medida=rotd50 ec", 1,
       "'ec': --medida=rotd50 es de un par, 'H1.dat' y 'H2.dat', y la carpeta tiene un solo "
       "registro"},
      {"--rango=0.03:6 ec", 1, "'ec': T1 = 0.03 s esta por debajo de 2 dt = 0.04 s"},
      {"--rango=6:0.05 ec", 2, "--rango=6:0.05: se escribe T1:T2, con 0 < T1 < T2"},
      {"--rango=0.05:6 --iteraciones=0 ec", 2, "--iteraciones=0: un entero de 1 a 1000"},
      {"--rango=0.05:6 --amortiguamiento=0 ec", 2, "--amortiguamiento=0: la fraccion"},
      {"--rango=0.05:6 --rapido ec", 2, "opcion desconocida '--rapido'"},
      {"--rango=0.05:6 ceros", 1,
       "'ceros': 'Aceleracion.dat' es constante (todas sus muestras valen 0 cm/s2): no tiene "
       "movimiento que ajustar"},
      {"--rango=0.05:6 constante", 1,
       "'constante': 'Aceleracion.dat' es constante (todas sus "
       "muestras valen 5 cm/s2)"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.argumentos);
    Carpeta c;
    std::filesystem::create_directory(c.ruta() + "/ec");
    std::filesystem::create_directory(c.ruta() + "/vacia");
    c.copiar(kElCentro, "ec/Aceleracion.dat");
    for (const auto& [nombre, valor] : {std::pair{"ceros", "0"}, {"constante", "5"}}) {
      std::filesystem::create_directory(c.ruta() + "/" + nombre);
      std::string constante = "Constante\n0.01\n";
      for (int i = 0; i < 300; ++i) constante += std::string(valor) + "\n";
      c.escribir(std::string(nombre) + "/Aceleracion.dat", constante);
    }
    const Ejecucion e = ajustar(c, kObjetivo + caso.argumentos);
    EXPECT_EQ(e.estado, caso.estado);
    EXPECT_NE(e.errores.find(caso.error), std::string::npos) << e.errores;
    EXPECT_EQ(e.consola, "");
    EXPECT_FALSE(std::filesystem::exists(c.ruta() + "/ec/ajuste.csv"));
    EXPECT_FALSE(std::filesystem::exists(c.ruta() + "/ec/Aceleracion_ajustada.dat"));
    for (const char* nombre : {"ceros", "constante"})
      EXPECT_FALSE(std::filesystem::exists(c.ruta() + "/" + nombre + "/ajuste.csv"));
  }
  // A target beyond its code's limit, or not a target at all.
  Carpeta c;
  std::filesystem::create_directory(c.ruta() + "/ec");
  c.copiar(kElCentro, "ec/Aceleracion.dat");
  Ejecucion e = ajustar(c, "--objetivo=ec8:ag=0.3,suelo=B,tipo=1 --rango=0.05:6 ec");
  EXPECT_EQ(e.estado, 1);
  EXPECT_NE(e.errores.find("EN 1998-1 3.2.2.2(1)P"), std::string::npos) << e.errores;
  e = ajustar(c, "--objetivo=asce7:SDS=1 --rango=0.05:6 ec");
  EXPECT_EQ(e.estado, 1);
  EXPECT_NE(e.errores.find("--objetivo=asce7:SDS=1: "), std::string::npos) << e.errores;
  EXPECT_FALSE(std::filesystem::exists(c.ruta() + "/ec/ajuste.csv"));
}

// What a match is told and tells: a code's 5 % spectrum matched at 2 %, a
// seed scaled by more than the practice scales one, and a match that
// misses its bounds, whose console line says so.
TEST(AjustarRegistro, LoQueSeAvisaYUnAjusteQueNoLlega) {
  Carpeta c;
  std::filesystem::create_directory(c.ruta() + "/ec");
  c.copiar(kElCentro, "ec/Aceleracion.dat");
  const Ejecucion e = ajustar(c,
                              "--objetivo=asce7:SDS=10,SD1=6,TL=8 --amortiguamiento=0.02 "
                              "--iteraciones=1 --rango=0.05:6 ec");
  EXPECT_EQ(e.estado, 1);
  EXPECT_EQ(e.consola.rfind("ec: no se pudo ajustar; factor 12.68", 0), 0u) << e.consola;
  EXPECT_EQ(e.consola.find("ajustado"), std::string::npos) << e.consola;
  for (const char* aviso :
       {"ajustar-registro: aviso: --objetivo: el objetivo ASCE 7-16 de diseno, SDS=10 g, SD1=6 g, "
        "TL=8 s es un espectro de 5 % de amortiguamiento, y el ajuste es a 2 %",
        "ajustar-registro: aviso: 'ec': antes del ajuste, su factor, 12.68, ",
        "sale del intervalo de 0.25 a 4 en que la practica suele escalar un registro",
        "ajustar-registro: 'ec': el ajuste no llego a 10 % en cada periodo"}) {
    EXPECT_NE(e.errores.find(aviso), std::string::npos) << aviso << "\n" << e.errores;
  }
}

// A match that reaches its bounds but keeps little of its seed says so,
// with what it kept: Pomona 2018 (CSMIP 23837, 360, M 4.4, unprocessed,
// 2.4 s of strong motion) matched to ASCE 7 over 0.05-6 s; El Centro,
// which keeps 0.93 of itself and its D5-95, is not warned of.
TEST(AjustarRegistro, UnAjusteQueYaNoEsSuSemillaSeAvisa) {
  Carpeta c;
  std::filesystem::create_directory(c.ruta() + "/pomona");
  ASSERT_EQ(c.ejecutarOrden(citado(CONVERTIR_REGISTRO_EXE) + " -c 360 " +
                            citado(std::string(REGISTROS_DIR) + "/CE23837.V1") +
                            " pomona/Aceleracion.dat 2> /dev/null")
                .estado,
            0);
  std::filesystem::create_directory(c.ruta() + "/ec");
  c.copiar(kElCentro, "ec/Aceleracion.dat");
  const Ejecucion e = ajustar(c, kObjetivo + "--rango=0.05:6 pomona ec");
  EXPECT_EQ(e.estado, 0) << e.errores;
  EXPECT_NE(e.consola.find("pomona: ajustado;"), std::string::npos) << e.consola;
  EXPECT_NE(e.consola.find("ec: ajustado;"), std::string::npos) << e.consola;
  const std::string aviso =
      "ajustar-registro: aviso: 'pomona': 'Aceleracion.dat' ajustado se parece poco a su "
      "semilla: correlacion 0.";
  EXPECT_NE(e.errores.find(aviso), std::string::npos) << e.errores;
  EXPECT_NE(e.errores.find("donde la semilla dura 2.36 s"), std::string::npos) << e.errores;
  EXPECT_EQ(e.errores.find("'ec': 'Aceleracion.dat' ajustado se parece poco"), std::string::npos)
      << e.errores;
}

// A run that fails for a folder leaves an earlier match's files as they
// were, and names them: they are not what was asked now. So does one that
// fails for every folder, on its target.
TEST(AjustarRegistro, UnaCorridaFallidaNombraLosResultadosAnteriores) {
  Carpeta c;
  std::filesystem::create_directory(c.ruta() + "/ec");
  c.copiar(kElCentro, "ec/Aceleracion.dat");
  ASSERT_EQ(ajustar(c, kObjetivo + "--rango=0.05:6 ec").estado, 0);
  const std::string registro = leerArchivo(c.ruta() + "/ec/Aceleracion_ajustada.dat");
  const std::string csv = leerArchivo(c.ruta() + "/ec/ajuste.csv");
  for (const std::string& argumentos :
       {kObjetivo + "--rango=0.03:6 ec", std::string("--objetivo=asce7:SDS=1 --rango=0.05:6 ec")}) {
    SCOPED_TRACE(argumentos);
    const Ejecucion e = ajustar(c, argumentos);
    EXPECT_EQ(e.estado, 1);
    for (const char* nombre : {"ec/Aceleracion_ajustada.dat", "ec/ajuste.csv"}) {
      EXPECT_NE(e.errores.find("ajustar-registro: aviso: '" + std::string(nombre) +
                               "' es de una corrida anterior: esta fallo y no lo reemplazo"),
                std::string::npos)
          << e.errores;
    }
    EXPECT_EQ(leerArchivo(c.ruta() + "/ec/Aceleracion_ajustada.dat"), registro);
    EXPECT_EQ(leerArchivo(c.ruta() + "/ec/ajuste.csv"), csv);
  }
}

// The matched file never replaces its seed, whatever name leads to it.
TEST(AjustarRegistro, NuncaSobreLaEntrada) {
  Carpeta c;
  std::filesystem::create_directory(c.ruta() + "/ec");
  c.copiar(kElCentro, "ec/Aceleracion.dat");
  std::filesystem::create_symlink("Aceleracion.dat", c.ruta() + "/ec/Aceleracion_ajustada.dat");
  const Ejecucion e = ajustar(c, kObjetivo + "--rango=0.05:6 ec");
  EXPECT_EQ(e.estado, 1);
  EXPECT_NE(e.errores.find("'ec': "), std::string::npos) << e.errores;
  EXPECT_EQ(leerArchivo(c.ruta() + "/ec/Aceleracion.dat"), leerArchivo(kElCentro));
  EXPECT_FALSE(std::filesystem::exists(c.ruta() + "/ec/ajuste.csv"));
}

}  // namespace
