#include "lectura/conver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ayuda.h"
#include "lectura/valores.h"

namespace {

struct Caso {
  const char* linea;
  std::vector<double> valores;  // what successive calls read, in order
  std::vector<int> posiciones;  // `posicion` after each of those calls
};

// Every call past the listed ones must find no number and leave the position.
TEST(Conver, LeeLosNumerosSucesivosDeUnaLinea) {
  const std::vector<Caso> casos = {
      {"  0.05\n", {0.05}, {8}},
      {"T0= 0.5\n", {0.0, 0.5}, {4, 9}},
      {"-.5e-2 3\n", {-0.005, 3.0}, {7, 10}},
      {"1,5\n", {1.0}, {5}},
      {"12abc 4\n", {12.0, 4.0}, {6, 9}},
      {"+\n", {0.0}, {3}},
      {"-\n", {0.0}, {3}},
      {".\n", {0.0}, {3}},
      {"1 2 3\n", {1.0, 2.0, 3.0}, {2, 4, 7}},
      {"1 2 3", {1.0, 2.0, 3.0}, {2, 4, 6}},
      {"\t7\t-8", {7.0, -8.0}, {3, 6}},
      {"0x10 1e3 -2.5E-1\r\n", {16.0, 1000.0, -0.25}, {5, 9, 19}},
      {"x=5 ; y=6 %\n", {5.0, 6.0}, {4, 10}},
      {"\xe9\xb1 9\n", {9.0}, {6}},
      {"abc\n", {}, {}},
      {"\n", {}, {}},
      {"   \n", {}, {}},
      {"", {}, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.linea);
    int posicion = 0;
    for (std::size_t k = 0; k < caso.valores.size(); ++k) {
      int estado = 99;
      EXPECT_EQ(conver(caso.linea, posicion, estado), caso.valores[k]);
      EXPECT_EQ(estado, kNumeroLeido);
      EXPECT_EQ(posicion, caso.posiciones[k]);
    }
    const int antes = posicion;
    int estado = 99;
    EXPECT_EQ(conver(caso.linea, posicion, estado), 0.0);
    EXPECT_EQ(estado, kSinNumero);
    EXPECT_EQ(posicion, antes);
  }
}

TEST(Conver, UnaLineaDeComentarioNoSeTocaNiSeExplora) {
  int posicion = 3;
  int estado = kNumeroLeido;
  EXPECT_EQ(conver("%0.05\n", posicion, estado), 0.0);
  EXPECT_EQ(posicion, 3);
  EXPECT_EQ(estado, kNumeroLeido);
  posicion = 0;
  estado = kSinNumero;
  EXPECT_EQ(conver(" %5\n", posicion, estado), 5.0);  // '%' only counts first
}

TEST(Conver, ElTextoDelNumeroLlegaHastaElBlanco) {
  // atof reads these as the C library does; the scanner must hand it the
  // whole text, not a cleaned-up number.
  int posicion = 0;
  int estado = 0;
  EXPECT_TRUE(std::isinf(conver("1e999 ", posicion, estado)));
  posicion = 0;
  EXPECT_TRUE(std::isnan(conver("+nan\n", posicion, estado)));
  posicion = 0;
  EXPECT_EQ(conver("-inf", posicion, estado), -HUGE_VAL);
  posicion = 0;
  EXPECT_EQ(conver("0x1p-2", posicion, estado), 0.25);
}

// Reading loop: values come from the first line that holds enough numbers.
TEST(LeerValores, PasaPorAltoComentariosYLineasIncompletas) {
  Entrada entrada("% tres numeros\n\n0 0.1\n texto\n%1 2 3\n4 5 6 7\n8 9 10\n");
  LectorLineas lector(entrada.get());
  LineaDeValores linea;
  double v[3] = {-1, -1, -1};
  ASSERT_TRUE(leerValores(lector, v, 3, linea));
  EXPECT_EQ(v[0], 4.0);
  EXPECT_EQ(v[1], 5.0);
  EXPECT_EQ(v[2], 6.0);
  ASSERT_TRUE(leerValores(lector, v, 1, linea));
  EXPECT_EQ(v[0], 8.0);
  EXPECT_FALSE(leerValores(lector, v, 1, linea));
  EXPECT_EQ(v[0], 8.0);
}

TEST(LeerValores, LasLineasLargasSeLeenEnTrozosDe99) {
  // A comment of 150 characters: its second piece does not begin with '%'
  // and is a value line of its own.
  std::string largo = "%" + std::string(98, 'x') + "  42 " + std::string(46, 'y') + "\n";
  Entrada entrada(largo + "7");
  LectorLineas lector(entrada.get());
  LineaDeValores linea;
  double v = 0;
  ASSERT_TRUE(leerValores(lector, &v, 1, linea));
  EXPECT_EQ(v, 42.0);
  ASSERT_TRUE(leerValores(lector, &v, 1, linea));  // last line, no newline
  EXPECT_EQ(v, 7.0);
  EXPECT_FALSE(leerValores(lector, &v, 1, linea));
}

TEST(LeerValores, UnaLineaDe99CaracteresDejaSuSaltoComoLineaAparte) {
  std::string linea99 = std::string(97, ' ') + "12\n%\n3\n";
  Entrada entrada(linea99);
  LectorLineas lector(entrada.get());
  LineaDeValores linea;
  double v[2] = {0, 0};
  // The 99-character piece holds one number; the lone newline none; the
  // two numbers of the grid loop never meet on one line.
  EXPECT_FALSE(leerValores(lector, v, 2, linea));
}

TEST(LeerValores, SobreviveATextoHostil) {
  std::string hostil("\x00\x01\x02 5\n", 6);
  hostil += std::string(5000, '9') + "\n";
  hostil += std::string(99, '-');
  hostil += "\r\n1 2\r\n";
  Entrada entrada(hostil);
  LectorLineas lector(entrada.get());
  LineaDeValores linea;
  double v = 0;
  int leidos = 0;
  while (leerValores(lector, &v, 1, linea)) ++leidos;
  // The NUL ends the first line for the scanner; the 5000 nines are 51
  // pieces of numbers; 99 minus signs are one number, "\r\n" none; then 1.
  EXPECT_EQ(leidos, 51 + 1 + 1);
}

}  // namespace

namespace {

std::vector<std::string> lineasDe(const std::string& texto, std::vector<int>* numeros = nullptr) {
  Entrada entrada(texto);
  LectorLineas lector(entrada.get());
  std::vector<std::string> lineas;
  char linea[kLargoLinea];
  while (lector.leer(linea)) {
    lineas.push_back(linea);
    if (numeros) numeros->push_back(lector.numeroLinea());
  }
  EXPECT_EQ(lector.error(), 0);
  return lineas;
}

// Only a whole mark at the very start is dropped; anything like one is text.
TEST(LectorLineas, MarcaDeOrdenSoloAlComienzo) {
  using Lineas = std::vector<std::string>;
  EXPECT_EQ(lineasDe("\xEF\xBB\xBF%c\n1\n"), (Lineas{"%c\n", "1\n"}));
  EXPECT_EQ(lineasDe("\xEF\xBB\xBF"), Lineas{});
  EXPECT_EQ(lineasDe("\xEF\xBB"
                     "x\n"),
            Lineas{"\xEF\xBB"
                   "x\n"});
  EXPECT_EQ(lineasDe("\xEF"), Lineas{"\xEF"});
  EXPECT_EQ(lineasDe("1\n\xEF\xBB\xBF"
                     "2\n"),
            (Lineas{"1\n",
                    "\xEF\xBB\xBF"
                    "2\n"}));
  // The mark does not count toward the first line's 99 characters.
  const std::string largo(120, '7');
  EXPECT_EQ(lineasDe("\xEF\xBB\xBF" + largo + "\n"),
            (Lineas{std::string(99, '7'), std::string(21, '7') + "\n"}));
}

// Lines are read 99 characters at a time: 98 and the newline fit one read.
TEST(LectorLineas, TrozosDe99Caracteres) {
  using Lineas = std::vector<std::string>;
  const std::string a98(98, 'a'), a99(99, 'a');
  EXPECT_EQ(lineasDe(a98 + "\nz"), (Lineas{a98 + "\n", "z"}));
  EXPECT_EQ(lineasDe(a99 + "\nz"), (Lineas{a99, "\n", "z"}));
  EXPECT_EQ(lineasDe(a99 + "b\n"), (Lineas{a99, "b\n"}));
  EXPECT_EQ(lineasDe(std::string(250, 'c')),
            (Lineas{std::string(99, 'c'), std::string(99, 'c'), std::string(52, 'c')}));
}

TEST(LectorLineas, CuentaLineasFisicasNoTrozos) {
  std::vector<int> numeros;
  lineasDe("a\n" + std::string(150, 'b') + "\n\nc", &numeros);
  EXPECT_EQ(numeros, (std::vector<int>{1, 2, 2, 3, 4}));
}

TEST(LectorLineas, UnErrorNoEsElFinDelArchivo) {
  EntradaQueFalla entrada("1\n2\n3\n", 3);
  LectorLineas lector(entrada.get());
  char linea[kLargoLinea];
  ASSERT_TRUE(lector.leer(linea));
  EXPECT_STREQ(linea, "1\n");
  EXPECT_FALSE(lector.leer(linea));  // "2" was read, but not its line's end
  EXPECT_EQ(lector.error(), EIO);
  EXPECT_FALSE(lector.leer(linea));
}

// What a value line holds besides the values taken.
TEST(LeerValores, DescribeLoQueSigueALosValores) {
  struct Caso {
    const char* texto;
    bool masNumeros;
    const char* conComa;
  };
  const Caso casos[] = {
      {"12,5\n", false, "12,5"},
      {"0.01 12,5\n", true, ""},
      {"12.5 cm/s2\n", false, ""},
      {"1,x 2\n", true, ""},
      {"-0,25e3\n", false, "-0,25e3"},
      {"7\t8\n", true, ""},
      {"3,14159 2,71\n", true, "3,14159"},
      {"12.5 cm/s2 a=3\n", false, ""},
      {"5 -.5e1x\n", true, ""},
      {"5 +\n", false, ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    Entrada entrada(caso.texto);
    LectorLineas lector(entrada.get());
    LineaDeValores linea;
    double v;
    ASSERT_TRUE(leerValores(lector, &v, 1, linea));
    EXPECT_EQ(linea.numero, 1);
    EXPECT_EQ(linea.masNumeros, caso.masNumeros);
    EXPECT_EQ(linea.textoConComa, caso.conComa);
  }
}

}  // namespace

namespace {

// The direct reading of plain decimals gives atof's double, bit for bit.
TEST(ValorDeTexto, ElMismoDoubleQueAtof) {
  std::vector<std::string> textos = {"0",
                                     "-0",
                                     "+0",
                                     "0.",
                                     ".5",
                                     "-.5",
                                     "5.",
                                     "12,5",
                                     "0.1",
                                     "0.3",
                                     "-310",
                                     "120.5\n",
                                     "999999999999999",
                                     "9999999999999999",
                                     "1234567890.12345",
                                     "0.0000000000000000000001",
                                     "0.00000000000000000000001",
                                     "00000000000000000000001.5",
                                     "1e5",
                                     "1.5E-3",
                                     "0x1p-2",
                                     "-",
                                     "+",
                                     ".",
                                     "-.",
                                     "inf",
                                     "nan",
                                     "12abc",
                                     "3.14159 2",
                                     "1.0000000000000002",
                                     "0.30000000000000004",
                                     "98.0665",
                                     "-0.00980665",
                                     "17976931348623157",
                                     "3.437285e-04",
                                     "-1.2E+02",
                                     "1e",
                                     "1e+",
                                     "2E-",
                                     "1e22",
                                     "1e23",
                                     "1.5e-30",
                                     "123456789012345e-22",
                                     "7e0005",
                                     "7e-0005",
                                     "1e5x",
                                     "0e400",
                                     "-0.0e0"};
  std::mt19937_64 azar(7);
  for (int i = 0; i < 20000; ++i) {
    std::string t = (azar() % 3 == 0) ? "-" : "";
    const int enteras = static_cast<int>(azar() % 9), decimales = static_cast<int>(azar() % 12);
    for (int k = 0; k < enteras; ++k) t += static_cast<char>('0' + azar() % 10);
    if (decimales > 0 || azar() % 2) t += '.';
    for (int k = 0; k < decimales; ++k) t += static_cast<char>('0' + azar() % 10);
    // Written "%e" as some converters write them, now and then.
    if (azar() % 3 == 0) t += (azar() % 2 ? "e" : "E-") + std::to_string(azar() % 30);
    textos.push_back(t + (azar() % 4 == 0 ? "\n" : ""));
  }
  for (const std::string& t : textos) {
    const double esperado = std::atof(t.c_str());
    const double leido = valorDeTexto(t.c_str());
    EXPECT_EQ(std::memcmp(&esperado, &leido, sizeof leido), 0) << "'" << t << "'";
  }
}

}  // namespace
