// medidas-registro end to end, on the records the repository ships: its
// tables, what a peer's rule gives against the exact one, the spectrum
// intensities against espectro's own table, and its refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "carpeta.h"

namespace {

const std::string kMedidas = citado(MEDIDAS_EXE);

double numero(const std::string& t) { return std::strtod(t.c_str(), nullptr); }

// The samples of an accelerogram file [cm/s^2] and its interval, read here.
std::vector<double> muestrasDe(const std::string& ruta, double& dt) {
  std::istringstream lineas(leerArchivo(ruta));
  std::vector<double> a;
  int valores = 0;
  for (std::string linea; std::getline(lineas, linea);) {
    if (linea.empty() || linea[0] == '%') continue;
    if (++valores == 2) dt = numero(linea);
    if (valores > 2) a.push_back(numero(linea));
  }
  return a;
}

const char* const kCabecera =
    "carpeta,componente,identificacion,dt,n,pga,t_pga,pgv,t_pgv,pgd,t_pgd,arias,t5,t75,t95,"
    "d5_75,d5_95,duracion_acotada,cav,cav_std,si_housner,asi,a_rms,tm,tp";

class MedidasRegistro : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(carpeta
                  .ejecutarOrden("cp -r " + citado(CASOS_DIR "/elcentro") + " ec && cp -r " +
                                 citado(EJEMPLOS_DIR "/willow-creek-2012-par") + " par")
                  .estado,
              0);
  }
  Carpeta carpeta;
};

// One row a component, a pair giving two; the identification quoted as it
// holds commas; the record's own numbers and the exact Arias intensity,
// which is the trapezoid's less pi/(2g) dt/6 sum (a_i+1 - a_i)^2, the
// difference of the two rules segment by segment.
TEST_F(MedidasRegistro, LasFilasYLaIntensidadExacta) {
  const Ejecucion e = carpeta.ejecutarOrden(kMedidas + " -q ec par 2> errores.txt");
  ASSERT_EQ(e.estado, 0) << e.errores;
  const std::string texto = leerArchivo(carpeta.ruta() + "/medidas.csv");
  EXPECT_EQ(texto.rfind(std::string(kCabecera) + "\n", 0), 0u);
  EXPECT_NE(texto.find("\nec,Aceleracion.dat,\"El Centro 1940 Imperial Valley, NS (S00E), USC&GS, "
                       "Peknold Version\",0.02,1560,"),
            std::string::npos);
  const auto filas = filasCsv(texto);
  ASSERT_EQ(filas.size(), 4u);
  EXPECT_EQ(filas[2][1], "H1.dat");
  EXPECT_EQ(filas[3][1], "H2.dat");
  double dt = 0.0;
  const std::vector<double> a = muestrasDe(carpeta.ruta() + "/ec/Aceleracion.dat", dt);
  double trapecio = 0.0, diferencia = 0.0, mayor = 0.0;
  for (std::size_t i = 0; i + 1 < a.size(); ++i) {
    const double x = a[i] / 100.0, y = a[i + 1] / 100.0;
    trapecio += dt * (x * x + y * y) / 2.0;
    diferencia += (y - x) * (y - x);
    mayor = std::max({mayor, std::fabs(x), std::fabs(y)});
  }
  const double g = 9.80665, pi = std::acos(-1.0);
  const double exacta = pi / (2.0 * g) * (trapecio - dt / 6.0 * diferencia);
  EXPECT_NEAR(numero(filas[1][11]), exacta, 1e-13 * exacta);
  // The peers' trapezoid is off by this much on El Centro at 0.02 s.
  EXPECT_GT(pi / (2.0 * g) * trapecio / exacta - 1.0, 0.01);
  EXPECT_EQ(numero(filas[1][5]), mayor / g);
  EXPECT_LE(numero(filas[1][12]), numero(filas[1][13]));
}

// Housner's intensity and the ASI are the trapezoid of espectro's own Psv
// and Psa at precision 10 and 5 %, every 0.01 s; Tp the period of its
// largest Psa from 0.05 to 4 s.
TEST_F(MedidasRegistro, LasIntensidadesSonLasDelEspectro) {
  std::string periodos;
  for (int k = 5; k <= 400; ++k) periodos += std::to_string(k / 100.0) + "\n";
  carpeta.escribir("ec/periodos.txt", periodos);
  carpeta.escribir("ec/Datos.dat", "0.05\n0 0.1 1\n10\n");
  ASSERT_EQ(carpeta.ejecutarOrden("cd ec && " + kEspectro +
                                  " -q --sin-limites --periodos=periodos.txt --csv 2> /dev/null && "
                                  "cd .. && " + kMedidas + " -q ec 2> errores.txt")
                .estado,
            0);
  const auto tabla = filasCsv(leerArchivo(carpeta.ruta() + "/ec/salida.csv"));
  const auto filas = filasCsv(leerArchivo(carpeta.ruta() + "/medidas.csv"));
  double si = 0.0, asi = 0.0, mayor = -1.0, tp = 0.0;
  for (std::size_t i = 1; i + 1 < tabla.size(); ++i) {
    const int k = static_cast<int>(std::lround(100.0 * numero(tabla[i][0])));
    const double dT = numero(tabla[i + 1][0]) - numero(tabla[i][0]);
    if (k >= 10 && k < 250) si += (numero(tabla[i][4]) + numero(tabla[i + 1][4])) / 2.0 * dT;
    if (k >= 10 && k < 50) asi += (numero(tabla[i][5]) + numero(tabla[i + 1][5])) / 2.0 * dT;
  }
  for (std::size_t i = 1; i < tabla.size(); ++i) {
    if (numero(tabla[i][5]) > mayor) {
      mayor = numero(tabla[i][5]);
      tp = numero(tabla[i][0]);
    }
  }
  EXPECT_NEAR(numero(filas[1][20]), si, 1e-14 * si);
  EXPECT_NEAR(numero(filas[1][21]), asi, 1e-14 * asi);
  EXPECT_EQ(numero(filas[1][24]), tp);
}

// --fourier and --historias write beside each record, a pair's per component.
TEST_F(MedidasRegistro, FourierEHistorias) {
  ASSERT_EQ(carpeta.ejecutarOrden(kMedidas + " -q --fourier --historias ec par 2> errores.txt").estado,
            0);
  const auto fourier = filasCsv(leerArchivo(carpeta.ruta() + "/ec/fourier.csv"));
  ASSERT_EQ(fourier.size(), 1u + 1560 / 2 + 1);
  EXPECT_EQ(fourier[0], (std::vector<std::string>{"frecuencia", "amplitud", "amplitud_suavizada"}));
  EXPECT_EQ(numero(fourier[2][0]), 1.0 / (1560 * 0.02));
  const auto historias = filasCsv(leerArchivo(carpeta.ruta() + "/ec/historias.csv"));
  ASSERT_EQ(historias.size(), 1u + 1560);
  EXPECT_EQ(historias[0], (std::vector<std::string>{"t", "a", "v", "d", "husid"}));
  EXPECT_EQ(historias[1][4], "0");
  EXPECT_EQ(historias.back()[4], "1");
  for (const char* nombre : {"fourier_H1.csv", "fourier_H2.csv", "historias_H1.csv", "historias_H2.csv"}) {
    EXPECT_TRUE(std::filesystem::exists(carpeta.ruta() + "/par/" + nombre)) << nombre;
  }
}

// A folder that cannot be measured is named, and the others are still
// measured and written; exit 1. A usage error writes nothing: exit 2.
TEST_F(MedidasRegistro, LoQueNoSePuedeMedir) {
  for (const char* d : {"vacia", "ceros", "una", "lento", "enorme"})
    std::filesystem::create_directory(carpeta.ruta() + "/" + d);
  carpeta.escribir("ceros/Aceleracion.dat", "Nada\n0.01\n0\n0\n0\n");
  carpeta.escribir("una/Aceleracion.dat", "Una\n0.01\n5\n");
  carpeta.escribir("lento/Aceleracion.dat", "Lento\n1e8\n0\n2\n0\n");
  carpeta.escribir("enorme/Aceleracion.dat", "Enorme\n0.01\n0\n1e300\n-1e300\n0\n");
  const Ejecucion e =
      carpeta.ejecutarOrden(kMedidas + " -q vacia ceros una lento enorme ec 2> errores.txt");
  EXPECT_EQ(e.estado, 1);
  for (const char* razon :
       {"'vacia': no tiene 'Aceleracion.dat' ni 'H1.dat' y 'H2.dat'",
        "'ceros': 'Aceleracion.dat' todas sus muestras son cero",
        "'una': Error en 'Aceleracion.dat': se leyeron 1 muestras",
        "'lento': 'Aceleracion.dat' con DeltatAg=1e+08 s (un registro de 3e+08 s) el periodo "
        "0.05 s necesitaria 60000000000 puntos de integracion y el limite es 2000000000: DeltatAg "
        "no parece el intervalo",
        "'enorme': 'Aceleracion.dat' la integral de sus cuadrados desborda los numeros dobles (la "
        "mayor muestra es 1e+300 cm/s2)"}) {
    EXPECT_NE(e.errores.find(razon), std::string::npos) << razon << "\n" << e.errores;
  }
  EXPECT_EQ(filasCsv(leerArchivo(carpeta.ruta() + "/medidas.csv")).size(), 2u);
  std::filesystem::remove(carpeta.ruta() + "/medidas.csv");
  for (const char* uso : {"--rapido ec", "--umbral=0 ec", "no-existe", "", "--konno-ohmachi=1e9 ec",
                          "--konno-ohmachi=1000.5 ec", "--konno-ohmachi=0 ec"}) {
    SCOPED_TRACE(uso);
    EXPECT_EQ(carpeta.ejecutarOrden(kMedidas + " " + uso + " 2> errores.txt").estado, 2);
    EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() + "/medidas.csv"));
  }
}

// A constant record has no mean period: an empty cell, and a word in
// medidas.dat, never a Tm of zero.
TEST_F(MedidasRegistro, UnTmIndefinidoEsUnaCeldaVacia) {
  std::filesystem::create_directory(carpeta.ruta() + "/constante");
  std::string constante = "Constante\n0.01\n";
  for (int i = 0; i < 500; ++i) constante += "5\n";
  carpeta.escribir("constante/Aceleracion.dat", constante);
  ASSERT_EQ(carpeta.ejecutarOrden(kMedidas + " -q constante 2> errores.txt").estado, 0);
  const auto filas = filasCsv(leerArchivo(carpeta.ruta() + "/medidas.csv"));
  ASSERT_EQ(filas.size(), 2u);
  ASSERT_EQ(filas[0][23], "tm");
  EXPECT_EQ(filas[1][23], "");
  EXPECT_NE(filas[1][24], "");
  EXPECT_NE(leerArchivo(carpeta.ruta() + "/medidas.dat")
                .find("Tm, Tp         indefinido (sin amplitud de 0.25 a 20 Hz), "),
            std::string::npos);
}

// A folder named twice is one row and a warning; a folder that holds a
// record and a pair says which it measured.
TEST_F(MedidasRegistro, LoQueSeMideDiceQueEs) {
  ASSERT_EQ(carpeta.ejecutarOrden("cp par/H1.dat par/H2.dat ec/").estado, 0);
  const Ejecucion e = carpeta.ejecutarOrden(kMedidas + " -q ec ./ec/ 2> errores.txt");
  ASSERT_EQ(e.estado, 0) << e.errores;
  EXPECT_EQ(filasCsv(leerArchivo(carpeta.ruta() + "/medidas.csv")).size(), 2u);
  for (const char* aviso :
       {"aviso: './ec/' es la misma carpeta que 'ec': se mide una vez",
        "aviso: 'ec' tiene tambien 'H1.dat' y 'H2.dat': se mide 'Aceleracion.dat'"}) {
    EXPECT_NE(e.errores.find(aviso), std::string::npos) << aviso << "\n" << e.errores;
  }
}

}  // namespace
