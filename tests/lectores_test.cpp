#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ayuda.h"
#include "lectura/acelerograma.h"
#include "lectura/datos_espectro.h"

namespace {

const std::string kLeyendoDatos = "\nLeyendo el archivo 'datos.dat' \n";
const std::string kCierreDatos =
    "\n============= Cerrando el archivo de datos. =================\n";
const std::string kLeyendoRegistro = "\nLeyendo el archivo 'Aceleracion.dat' \n";
const std::string kCierreRegistro =
    "\n============ Cerrando el archivo de aceleraciones. =============\n";

// What a reader made of a text: whether usable, the fields, the block written.
template <class Campos>
struct Lectura {
  bool usable;
  Campos campos;
  std::string bloque;
};

template <class Campos>
Lectura<Campos> leerCon(bool (*lector)(std::FILE*, ArchivoResultados&, Campos&, const ModoCorrida&),
                        const std::string& texto, const ModoCorrida& modo = ModoCorrida()) {
  Entrada entrada(texto);
  Salida salida;
  ArchivoResultados resultados(salida.get());
  Lectura<Campos> r;
  r.usable = lector(entrada.get(), resultados, r.campos, modo);
  r.bloque = salida.texto();
  return r;
}

using LecturaDatos = Lectura<DatosEspectro>;
LecturaDatos leerDatos(const std::string& texto) { return leerCon(leerDatosEspectro, texto); }

TEST(LeerDatosEspectro, ArchivoComentadoCompleto) {
  const LecturaDatos r =
      leerDatos("% amortiguamiento\n0.05\n% periodos\n0 0.1 1\n% precision\n4\n");
  ASSERT_TRUE(r.usable);
  EXPECT_EQ(r.campos.amortiguamiento, 0.05);
  EXPECT_EQ(r.campos.numPeriodos, 11);
  EXPECT_EQ(r.campos.periodos[0], 0.0);
  EXPECT_EQ(r.campos.periodos[10], 10.0 * 0.1 + 0.0);
  EXPECT_EQ(r.campos.precision, 4.0);
  EXPECT_EQ(r.bloque, kLeyendoDatos + "\nT0=  0.00   DT= 0.10   TF= 1.00  ... " +
                          "\n -----------> Numero de periodos = 11   \n\n" +
                          "\nPrecision considerada =  4.00 ... \n" + kCierreDatos);
}

TEST(LeerDatosEspectro, CantidadDePeriodosYTope) {
  struct Caso {
    const char* grilla;
    int numPeriodos;
    double DT;      // the step of the grid built
    double ultimo;  // its last period
  };
  const Caso casos[] = {
      // (0.8 - 0.2) / 0.1 is a little over 6: one period past TF.
      {"0.2 0.1 0.8", 8, 0.1, 7.0 * 0.1 + 0.2},
      // (2.0 - 0.1) / 0.1 is a little under 19.
      {"0.1 0.1 2.0", 20, 0.1, 19.0 * 0.1 + 0.1},
      {"0 0.1 4.9", 50, 0.1, 49.0 * 0.1},
      {"0 0.02 4", 50, 4.0 / 49.0, 49.0 * (4.0 / 49.0)},
      {"0 1e-300 4", 50, 4.0 / 49.0, 49.0 * (4.0 / 49.0)},
      {"1 0.1 0.7", -2, 0.1, 0.0},
      {"0 1 -1e300", 0, 1.0, 0.0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.grilla);
    const LecturaDatos r = leerDatos(std::string("0.05\n") + caso.grilla + "\n4\n");
    ASSERT_TRUE(r.usable);
    EXPECT_EQ(r.campos.numPeriodos, caso.numPeriodos);
    EXPECT_EQ(r.campos.DT, caso.DT);
    if (caso.numPeriodos > 0) {
      EXPECT_EQ(r.campos.periodos[caso.numPeriodos - 1], caso.ultimo);
    }
  }
}

TEST(LeerDatosEspectro, ElEcoMuestraElPasoLeidoAunqueSeTope) {
  const LecturaDatos r = leerDatos("0.05\n0 0.02 4\n4\n");
  EXPECT_NE(r.bloque.find("\nT0=  0.00   DT= 0.02   TF= 4.00  ... "
                          "\n -----------> Numero de periodos = 50   \n\n"),
            std::string::npos);
}

TEST(LeerDatosEspectro, PrecisionAcotadaEntre2Y5) {
  const std::pair<const char*, double> casos[] = {{"1", 2.0},      {"7", 5.0}, {"3.5", 3.5},
                                                  {"-1e300", 2.0}, {"2", 2.0}, {"5", 5.0}};
  for (const auto& [texto, esperada] : casos) {
    const LecturaDatos r = leerDatos(std::string("0.05\n0 0.1 1\n") + texto + "\n");
    EXPECT_EQ(r.campos.precision, esperada) << texto;
  }
}

TEST(LeerDatosEspectro, SinLimitesLaPrecisionLlegaA50) {
  ModoCorrida sinLimites;
  sinLimites.sinLimites = true;
  const std::pair<const char*, double> casos[] = {
      {"1", 2.0}, {"7", 7.0}, {"20", 20.0}, {"50", 50.0}, {"60", 50.0}};
  for (const auto& [texto, esperada] : casos) {
    const LecturaDatos r =
        leerCon(leerDatosEspectro, std::string("0.05\n0 0.1 1\n") + texto + "\n", sinLimites);
    EXPECT_EQ(r.campos.precision, esperada) << texto;
  }
}

// The grid line is still read, so that the precision after it is found, but
// its values are neither used nor checked.
TEST(LeerDatosEspectro, UnaListaReemplazaLaGrilla) {
  auto lista = std::make_shared<ListaPeriodos>();
  lista->origen = "'lista.txt'";
  lista->periodos = {0.0112, 0.0, 2.5};
  ModoCorrida modo;
  modo.lista = lista;
  const LecturaDatos r = leerCon(leerDatosEspectro, "0.05\n-1 -1 -1\n4\n", modo);
  ASSERT_TRUE(r.usable);
  EXPECT_EQ(r.campos.periodos, lista->periodos);
  EXPECT_EQ(r.campos.numPeriodos, 3);
  EXPECT_EQ(r.campos.precision, 4.0);
  EXPECT_NE(r.bloque.find("\nPeriodos de 'lista.txt' (no de la grilla de 'datos.dat') ... "
                          "\n -----------> Numero de periodos = 3   \n\n"),
            std::string::npos)
      << r.bloque;
}

TEST(LeerDatosEspectro, LaGrillaSaleDeLaPrimeraLineaConTresNumeros) {
  const LecturaDatos r = leerDatos("0.02 amortiguamiento\n0 0.1\n0.5 0.5 2 fin\n3\nbasura 7\n");
  ASSERT_TRUE(r.usable);
  EXPECT_EQ(r.campos.amortiguamiento, 0.02);
  EXPECT_EQ(r.campos.T0, 0.5);
  EXPECT_EQ(r.campos.numPeriodos, 4);
  EXPECT_EQ(r.campos.precision, 3.0);
}

using LecturaRegistro = Lectura<Acelerograma>;
LecturaRegistro leerRegistro(const std::string& texto) { return leerCon(leerAcelerograma, texto); }

TEST(LeerAcelerograma, RegistroComentadoCompleto) {
  const std::string texto = "% registro\nSismo de prueba\n0.02\n% aceleraciones\n10\n-25.5\n0\n";
  for (const std::string& variante : {texto, texto.substr(0, texto.size() - 1)}) {
    const LecturaRegistro r = leerRegistro(variante);
    ASSERT_TRUE(r.usable);
    EXPECT_STREQ(r.campos.identificacion, "Sismo de prueba\n");
    EXPECT_EQ(r.campos.DeltatAg, 0.02);
    ASSERT_EQ(r.campos.numPuntos, 3);
    EXPECT_EQ(r.campos.muestras[0], 10 / 100.0);
    EXPECT_EQ(r.campos.muestras[1], -25.5 / 100.0);
    EXPECT_EQ(r.campos.muestras[2], 0.0);
    EXPECT_EQ(r.campos.muestras[3], 0.0);  // the record ends at rest
    EXPECT_EQ(r.campos.intervalo.fin, 3 * 0.02);
    EXPECT_EQ(r.bloque, kLeyendoRegistro + "\nIdentificacion del sismo: Sismo de prueba\n \n" +
                            "\nDelta de tiempo entre aceleraciones= 0.0200 ... \n" +
                            "\n\nDuracion=0.0600, DeltatAg=0.0200" +
                            "\nIntervalo [0.0000   0.0600]  \n" + kCierreRegistro);
  }
}

TEST(LeerAcelerograma, SoloLasLineasConNumeroSonMuestras) {
  const LecturaRegistro r = leerRegistro("\n0.01 s\n12.5 cm/s2\n\nsin dato\n% -3\n12,5\n   -4e1\n");
  ASSERT_TRUE(r.usable);
  EXPECT_STREQ(r.campos.identificacion, "\n");  // an empty line identifies too
  ASSERT_EQ(r.campos.numPuntos, 3);
  EXPECT_EQ(r.campos.muestras[0], 0.125);
  EXPECT_EQ(r.campos.muestras[1], 0.12);
  EXPECT_EQ(r.campos.muestras[2], -0.4);
}

TEST(LeerAcelerograma, IdentificacionLargaSeCortaEn99Caracteres) {
  // The rest of the line is the next line: its number is the sample interval.
  const std::string id(99, 'A');
  const LecturaRegistro r = leerRegistro(id + " 0.005\n1\n2\n");
  ASSERT_TRUE(r.usable);
  EXPECT_EQ(std::string(r.campos.identificacion), id);
  EXPECT_EQ(r.campos.DeltatAg, 0.005);
  EXPECT_EQ(r.campos.numPuntos, 2);
}

TEST(LeerAcelerograma, MasDe8000MuestrasSeCortanYSeAvisa) {
  std::string texto = "Largo\n0.01\n";
  for (int i = 0; i < 9000; ++i) texto += std::to_string(i % 7) + "\n";
  const LecturaRegistro r = leerRegistro(texto + "% fin\ntexto\n");
  ASSERT_TRUE(r.usable);
  EXPECT_EQ(r.campos.numPuntos, 8000);
  EXPECT_EQ(r.campos.lineasMuestra, 9000);
  EXPECT_EQ(r.campos.muestras[8000], 0.0);
  EXPECT_EQ(r.campos.intervalo.fin, 8000 * 0.01);
  const std::string raya = "\n +++++++++++++++++++++++++++++++++++++++++++++++++++++\n";
  EXPECT_NE(
      r.bloque.find("... \n" + raya +
                    "\n La cantidad de puntos del acelerograma (9000) excede el limite de 8000." +
                    "\n Puede presentarse un problema de almacenaiento interno.\n" + raya +
                    "\n\nDuracion=80.0000, DeltatAg=0.0100"),
      std::string::npos);
}

TEST(LeerAcelerograma, SinLimitesSeUsanTodasLasMuestras) {
  std::string texto = "Largo\n0.01\n";
  for (int i = 0; i < 20001; ++i) texto += std::to_string(i % 7) + "\n";
  ModoCorrida sinLimites;
  sinLimites.sinLimites = true;
  const LecturaRegistro r = leerCon(leerAcelerograma, texto, sinLimites);
  ASSERT_TRUE(r.usable);
  EXPECT_EQ(r.campos.numPuntos, 20001);
  EXPECT_EQ(r.campos.lineasMuestra, 20001);
  EXPECT_EQ(r.campos.muestras[20000], (20000 % 7) / 100.0);
  EXPECT_EQ(r.campos.muestras[20001], 0.0);  // the record ends at rest
  EXPECT_EQ(r.bloque.find("+++"), std::string::npos);
  EXPECT_NE(r.bloque.find("\n\nDuracion=200.0100, DeltatAg=0.0100"), std::string::npos);
}

// A capacity that is not to cut refuses the record, naming its length.
TEST(LeerAcelerograma, MasMuestrasQueElLimiteSinCorteEsUnError) {
  Capacidades cap = capacidadesDe(ModoCorrida());
  cap.muestras = 10;
  cap.cortar = false;
  for (int n : {10, 11}) {
    std::string texto = "Largo\n0.01\n";
    for (int i = 0; i < n; ++i) texto += "1\n";
    Entrada entrada(texto);
    Salida salida;
    ArchivoResultados resultados(salida.get());
    Acelerograma registro;
    EXPECT_EQ(leerAcelerograma(entrada.get(), resultados, registro, cap), n == 10) << n;
    if (n == 11) {
      ASSERT_EQ(resultados.errores.size(), 1u);
      EXPECT_EQ(resultados.errores[0],
                "Error en 'Aceleracion.dat': el archivo tiene 11 lineas de muestras y el limite "
                "es 10 (0 MB de memoria); divida el registro.");
    }
  }
}

TEST(LeerAcelerograma, Exactamente8000MuestrasNoAvisan) {
  std::string texto = "Justo\n0.01\n";
  for (int i = 0; i < 8000; ++i) texto += "1\n";
  const LecturaRegistro r = leerRegistro(texto + "% nada mas\n\n");
  EXPECT_EQ(r.campos.numPuntos, 8000);
  EXPECT_EQ(r.bloque.find("+++"), std::string::npos);
}

}  // namespace
