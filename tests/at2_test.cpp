#include "registros/at2.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "ayuda.h"
#include "carpeta.h"
#include "registros/decimal.h"

namespace {

const std::string kNuevo =
    "PEER NGA STRONG MOTION DATABASE RECORD\n"
    "SISMO DE PRUEBA 1/2/03, ESTACION X, 090      \n"
    "ACCELERATION TIME SERIES IN UNITS OF G\n"
    "NPTS=    7, DT=   .0200 SEC\n"
    "  .2312E-02 -.2462E-01  .2593E-02  .1000E+00\n"
    "  -.3188E+00  0.1 -0.00001\n";

const std::string kViejo =
    "PEER STRONG MOTION DATABASE RECORD. PROCESSING BY PACIFIC ENGINEERING.\r\n"
    "VIEJO 05/19/40 0439, EL CENTRO ARRAY #9, 180\r\n"
    "ACCELERATION TIME HISTORY IN UNITS OF G\r\n"
    "     3    .01000    NPTS, DT\r\n"
    " 0.1 0.2\r\n 0.3E0";

struct Conversion {
  bool leido;
  std::string error, texto;
};

Conversion convertir(const std::string& at2) {
  Entrada entrada(at2);
  EncabezadoAT2 encabezado;
  Conversion c;
  Salida salida;
  ConversionAT2 conversion;
  c.leido = leerEncabezadoAT2(entrada.get(), encabezado, c.error);
  if (c.leido) {
    escribirCabecera(salida.get(), encabezado, "prueba.AT2", "convertir-at2");
    c.leido = convertirMuestras(entrada.get(), encabezado, salida.get(), conversion, c.error);
  }
  if (c.leido) c.texto = salida.texto();
  return c;
}

TEST(ConvertirAT2, EncabezadoNuevo) {
  const Conversion c = convertir(kNuevo);
  ASSERT_TRUE(c.leido) << c.error;
  EXPECT_EQ(c.texto,
            "% Convertido por convertir-at2 del registro AT2: prueba.AT2\n"
            "% Su encabezado:\n"
            "% PEER NGA STRONG MOTION DATABASE RECORD\n"
            "% SISMO DE PRUEBA 1/2/03, ESTACION X, 090      \n"
            "% ACCELERATION TIME SERIES IN UNITS OF G\n"
            "% NPTS=    7, DT=   .0200 SEC\n"
            "% Identificacion, intervalo entre muestras [s], muestras [cm/s^2]:\n"
            "SISMO DE PRUEBA 1/2/03, ESTACION X, 090\n"
            "0.02\n"
            "2.26729748\n-24.1439723\n2.542864345\n98.0665\n-312.636002\n98.0665\n-0.00980665\n");
}

TEST(ConvertirAT2, EncabezadoViejoYFinesDeLineaCRLF) {
  const Conversion c = convertir(kViejo);
  ASSERT_TRUE(c.leido) << c.error;
  EXPECT_NE(c.texto.find("\nVIEJO 05/19/40 0439, EL CENTRO ARRAY #9, 180\n0.01\n"
                         "98.0665\n196.133\n294.1995\n"),
            std::string::npos);
}

TEST(ConvertirAT2, OtrasUnidades) {
  const std::pair<const char*, const char*> casos[] = {
      {"ACCELERATION TIME SERIES IN UNITS OF CM/S^2", "\n12.5\n-0.03\n"},
      {"Acceleration time history in units of cm/sec/sec", "\n12.5\n-0.03\n"},
      {"ACCELERATION IN UNITS OF M/S2", "\n1250\n-3\n"},
  };
  for (const auto& [unidades, muestras] : casos) {
    const Conversion c =
        convertir(std::string("A\nB\n") + unidades + "\nNPTS= 2, DT= 0.005\n12.5 -.03\n");
    ASSERT_TRUE(c.leido) << unidades << ": " << c.error;
    EXPECT_NE(c.texto.find("\nB\n0.005" + std::string(muestras)), std::string::npos) << unidades;
  }
}

TEST(ConvertirAT2, RegistrosDanados) {
  const std::string cabeza = "FUENTE\nEVENTO\nACCELERATION TIME SERIES IN UNITS OF G\n";
  const std::pair<std::string, const char*> casos[] = {
      {"FUENTE\nEVENTO\n", "el archivo termina antes de las cuatro lineas de encabezado AT2"},
      {"FUENTE\nEVENTO\nVELOCITY TIME SERIES IN UNITS OF CM/S\nNPTS= 1, DT= .01\n1\n",
       "la linea 3 no dice 'ACCELERATION ... IN UNITS OF ...': no es un encabezado AT2"},
      {"FUENTE\nEVENTO\nACCELERATION IN UNITS OF IN/S/S\nNPTS= 1, DT= .01\n1\n",
       "unidades 'IN/S/S' no admitidas; se aceptan G, CM/S^2 y M/S^2"},
      {cabeza + "2000 puntos cada .01 s\n",
       "la linea 4 no da NPTS y DT ('NPTS= 2000, DT= .02000 SEC' o '2000 .02000 NPTS, DT')"},
      {cabeza + "NPTS= 2.5, DT= .01\n", "NPTS = '2.5' en la linea 4 no es un entero positivo"},
      {cabeza + "NPTS= 0, DT= .01\n", "NPTS = '0' en la linea 4 no es un entero positivo"},
      {cabeza + "NPTS= 2, DT= -.01 SEC\n1 2\n",
       "DT = '-.01' en la linea 4 no es un numero positivo"},
      {cabeza + "NPTS= 2, DT= 0.0 SEC\n1 2\n", "DT = '0.0' en la linea 4 no es un numero positivo"},
      {cabeza + "2 abc NPTS, DT\n1 2\n", "DT = 'ABC' en la linea 4 no es un numero positivo"},
      {cabeza + "NPTS= 3, DT= .01\n1 2\n", "hay 2 valores y NPTS declara 3"},
      {cabeza + "NPTS= 2, DT= .01\n1 2\n3\n",
       "hay mas valores que los 2 que declara NPTS (linea 6)"},
      {cabeza + "NPTS= 3, DT= .01\n1 0x10 2\n", "el valor '0x10' de la linea 5 no es un numero"},
      {cabeza + "NPTS= 3, DT= .01\n1\n2 nan 3\n", "el valor 'nan' de la linea 6 no es un numero"},
      {cabeza + "NPTS= 3, DT= .01\n1 2 1E999\n", "el valor '1E999' de la linea 5 no es un numero"},
      {cabeza + "NPTS= 3, DT= .01\n1 2.3.4 1\n", "el valor '2.3.4' de la linea 5 no es un numero"},
  };
  for (const auto& [at2, error] : casos) {
    const Conversion c = convertir(at2);
    EXPECT_FALSE(c.leido) << at2;
    EXPECT_EQ(c.error, error) << at2;
  }
}

TEST(ConvertirAT2, IdentificacionQueElLectorTomaEntera) {
  EXPECT_EQ(identificacion("EVENTO, ESTACION   \t "), "EVENTO, ESTACION");
  EXPECT_EQ(identificacion("SAN SALVADOR \xc3\x91U\x01"), "SAN SALVADOR ??U?");
  EXPECT_EQ(identificacion("%25 DE MAYO"), " %25 DE MAYO");
  EXPECT_EQ(identificacion(std::string(150, 'X')), std::string(98, 'X'));
}

TEST(ConvertirAT2, ComentariosLargosNoSePartenEnLineasDeValores) {
  std::string at2 = kNuevo;
  at2.replace(0, 38, std::string(250, 'P'));
  const Conversion c = convertir(at2);
  ASSERT_TRUE(c.leido);
  std::size_t inicio = 0;
  for (std::size_t fin; (fin = c.texto.find('\n', inicio)) != std::string::npos; inicio = fin + 1) {
    EXPECT_LE(fin - inicio, 98u);
  }
  EXPECT_NE(c.texto.find("\n% " + std::string(96, 'P') + "\n% " + std::string(58, 'P') + "\n"),
            std::string::npos);
}

TEST(Decimal, ProductoExactoYTextoCorto) {
  const std::pair<const char*, const char*> casos[] = {
      {".2312E-02", "2.26729748"},
      {"-.2462E-01", "-24.1439723"},
      {"0", "0"},
      {"-0.0", "0"},
      {"+1", "980.665"},
      {"1E3", "980665"},
      {"1.5E-30", "1.4709975e-27"},
      {"123456.789E+10", "1210697519846850000"},
      {"-7e-20", "-6.864655e-17"},
  };
  Decimal g;
  ASSERT_TRUE(leerDecimal("980.665", g));
  for (const auto& [entrada, esperado] : casos) {
    Decimal d;
    ASSERT_TRUE(leerDecimal(entrada, d)) << entrada;
    EXPECT_EQ(texto(multiplicar(d, g)), esperado) << entrada;
  }
  Decimal d;
  for (const char* malo : {"", "+", ".", "1e", "1e+", "e5", "1,5", "inf", "1e400", "1e-400",
                           "12345678901234567890123456789012"}) {
    EXPECT_FALSE(leerDecimal(malo, d)) << malo;
  }
}

// The program itself: where it writes, what it refuses, and a round trip
// through espectro.
TEST(ConvertirAT2Programa, EscribeSoloConversionesCompletas) {
  Carpeta carpeta;
  carpeta.escribir("r.AT2", kNuevo);
  carpeta.escribir("malo.AT2", "nada\n");
  const std::string cd = "cd " + citado(carpeta.ruta()) + " && ";
  const std::string convertir = kConvertir + " ";
  EXPECT_EQ(std::system((cd + convertir + "r.AT2 2>/dev/null").c_str()), 0);
  const std::string primero = leerArchivo(carpeta.ruta() + "/Aceleracion.dat");
  EXPECT_NE(primero.find("\n-312.636002\n"), std::string::npos);
  // An ordinary converted record raises no warning in espectro.
  carpeta.escribir("Datos.dat", "0.05\n0 0.1 1\n4\n");
  const Ejecucion e = carpeta.ejecutar();
  EXPECT_EQ(e.estado, 0);
  EXPECT_EQ(e.errores, "");
  // An existing accelerogram file stays as it was without -f, and is
  // replaced with it.
  carpeta.escribir("Aceleracion.dat", "% mio\nSismo\n0.01\n1\n2\n");
  EXPECT_NE(std::system((cd + convertir + "r.AT2 2>/dev/null").c_str()), 0);
  EXPECT_EQ(leerArchivo(carpeta.ruta() + "/Aceleracion.dat"), "% mio\nSismo\n0.01\n1\n2\n");
  EXPECT_EQ(std::system((cd + convertir + "-f r.AT2").c_str()), 0);
  EXPECT_EQ(leerArchivo(carpeta.ruta() + "/Aceleracion.dat"), primero);
  // A damaged record leaves no file behind, not even a temporary one.
  EXPECT_EQ(WEXITSTATUS(std::system((cd + convertir + "malo.AT2 otro.dat 2>err").c_str())), 1);
  EXPECT_EQ(leerArchivo(carpeta.ruta() + "/err"),
            "convertir-at2: malo.AT2: el archivo termina antes de las cuatro lineas de "
            "encabezado AT2\n");
  EXPECT_EQ(std::system(("test -z \"$(ls -A " + citado(carpeta.ruta()) +
                         " | grep -v -x -e r.AT2 -e malo.AT2 -e Aceleracion.dat -e err "
                         "-e Datos.dat -e salida.dat -e consola.txt -e errores.txt)\"")
                            .c_str()),
            0);
}

// A record is never the destination, not even with -f: the record itself
// however named, or a second record (convertir-at2 -f *.AT2).
TEST(ConvertirAT2Programa, UnRegistroNuncaSeReemplaza) {
  Carpeta carpeta;
  carpeta.escribir("a.AT2", kNuevo);
  carpeta.escribir("b.AT2", kViejo);
  ASSERT_EQ(link((carpeta.ruta() + "/a.AT2").c_str(), (carpeta.ruta() + "/enlace.AT2").c_str()), 0);
  const std::pair<const char*, const char*> casos[] = {
      {"-f a.AT2 a.AT2", "'a.AT2' es el mismo archivo que el registro 'a.AT2'"},
      {"-f a.AT2 ./a.AT2", "'./a.AT2' es el mismo archivo que el registro 'a.AT2'"},
      {"-f a.AT2 enlace.AT2", "'enlace.AT2' es el mismo archivo que el registro 'a.AT2'"},
      {"-f a.AT2 b.AT2", "'b.AT2' es un registro AT2 (NPTS y DT en su cuarta linea)"},
      {"a.AT2 b.AT2", "'b.AT2' es un registro AT2"},
  };
  for (const auto& [argumentos, razon] : casos) {
    SCOPED_TRACE(argumentos);
    const Ejecucion e = carpeta.ejecutarOrden(kConvertir + " " + argumentos + " 2> errores.txt");
    EXPECT_EQ(e.estado, 1);
    EXPECT_EQ(e.errores.rfind(std::string("convertir-at2: ") + razon, 0), 0u) << e.errores;
    EXPECT_EQ(leerArchivo(carpeta.ruta() + "/a.AT2"), kNuevo);
    EXPECT_EQ(leerArchivo(carpeta.ruta() + "/b.AT2"), kViejo);
  }
  // An accelerogram file is still replaced with -f.
  carpeta.escribir("Aceleracion.dat", "Sismo\n0.02\n1\n");
  EXPECT_EQ(carpeta.ejecutarOrden(kConvertir + " -f b.AT2 Aceleracion.dat").estado, 0);
}

TEST(ConvertirAT2Programa, LineaDeOrdenes) {
  Carpeta carpeta;
  carpeta.escribir("-r.AT2", kNuevo);
  struct Caso {
    const char* argumentos;
    int estado;
    const char* salida;   // the beginning of standard output
    const char* errores;  // the beginning of standard error
  };
  const Caso casos[] = {
      {"--help", 0, "uso: convertir-at2 [-f] [--quitar-media] REGISTRO.AT2 [SALIDA]\n", ""},
      {"-h", 0, "uso: convertir-at2", ""},
      {"--version", 0, "convertir-at2 1.1.0\n", ""},
      {"-x r.AT2", 2, "", "convertir-at2: opcion desconocida '-x'\nuso: convertir-at2"},
      {"-- -r.AT2 a.dat", 0, "", ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.argumentos);
    const Ejecucion e =
        carpeta.ejecutarOrden(kConvertir + " " + caso.argumentos + " > consola.txt 2> errores.txt");
    EXPECT_EQ(e.estado, caso.estado);
    EXPECT_EQ(e.consola.rfind(caso.salida, 0), 0u) << e.consola;
    EXPECT_EQ(e.errores.rfind(caso.errores, 0), 0u) << e.errores;
  }
  EXPECT_NE(leerArchivo(carpeta.ruta() + "/a.dat").find("\n-312.636002\n"), std::string::npos);
}

TEST(ConvertirAT2Programa, IdaYVueltaPorEspectro) {
  Carpeta carpeta;
  std::string at2 =
      "FUENTE\nIDA Y VUELTA\nACCELERATION TIME SERIES IN UNITS OF G\n"
      "NPTS=  9000, DT= .0100 SEC\n";
  for (int i = 0; i < 9000; ++i) {
    at2 += (i == 4321 ? " -.4567123E+00" : (i % 2 ? "  .1234567E-01" : " -.2345678E-02"));
    if (i % 5 == 4) at2 += "\n";
  }
  carpeta.escribir("r.AT2", at2);
  carpeta.escribir("Datos.dat", "0.05\n0 0.5 1\n4\n");
  const std::string cd = "cd " + citado(carpeta.ruta()) + " && ";
  EXPECT_EQ(std::system((cd + kConvertir + " r.AT2 2> aviso").c_str()), 0);
  EXPECT_EQ(leerArchivo(carpeta.ruta() + "/aviso"),
            "convertir-at2: aviso: el registro tiene 9000 muestras; espectro usa solo las "
            "primeras 8000, y espectro --sin-limites el registro entero.\n");
  const Ejecucion e = carpeta.ejecutar();
  EXPECT_EQ(e.estado, 0);
  EXPECT_NE(e.salida.find("\nIdentificacion del sismo: IDA Y VUELTA\n \n"), std::string::npos);
  EXPECT_NE(e.salida.find("ag_max=0.456712 [g]"), std::string::npos);
  EXPECT_NE(e.salida.find("(9000) excede el limite de 8000."), std::string::npos);
  EXPECT_EQ(e.errores,
            "espectro: aviso: 'Aceleracion.dat': el archivo tiene 9000 lineas de muestras "
            "(90.00 s de registro) y solo se usan las primeras 8000 (80.00 s): el espectro es el "
            "de esa parte del registro. espectro --sin-limites usa el registro entero.\n");
}

}  // namespace

namespace {

const std::string kCabeza =
    "FUENTE\nEVENTO\nACCELERATION TIME SERIES IN UNITS OF G\nNPTS=    3, DT=   .0100 SEC\n";

// A body cut inside its last value, a NUL, an unfinished number: refused.
TEST(ConvertirAT2, CuerposCortadosOIncompletos) {
  const std::pair<std::string, const char*> casos[] = {
      {"  .12345E-01  .23456E-01  .99999E-0",
       "el archivo termina sin salto de linea en el valor '.99999E-0', con menos cifras que "
       "todos los demas: parece cortado"},
      {"  .12345E-01  .23456E-01  .9999",
       "el archivo termina sin salto de linea en el valor '.9999', con menos cifras que todos "
       "los demas: parece cortado"},
      {"  .12345E-01  .23456E-01  .999",
       "el archivo termina sin salto de linea en el valor '.999', con menos cifras que todos "
       "los demas: parece cortado"},
      {std::string(".1 .2\0 .9\n", 10), "la linea 5 tiene un byte NUL"},
      {std::string(".1\n.2\n\0", 7), "la linea 7 tiene un byte NUL"},
      {".1 .2 .9E\n", "el valor '.9E' de la linea 5 no es un numero"},
      {".1 .2 .9E-\n", "el valor '.9E-' de la linea 5 no es un numero"},
      {".1 .2 -\n", "el valor '-' de la linea 5 no es un numero"},
      {".1 .2 .\n", "el valor '.' de la linea 5 no es un numero"},
      {".1 .2 " + std::string(5000, '9') + "\n",
       "el valor '9999999999999999999999999999999999999999' de la linea 5 no es un numero"},
  };
  for (const auto& [cuerpo, error] : casos) {
    const Conversion c = convertir(kCabeza + cuerpo);
    EXPECT_FALSE(c.leido) << cuerpo;
    EXPECT_EQ(c.error, error) << cuerpo;
  }
}

// Without a final newline, a last value as long as the others is whole.
TEST(ConvertirAT2, SinSaltoFinalPeroCompleto) {
  const std::string cabeza1 = "A\nB\nACCELERATION IN UNITS OF G\nNPTS= 1, DT= .01\n";
  for (const std::string& at2 : {kCabeza + "  .12345E-01  .23456E-01  .99999E-01",
                                 kCabeza + "1 2 3", cabeza1 + "0.5", cabeza1 + "\n\n 7"}) {
    const Conversion c = convertir(at2);
    EXPECT_TRUE(c.leido) << at2 << ": " << c.error;
  }
  EXPECT_NE(
      convertir(kCabeza + "  .12345E-01  .23456E-01  .99999E-01").texto.find("\n98.065519335\n"),
      std::string::npos);
}

TEST(ConvertirAT2, UnaLecturaFallidaNoEsElFin) {
  const std::string at2 = kCabeza + "  .12345E-01  .23456E-01\n  .99999E-01\n";
  for (std::size_t k = 10; k < at2.size(); k += 7) {
    EntradaQueFalla entrada(at2, k);
    EncabezadoAT2 encabezado;
    std::string error;
    ConversionAT2 conversion;
    Salida salida;
    const bool leido =
        leerEncabezadoAT2(entrada.get(), encabezado, error) &&
        convertirMuestras(entrada.get(), encabezado, salida.get(), conversion, error);
    EXPECT_FALSE(leido) << k;
    EXPECT_NE(error.find("fallo la lectura"), std::string::npos) << k << ": " << error;
  }
}

// A stream of values, made as it is read.
class CuerpoInfinito {
 public:
  CuerpoInfinito() {
    cookie_io_functions_t funciones = {};
    funciones.read = &CuerpoInfinito::leer;
    archivo_ = fopencookie(this, "r", funciones);
  }
  ~CuerpoInfinito() { std::fclose(archivo_); }
  std::FILE* get() const { return archivo_; }
  long entregados = 0;

 private:
  static ssize_t leer(void* propio, char* destino, std::size_t pedido) {
    auto* c = static_cast<CuerpoInfinito*>(propio);
    const std::size_t n = pedido - pedido % 6;
    for (std::size_t i = 0; i < n; i += 6) std::memcpy(destino + i, " .123\n", 6);
    c->entregados += static_cast<long>(n);
    return static_cast<ssize_t>(n);
  }
  std::FILE* archivo_;
};

TEST(ConvertirAT2, LaMemoriaNoCreceConElRegistro) {
  rusage uso;
  getrusage(RUSAGE_SELF, &uso);
  const long antes = uso.ru_maxrss;
  CuerpoInfinito cuerpo;
  EncabezadoAT2 encabezado;
  std::string error;
  Entrada cabeza("A\nB\nACCELERATION IN UNITS OF G\nNPTS= 2000000, DT= .01\n");
  ASSERT_TRUE(leerEncabezadoAT2(cabeza.get(), encabezado, error));
  std::FILE* nulo = std::fopen("/dev/null", "w");
  ConversionAT2 conversion;
  EXPECT_FALSE(convertirMuestras(cuerpo.get(), encabezado, nulo, conversion, error));
  std::fclose(nulo);
  EXPECT_EQ(error, "hay mas valores que los 2000000 que declara NPTS (linea 2000005)");
  getrusage(RUSAGE_SELF, &uso);
  if (kMideMemoria) {
    EXPECT_LT(uso.ru_maxrss - antes, 50 * 1024);  // every value kept would take some 160 MB
  }
}

// A conversion stopped midway leaves no file, not even its temporary one.
TEST(ConvertirAT2Programa, UnaConversionInterrumpidaNoDejaNada) {
  Carpeta carpeta;
  ASSERT_EQ(mkfifo((carpeta.ruta() + "/r.AT2").c_str(), 0600), 0);
  const Ejecucion e = carpeta.ejecutarOrden(
      "set -m; " + kConvertir +
      " r.AT2 2> errores.txt & p=$!; exec 3> r.AT2; "
      "printf 'A\\nB\\nACCELERATION IN UNITS OF G\\nNPTS= 9, DT= .01\\n.1 .2\\n' >&3; "
      "for i in $(seq 200); do ls -A | grep -q '^[.]Aceleracion' && break; sleep 0.02; done; "
      "ls -A > antes.txt; kill -TERM $p; wait $p; s=$?; exec 3>&-; exit $s");
  EXPECT_EQ(e.estado, 128 + 15);
  EXPECT_NE(leerArchivo(carpeta.ruta() + "/antes.txt").find(".Aceleracion.dat-"),
            std::string::npos);
  EXPECT_EQ(std::system(("test -z \"$(ls -A " + citado(carpeta.ruta()) +
                         " | grep -v -x -e r.AT2 -e antes.txt -e errores.txt)\"")
                            .c_str()),
            0);
}

}  // namespace

namespace {

TEST(ConvertirAT2Programa, AvisaQueFaltaElSaltoFinal) {
  Carpeta carpeta;
  carpeta.escribir("v.AT2", kViejo);
  const Ejecucion e = carpeta.ejecutarOrden(kConvertir + " v.AT2 2> errores.txt");
  EXPECT_EQ(e.estado, 0);
  EXPECT_EQ(e.errores,
            "convertir-at2: aviso: v.AT2: el archivo no termina en un salto de linea; se "
            "convirtio su ultimo valor tal como esta\n"
            "convertir-at2: se escribio 'Datos.dat', que no existia, con 5 % de amortiguamiento, "
            "los 50 periodos de 0 a 4.9 s y precision 5: cambielo si quiere otros\n");
  EXPECT_NE(leerArchivo(carpeta.ruta() + "/Aceleracion.dat").find("\n294.1995\n"),
            std::string::npos);
}

}  // namespace
