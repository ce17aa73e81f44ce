// espectro --periodos: a list of periods, from a file or as a log grid,
// in place of the grid of "Datos.dat".
#include "lectura/periodos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "carpeta.h"

namespace {

TEST(ListaPeriodos, RangoLogaritmico) {
  ListaPeriodos lista;
  std::string error;
  ASSERT_TRUE(leerListaPeriodos("0.01:10:4", lista, error)) << error;
  ASSERT_EQ(lista.periodos.size(), 4u);
  // Both ends exactly as written, a constant ratio of 10 between them.
  EXPECT_EQ(lista.periodos[0], 0.01);
  EXPECT_NEAR(lista.periodos[1], 0.1, 1e-15);
  EXPECT_NEAR(lista.periodos[2], 1.0, 1e-14);
  EXPECT_EQ(lista.periodos[3], 10.0);
  EXPECT_EQ(lista.origen, "0.01:10:4, 4 periodos espaciados logaritmicamente");
}

TEST(ListaPeriodos, ArchivoConComentariosEnElOrdenDado) {
  Carpeta carpeta;
  carpeta.escribir("lista.txt",
                   "\xEF\xBB\xBF% periodos en s\r\n0.5\r\n\r\n  % otro\n0\n 0.0112 \t\n3e-1\n");
  ListaPeriodos lista;
  std::string error;
  ASSERT_TRUE(leerListaPeriodos(carpeta.ruta() + "/lista.txt", lista, error)) << error;
  EXPECT_EQ(lista.periodos, (std::vector<double>{0.5, 0.0, 0.0112, 0.3}));
}

TEST(ListaPeriodos, ListasQueNoSirvenDicenPorQue) {
  Carpeta carpeta;
  const std::string ruta = carpeta.ruta() + "/";
  carpeta.escribir("negativo.txt", "0.1\n-0.5\n");
  carpeta.escribir("letras.txt", "% T\n0.1\n0,5\n");
  carpeta.escribir("vacia.txt", "% nada\n\n");
  carpeta.escribir("infinito.txt", "inf\n");
  const std::pair<std::string, std::string> casos[] = {
      {ruta + "negativo.txt", "negativo.txt', linea 2: el periodo -0.5 s es negativo"},
      {ruta + "letras.txt", "letras.txt', linea 3: '0,5' no es un periodo"},
      {ruta + "vacia.txt", "vacia.txt' no tiene ningun periodo"},
      {ruta + "infinito.txt", "infinito.txt', linea 1: el periodo 'inf' no es un numero finito"},
      {ruta + "no-existe.txt", "no-existe.txt' (No such file or directory)"},
      {"0.1:1:1", "'0.1:1:1' pide de 2 a 100000 periodos, y N=1"},
      {"1:0.5:10", "'1:0.5:10' pide 0 < T1 < T2, y T1=1, T2=0.5"},
      {"0:1:10", "'0:1:10' pide 0 < T1 < T2, y T1=0, T2=1"},
      // A count that is not whole is a slip in the count, not a file's name.
      {"0.01:10:2.5", "en '0.01:10:2.5' N, la cantidad de periodos, debe ser un numero entero "
                      "escrito con cifras (como 111), y es '2.5'"},
      {"0.01:10:1e3", "y es '1e3'"},
      {"0.01:10:99999999999999999999", "pide de 2 a 100000 periodos"},
  };
  for (const auto& [argumento, razon] : casos) {
    SCOPED_TRACE(argumento);
    ListaPeriodos lista;
    std::string error;
    EXPECT_FALSE(leerListaPeriodos(argumento, lista, error));
    EXPECT_NE(error.find(razon), std::string::npos) << error;
  }
}

TEST(ListaPeriodos, FormatoDeLaColumna) {
  struct Caso {
    std::vector<double> periodos;
    int ancho, decimales;
  };
  const Caso casos[] = {
      {{0.0112, 0.0115}, 6, 4},  // 0.0112, 0.0115: not both 0.011
      {{0.0316227766}, 7, 5},    // 0.03162, as a log grid has them
      {{0.0099996}, 5, 3},       // 0.010: its four digits are 0.01000
      {{0.0, 0.5, 12.5}, 6, 3},  // as a grid prints them, 12.500 the widest
      {{0.000123, 10.0}, 9, 6},  // 0.000123 and 10.000000
  };
  for (const Caso& c : casos) {
    const FormatoPeriodo f = formatoParaPeriodos(c.periodos);
    EXPECT_EQ(f.ancho, c.ancho) << c.periodos[0];
    EXPECT_EQ(f.decimales, c.decimales) << c.periodos[0];
  }
}

// The periods as given, in their order, each printed to four significant
// digits and every row as wide as the others.
TEST(ListaPeriodos, EspectroConLaLista) {
  Carpeta carpeta;
  const std::string elcentro = std::string(CASOS_DIR) + "/elcentro";
  carpeta.copiar(elcentro + "/Datos.dat", "Datos.dat");
  carpeta.copiar(elcentro + "/Aceleracion.dat", "Aceleracion.dat");
  carpeta.escribir("lista.txt", "% T [s]\n2\n0.0112\n0.0115\n0\n12.5\n");
  const Ejecucion e = carpeta.ejecutar("--periodos=lista.txt > consola.txt");
  EXPECT_EQ(e.estado, 0) << e.errores;
  EXPECT_NE(e.salida.find("\nPeriodos de 'lista.txt', leido en '" + carpeta.ruta() +
                          "' (no de la grilla de 'datos.dat') ... "
                          "\n -----------> Numero de periodos = 5   \n"),
            std::string::npos)
      << e.salida;
  EXPECT_EQ(e.consola,
            "\n Periodo = 2.0000 s \n\n Periodo = 0.0112 s \n\n Periodo = 0.0115 s \n"
            "\n Periodo = 0.0000 s \n\n Periodo = 12.5000 s \n");
  std::istringstream tabla(e.salida.substr(e.salida.rfind("[g] \n") + 5));
  const char* inicios[] = {"\n   2.0000 ", "\n   0.0112 ", "\n   0.0115 ", "\n   0.0000 ",
                           "\n  12.5000 "};
  std::string linea;
  std::getline(tabla, linea);
  std::size_t ancho = 0;
  for (const char* inicio : inicios) {
    std::getline(tabla, linea);
    EXPECT_EQ(("\n" + linea).rfind(inicio, 0), 0u) << linea;
    if (ancho == 0) ancho = linea.size();
    EXPECT_EQ(linea.size(), ancho) << linea;
  }
  std::getline(tabla, linea);
  EXPECT_EQ(linea, "");
}

// A bad list is a usage error found before any file is touched.
TEST(ListaPeriodos, UnaListaMalaNoTocaNingunArchivo) {
  Carpeta carpeta;
  carpeta.copiar(std::string(CASOS_DIR) + "/corto/Datos.dat", "Datos.dat");
  carpeta.copiar(std::string(CASOS_DIR) + "/corto/Aceleracion.dat", "Aceleracion.dat");
  carpeta.escribir("salida.dat", "resultados de antes\n");
  carpeta.escribir("lista.txt", "0.1\n-0.5\n");
  const Ejecucion e = carpeta.ejecutar("--csv --periodos=lista.txt > consola.txt");
  EXPECT_EQ(e.estado, 2);
  EXPECT_EQ(e.salida, "resultados de antes\n");
  EXPECT_EQ(e.consola, "");
  EXPECT_EQ(e.errores.rfind("espectro: 'lista.txt', linea 2: el periodo -0.5 s es negativo", 0), 0u)
      << e.errores;
  EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() + "/salida.csv"));
}

// GNU long options take their value as the next argument too.
TEST(ListaPeriodos, ElValorComoArgumentoAparte) {
  Carpeta carpeta;
  const std::string elcentro = std::string(CASOS_DIR) + "/elcentro";
  carpeta.copiar(elcentro + "/Datos.dat", "Datos.dat");
  carpeta.copiar(elcentro + "/Aceleracion.dat", "Aceleracion.dat");
  const Ejecucion e = carpeta.ejecutar("-q --sin-limites --periodos 0.05:5:7 --csv");
  ASSERT_EQ(e.estado, 0) << e.errores;
  EXPECT_NE(e.salida.find("\nPeriodos de 0.05:5:7, 7 periodos espaciados logaritmicamente "),
            std::string::npos);
  EXPECT_EQ(carpeta.ejecutar("-q --periodos").estado, 2);
}

// In a suite a relative list is read from the directory the command runs
// in, and every folder's data block says which file that was.
TEST(ListaPeriodos, EnUnaSuiteLaListaEsDeLaCarpetaDeLaOrden) {
  Carpeta carpeta;
  const std::string elcentro = std::string(CASOS_DIR) + "/elcentro";
  for (const char* sub : {"a", "b"}) {
    carpeta.ejecutarOrden(std::string("mkdir ") + sub);
    carpeta.copiar(elcentro + "/Datos.dat", std::string(sub) + "/Datos.dat");
    carpeta.copiar(elcentro + "/Aceleracion.dat", std::string(sub) + "/Aceleracion.dat");
    carpeta.escribir(std::string(sub) + "/lista.txt", "0.1\n");  // not this one
  }
  carpeta.escribir("lista.txt", "0.5\n1\n");
  const Ejecucion e =
      carpeta.ejecutarOrden(kEspectro + " -q --periodos=lista.txt a b 2> errores.txt");
  ASSERT_EQ(e.estado, 0) << e.errores;
  for (const char* sub : {"a", "b"}) {
    const std::string salida = leerArchivo(carpeta.ruta() + "/" + sub + "/salida.dat");
    EXPECT_NE(salida.find("\nPeriodos de 'lista.txt', leido en '" + carpeta.ruta() +
                          "' (no de la grilla de 'datos.dat') ... \n -----------> Numero de "
                          "periodos = 2   \n"),
              std::string::npos)
        << salida;
  }
}

// A listed period too short for the record is the list's fault, and the
// error says what limit it passes and what lifts it.
TEST(ListaPeriodos, UnPeriodoDemasiadoCortoNombraLaLista) {
  Carpeta carpeta;
  carpeta.escribir("Datos.dat", "0.05\n0 0.1 1\n5\n");
  carpeta.escribir("Aceleracion.dat", "Sismo\n0.01\n10\n20\n");
  carpeta.escribir("lista.txt", "0.5\n1e-9\n");
  const Ejecucion e = carpeta.ejecutar("-q --periodos=lista.txt");
  EXPECT_EQ(e.estado, 1);
  const std::string linea =
      "Error en la lista de periodos (--periodos=lista.txt): el periodo 1e-09 s es demasiado "
      "corto para este registro y esta precision: necesitaria 100000000 puntos de integracion y "
      "el limite es 10000000 por periodo (2000000000 con --sin-limites).";
  EXPECT_NE(e.salida.find("\n" + linea), std::string::npos) << e.salida;
  EXPECT_NE(e.errores.find("espectro: " + linea + "\n"), std::string::npos) << e.errores;
  EXPECT_EQ(e.salida.find("Error en 'Datos.dat'"), std::string::npos);
}

}  // namespace
