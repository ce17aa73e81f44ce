// End-to-end: the built program, run in a scratch directory on real files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "carpeta.h"

namespace {

// The last thing a finished results file holds, after a table as well as after an error. Tests
// look for it with terminaCon to tell a complete file from one cut short, so it carries its
// leading blank line and its final line break.
const std::string kCierre = "\n\nTerminado. Cerrando el archivo con los resultados 'Salida.dat'\n";
// The last line on standard error when a run fails over its inputs. A run whose results file
// cannot be created or written ends with another message and does not print this one.
const std::string kFallo = "espectro: no se calculo el espectro; 'salida.dat' dice por que.\n";

// The size is compared first because the subtraction is unsigned: with a text shorter than the
// ending it would wrap to a huge position, and compare would throw instead of the function
// answering false.
bool terminaCon(const std::string& texto, const std::string& final) {
  return texto.size() >= final.size() &&
         texto.compare(texto.size() - final.size(), final.size(), final) == 0;
}

// An error line of the results file as the console repeats it.
std::string enConsola(std::string linea) {
  while (!linea.empty() && (linea.front() == '\n' || linea.front() == ' ')) linea.erase(0, 1);
  while (!linea.empty() && (linea.back() == '\n' || linea.back() == ' ')) linea.pop_back();
  // Line breaks and spaces go from both ends, those inside stay: "\nError de apertura. [...]
  // 'Aceleracion.dat' \n" becomes "espectro: Error de apertura. [...] 'Aceleracion.dat'\n".
  // Exactly one line break is left at the end, and EntradasDanadas counts on that when it inserts
  // text before it.
  return "espectro: " + linea + "\n";
}

// Runs the program in a fresh folder, with the inputs copied under the names it looks for, and
// compares results, console and standard error byte for byte with the files kept in `esperado`.
// With `errores` left out, standard error must be empty, so a new warning on such a case fails the
// test.
void compararConEsperado(const std::string& datos, const std::string& registro,
                         const std::string& esperado, const std::string& errores = "") {
  Carpeta carpeta;
  carpeta.copiar(datos, "Datos.dat");
  carpeta.copiar(registro, "Aceleracion.dat");
  const Ejecucion e = carpeta.ejecutar();
  EXPECT_EQ(e.estado, 0);
  EXPECT_EQ(e.salida, leerArchivo(esperado + "/salida.dat"));
  EXPECT_EQ(e.consola, leerArchivo(esperado + "/consola.txt"));
  EXPECT_EQ(e.errores, errores);
}

TEST(Programa, RegistroCortoCompleto) {
  const std::string caso = std::string(CASOS_DIR) + "/corto";
  compararConEsperado(caso + "/Datos.dat", caso + "/Aceleracion.dat", caso, avisoCorto());
}

// No expected standard error is passed, so this record must also go through without a single
// warning, unlike the short one above.
TEST(Programa, ElCentro1940) {
  const std::string caso = std::string(CASOS_DIR) + "/elcentro";
  compararConEsperado(caso + "/Datos.dat", caso + "/Aceleracion.dat", caso);
}

// The number of periods is 1 + (TF - T0) / DT, here 1 + (0.5 - 1) / 0.1 = -4. A grid that ends
// before it starts is not an error: the run ends in 0, prints the negative count as it is, and the
// closing line follows the table's heading directly.
TEST(Programa, GrillaVaciaDaTablaSinFilas) {
  Carpeta carpeta;
  carpeta.escribir("Datos.dat", "0.05\n1 0.1 0.5\n4\n");
  carpeta.escribir("Aceleracion.dat", "Sismo\n0.02\n10\n-25.5\n0\n");
  const Ejecucion e = carpeta.ejecutar();
  EXPECT_EQ(e.estado, 0);
  EXPECT_EQ(e.consola, "");
  EXPECT_NE(e.salida.find("Numero de periodos = -4   \n"), std::string::npos);
  EXPECT_TRUE(terminaCon(
      e.salida,
      "\n   [s]        [m]        [m/s]       [g]         [m/s]         [g] \n" + kCierre));
}

// One `error` text serves two checks: it is searched as it stands in salida.dat, and through
// enConsola on standard error. It therefore keeps the leading line break of the results file. A
// null pointer leaves the file uncreated, which is a different case from an empty string, which
// would create an empty file.
struct Danado {
  const char* nombre;
  const char* datos;     // nullptr: no such file
  const char* registro;  // nullptr: no such file
  const char* error;     // the error line the run must write
};

// A valid input: damping 0.05, six periods from 0 to 0.5 s, precision 4. Rows that damage the
// record use it so that the error can come from the record alone.
const char* const kDatos = "0.05\n0 0.1 0.5\n4\n";
// A valid record of three samples at 0.02 s. It starts at 10 with a peak of 25.5, that is at 39 %
// of it, which is enough to bring out the warning about a record that does not start at rest.
const char* const kRegistro = "Sismo\n0.02\n10\n-25.5\n0\n";

// Every damaged input ends the run with its error line, the closing line
// right after the blocks (no summary, no table), no console output and
// exit status 1.
TEST(Programa, EntradasDanadas) {
  // The two rows over the integration limit need the same number of points, duration * precision /
  // period: 0.02 s * 5 / 1e-9 s and 200000 s * 5 / 0.01 s are both 100000000. They differ in the
  // file blamed: Datos.dat when the period is tiny, Aceleracion.dat when the sample interval is
  // absurd. The row of infinite duration has a finite interval, but two samples of 1e308 s add up
  // to more than a double holds.
  const Danado casos[] = {
      {"sin Datos.dat", nullptr, kRegistro,
       "\nError de apertura. No se pudo abrir el archivo datos.dat \n"},
      {"sin Aceleracion.dat", kDatos, nullptr,
       "\nError de apertura. No se pudo abrir el archivo 'Aceleracion.dat' \n"},
      {"solo comentarios", "% nada\n%\n", kRegistro,
       "\nError en 'Datos.dat': el archivo termina antes del amortiguamiento."},
      {"sin grilla", "0.05\n0 0.1\n", kRegistro,
       "\nError en 'Datos.dat': el archivo termina antes de la linea con los tres valores "
       "T0, DT y TF."},
      {"sin precision", "0.05\n0 0.1 1\n% precision\n", kRegistro,
       "\nError en 'Datos.dat': el archivo termina antes de la precision."},
      {"amortiguamiento 1e999", "1e999\n0 0.1 1\n4\n", kRegistro,
       "\nError en 'Datos.dat': el valor leido para el amortiguamiento no es un numero finito."},
      {"T0 -inf", "0.05\n-inf 0.1 1\n4\n", kRegistro,
       "\nError en 'Datos.dat': el valor leido para T0 no es un numero finito."},
      {"DT nan", "0.05\n0 +nan 1\n4\n", kRegistro,
       "\nError en 'Datos.dat': el valor leido para DT no es un numero finito."},
      {"TF +INF", "0.05\n0 0.1 +INF\n4\n", kRegistro,
       "\nError en 'Datos.dat': el valor leido para TF no es un numero finito."},
      {"precision +nan", "0.05\n0 0.1 1\n+nan\n", kRegistro,
       "\nError en 'Datos.dat': el valor leido para la precision no es un numero finito."},
      {"DT cero", "0.05\n0 0 1\n4\n", kRegistro,
       "\nError en 'Datos.dat': con T0=0, DT=0 y TF=1 la cantidad de periodos 1 + (TF - T0) / DT "
       "no es un numero finito; DT no puede ser cero."},
      {"grilla desbordada", "0.05\n-1e308 1 1e308\n4\n", kRegistro,
       "\nError en 'Datos.dat': con T0=-1e+308, DT=1 y TF=1e+308 la cantidad de periodos "
       "1 + (TF - T0) / DT no es un numero finito."},
      {"periodo negativo", "0.05\n-0.25 0.1 1\n4\n", kRegistro,
       "\nError en 'Datos.dat': el periodo 1 de la grilla vale -0.25 s; los periodos no pueden "
       "ser negativos."},
      {"registro sin identificacion", kDatos, "% comentario\n",
       "\nError en 'Aceleracion.dat': el archivo termina antes de la linea de identificacion del "
       "sismo."},
      {"registro sin intervalo", kDatos, "Sismo\n\n% nada\n",
       "\nError en 'Aceleracion.dat': el archivo termina antes del intervalo entre muestras "
       "DeltatAg."},
      {"una sola muestra", kDatos, "Sismo\n0.02\n10\n",
       "\nError en 'Aceleracion.dat': se leyeron 1 muestras; se necesitan al menos 2 para "
       "integrar."},
      {"DeltatAg cero", kDatos, "Sismo\n0\n10\n20\n",
       "\nError en 'Aceleracion.dat': DeltatAg vale 0 s; debe ser mayor que cero."},
      {"DeltatAg negativo", kDatos, "Sismo\n-0.02\n10\n20\n",
       "\nError en 'Aceleracion.dat': DeltatAg vale -0.02 s; debe ser mayor que cero."},
      {"DeltatAg infinito", kDatos, "Sismo\n1e400\n10\n20\n",
       "\nError en 'Aceleracion.dat': el valor leido para DeltatAg no es un numero finito."},
      {"muestra no finita", kDatos, "Sismo\n0.02\n10\n20\n+nan\n5\n-1e999\n",
       "\nError en 'Aceleracion.dat': la muestra 3 no es un numero finito (2 muestras en total no "
       "lo son)."},
      {"una muestra no finita", kDatos, "Sismo\n0.02\n10\n-1e400 cm/s2\n5\n",
       "\nError en 'Aceleracion.dat': la muestra 2 no es un numero finito."},
      {"duracion infinita", kDatos, "Sismo\n1e308\n10\n20\n",
       "\nError en 'Aceleracion.dat': la duracion del registro, 2 muestras de 1e+308 s, no es un "
       "numero finito."},
      {"periodo demasiado corto", "0.05\n1e-9 1 1e-9\n5\n", "Sismo\n0.01\n10\n20\n",
       "\nError en 'Datos.dat': el periodo 1e-09 s es demasiado corto para este registro y esta "
       "precision: necesitaria 100000000 puntos de integracion y el limite es 10000000."},
      {"intervalo absurdo", "0.05\n0.01 1 0.01\n5\n", "Sismo\n1e5\n10\n20\n",
       "\nError en 'Aceleracion.dat': con DeltatAg=100000 s (un registro de 200000 s) el periodo "
       "0.01 s necesitaria 100000000 puntos de integracion y el limite es 10000000: DeltatAg "
       "no parece el intervalo entre muestras de un acelerograma (suele ser de 0.005 a 0.02 "
       "s)."},
  };
  for (const Danado& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Carpeta carpeta;
    // A null pointer must leave the file missing, since the row is about the failure to open it.
    if (caso.datos) carpeta.escribir("Datos.dat", caso.datos);
    if (caso.registro) carpeta.escribir("Aceleracion.dat", caso.registro);
    const Ejecucion e = carpeta.ejecutar();
    EXPECT_EQ(e.estado, 1);
    std::string enErrores = enConsola(caso.error);
    // salida.dat names the file 'datos.dat', as it always has; standard
    // error adds its real name and the folder.
    if (caso.datos == nullptr) {
      // The text ends in its single line break, so size() - 1 is the place just before it and the
      // addition stays on the same line.
      enErrores.insert(enErrores.size() - 1, " (el archivo 'Datos.dat' de la carpeta '" +
                                                 carpeta.ruta() + "': No such file or directory)");
    }
    // Searched for, not compared whole, so that warnings may come before the error; the failure
    // line still has to be the last one.
    EXPECT_NE(e.errores.find(enErrores), std::string::npos) << e.errores;
    EXPECT_TRUE(terminaCon(e.errores, kFallo));
    EXPECT_EQ(e.consola, "");
    EXPECT_NE(e.salida.find(caso.error), std::string::npos) << e.salida;
    // This is the heading of the summary of the inputs. Its absence shows that the run stopped
    // before reporting values it had not been able to accept.
    EXPECT_EQ(e.salida.find("Datos para el espectro"), std::string::npos);
    // Most errors are written inside a block that a rule of "=" closes, so the closing line comes
    // after the rule. The two errors about the limit of integration points come after the blocks,
    // and their own last words, "10000000." and "0.02 s).", stand right before the closing line.
    EXPECT_TRUE(terminaCon(e.salida, "=============\n" + kCierre) ||
                terminaCon(e.salida, "=================\n" + kCierre) ||
                terminaCon(e.salida, "10000000." + kCierre) ||
                terminaCon(e.salida, "0.02 s)." + kCierre));
  }
}

TEST(Programa, RespuestaQueDesbordaNoSeTabula) {
  // At precision 2 a period below the sample interval makes the central
  // differences unstable: the response grows past any double.
  Carpeta carpeta;
  // The grid has two periods, 0 and 0.01 s. At precision 2 the step for the second is 0.01 / 2 =
  // 0.005 s, and w*h = (2 pi / 0.01) * 0.005 = pi, over the stability limit of 2. At precision 4
  // it would be pi / 2, under it, hence the advice in the message.
  carpeta.escribir("Datos.dat", "0.05\n0 0.01 0.01\n2\n");
  std::string registro = "Sismo\n0.02\n";
  // 200 samples of 0.02 s make 4 s, or 800 steps of 0.005 s. An unstable growth of just 2.5 times
  // a step would already pass 1e308 in that many, so the overflow does not hang on a rounding.
  for (int i = 0; i < 200; ++i) registro += (i % 2 ? "50\n" : "-50\n");
  carpeta.escribir("Aceleracion.dat", registro);
  const Ejecucion e = carpeta.ejecutar();
  EXPECT_EQ(e.estado, 1);
  EXPECT_TRUE(
      terminaCon(e.errores,
                 "\nespectro: Error en 'Datos.dat': la respuesta al periodo 0.01 s excede el "
                 "rango de los numeros de doble precision (la integracion por diferencias "
                 "centrales es inestable a este periodo con precision 2 (w*h >= 2): use "
                 "precision 4); no se puede tabular.\n" +
                     kFallo))
      << e.errores;
  // The row of period 0 is already in the table when the next one overflows, and it stays there:
  // the error follows it in place of the failed row. Its 0.05099 is the record's peak in g, 50 /
  // 980.665.
  EXPECT_TRUE(terminaCon(
      e.salida,
      "\n  0.000     0.00000     0.00000     0.05099     0.00000      0.05099"
      "\nError en 'Datos.dat': la respuesta al periodo 0.01 s excede el rango de los numeros de "
      "doble precision (la integracion por diferencias centrales es inestable a este periodo "
      "con precision 2 (w*h >= 2): use precision 4); no se puede tabular." +
          kCierre));
}

// With a positive damping only an unstable integration (above) or huge
// samples can overflow; a negative damping is named as the cause.
TEST(Programa, ElDesbordeNombraSuCausa) {
  // A negative damping is accepted as input and named only once the response overflows. At 0.05 s
  // the free motion grows as exp(0.5 * w * t) with w = 125.7 rad/s; over the 20 s of the record
  // that is about exp(1257), far past 1e308. Precision 4 keeps w*h at pi / 2 or less, so
  // instability is not what the message may blame.
  Carpeta carpeta;
  carpeta.escribir("Datos.dat", "-0.5\n0.05 0.05 0.05\n4\n");
  std::string registro = "Sismo\n0.01\n";
  for (int i = 0; i < 2000; ++i) registro += (i % 2 ? "50\n" : "-50\n");
  carpeta.escribir("Aceleracion.dat", registro);
  const Ejecucion e = carpeta.ejecutar();
  EXPECT_EQ(e.estado, 1);
  EXPECT_NE(e.salida.find("\nError en 'Datos.dat': la respuesta al periodo 0.05 s excede el rango "
                          "de los numeros de doble precision (el amortiguamiento -0.5 es "
                          "negativo y la hace crecer sin limite); no se puede tabular."),
            std::string::npos)
      << e.salida;
  // Samples near the largest double: the record, not Datos.dat, is to blame,
  // and the warning of its peak stays readable.
  carpeta.escribir("Datos.dat", "0.05\n0.5 0.5 0.5\n4\n");
  // Every sample is finite, so the record passes the check that rejects 1e999 in EntradasDanadas,
  // and it is the response computed from it that overflows. Both files are replaced in the same
  // folder, so the second run sees nothing of the negative damping.
  carpeta.escribir("Aceleracion.dat", "Sismo\n0.01\n0\n1e308\n-1e308\n1e308\n0\n");
  const Ejecucion grande = carpeta.ejecutar();
  EXPECT_EQ(grande.estado, 1);
  EXPECT_NE(grande.salida.find("\nError en 'Aceleracion.dat': la respuesta al periodo 0.5 s "
                               "excede el rango de los numeros de doble precision (las muestras "
                               "del registro son demasiado grandes)"),
            std::string::npos)
      << grande.salida;
  // The exponent form is what keeps the warning readable: written out in full, this peak would
  // take 309 digits. The value in g is 1e308 / 980.665.
  EXPECT_NE(grande.errores.find("es 1e+308 cm/s2 (1.01972e+305 g), mas de lo que"),
            std::string::npos)
      << grande.errores;
}

// Whatever the bytes, the run ends with status 0 or 1 and a complete file.
TEST(Programa, TextoHostilNoRompeLaCorrida) {
  // The length has to be given, because a string built from the bare literal would stop at the
  // first NUL. The 19 bytes also leave out the final line break, so this input ends right after
  // its last digit.
  const std::string nul("0.05\n\0\0 7\n0 0.1 1\n4\n", 19);
  const std::string crlf = "0.05\r\n0 0.1 1\r\n4\r\n";
  // A comment line of 5000 characters tests the reading of long lines, and the number of 3000
  // digits after it is beyond the range of a double.
  const std::string largo = std::string(5000, '%') + "\n0.05\n" + std::string(3000, '1') + "\n";
  std::string binario;
  // 7919 is odd, so any 256 consecutive values of i give the 256 byte values once each. The 4096
  // bytes hold every value 16 times, NUL, line breaks and bytes over 127 among them, and are the
  // same in every run.
  for (int i = 0; i < 4096; ++i) binario += static_cast<char>((i * 7919) % 256);
  // The precision is a 4 followed by 98 zeros: 4e98 is a finite double, so the check for finite
  // values lets it through, but no integer type can hold it.
  const std::string numero99 = "0.05\n0 0.1 1\n" + std::string(1, '4') + std::string(98, '0');
  for (const std::string& datos : {nul, crlf, largo, binario, numero99}) {
    for (const std::string& registro :
         {std::string("Sismo\r\n0.02\r\n10\r\n-25.5\r\n"), binario, nul, largo}) {
      Carpeta carpeta;
      carpeta.escribir("Datos.dat", datos);
      carpeta.escribir("Aceleracion.dat", registro);
      const Ejecucion e = carpeta.ejecutar();
      // Which of the two it is depends on the pair of inputs, so the test asks for an orderly end
      // and does not say which.
      EXPECT_TRUE(e.estado == 0 || e.estado == 1);
      EXPECT_TRUE(terminaCon(e.salida, kCierre));
      // No value that is not a number may be printed as a result. The search covers the error
      // messages too: they say "finito", which does not contain "inf", while one worded with
      // "infinito" would fail here.
      EXPECT_EQ(e.salida.find("nan"), std::string::npos);
      EXPECT_EQ(e.salida.find("inf"), std::string::npos);
    }
  }
}

// A results file that cannot be created or filled fails the run, whatever
// the inputs, and says so on standard error.
TEST(Programa, ArchivoDeResultadosQueNoSePuedeCrearOLlenar) {
  // `preparar` is the start of a shell command that the loop completes with the path of
  // salida.dat, so the name is taken before the program runs, by a folder in one case and by a
  // link in the other.
  struct Caso {
    const char* preparar;
    const char* error;
    bool leeEntradas;  // the run goes on only when the file could be created
  };
  // /dev/full can be opened, but every write to it fails for lack of space. That run therefore
  // reads its inputs, warns about the record, which starts at 10 of 25.5 (39 %), and finds the
  // failure when it writes. With a folder in the way the run ends before reading, so no warning
  // appears.
  const Caso casos[] = {
      {"mkdir",
       "espectro: no se pudo crear el archivo de resultados 'salida.dat' (Is a directory).\n",
       false},
      {"ln -s /dev/full",
       "espectro: aviso: 'Aceleracion.dat', linea 3: el registro empieza en 10 cm/s2, el 39 % "
       "de su mayor muestra, y no en reposo: la integracion parte del reposo, y ese comienzo "
       "obra como un escalon aplicado en el instante 0 que cambia las ordenadas (vea Accuracy "
       "en el README). Quite la linea base (reste la media) o empiece el registro donde la "
       "aceleracion es casi cero.\n"
       "espectro: fallo la escritura de 'salida.dat' (No space left on device); el archivo "
       "quedo incompleto.\n",
       true},
  };
  for (const auto& [preparar, error, leeEntradas] : casos) {
    Carpeta carpeta;
    carpeta.escribir("Datos.dat", kDatos);
    carpeta.escribir("Aceleracion.dat", kRegistro);
    // This command runs outside the scratch folder's own runner, so it needs the full path, quoted
    // for the shell.
    std::system((std::string(preparar) + " " + citado(carpeta.ruta() + "/salida.dat")).c_str());
    const Ejecucion e = carpeta.ejecutar();
    EXPECT_EQ(e.estado, 1) << preparar;
    EXPECT_EQ(e.errores, error);
    EXPECT_EQ(e.consola.empty(), !leeEntradas);
  }
}

// A console whose reader is gone before the first line (here `true`, or a
// pipe with no reader left) must not kill the run with SIGPIPE.
TEST(Programa, UnaConsolaSinLectorNoMataLaCorrida) {
  const std::string caso = std::string(CASOS_DIR) + "/elcentro";
  Carpeta carpeta;
  carpeta.copiar(caso + "/Datos.dat", "Datos.dat");
  carpeta.copiar(caso + "/Aceleracion.dat", "Aceleracion.dat");
  // Descriptor 3 is a pipe whose reader, `true`, exits at once; the pause lets it go before the
  // program starts, so that its first line already meets a pipe without a reader. The status is
  // saved before the descriptor is closed, because closing it would replace $?. Both this and
  // PIPESTATUS below need bash.
  const Ejecucion e = carpeta.ejecutarOrden("exec 3> >(exec true); sleep 0.3; " + kEspectro +
                                            " >&3 2> errores.txt; s=$?; exec 3>&-; "
                                            "exit $s");
  EXPECT_EQ(e.estado, 0);
  EXPECT_EQ(e.salida, leerArchivo(caso + "/salida.dat"));
  // The status of a pipeline is that of its last command, here `true`, which is 0 whatever
  // happens. PIPESTATUS[0] is the program's own.
  const Ejecucion f = carpeta.ejecutar("| true; exit ${PIPESTATUS[0]}");
  EXPECT_EQ(f.estado, 0);
}

TEST(Programa, UnaConsolaRotaNoEstropeaLosResultados) {
  const std::string caso = std::string(CASOS_DIR) + "/corto";
  const std::string esperado = leerArchivo(caso + "/salida.dat");
  // Three ways of losing the console: a reader that leaves after one byte, a closed standard
  // output, and a device where each write fails. With the output closed, descriptor 1 is free and
  // the next file opened may receive it; console lines would then land in that file, which the
  // comparison with the expected results would show.
  for (const char* redireccion :
       {"| head -c 1 > /dev/null; exit ${PIPESTATUS[0]}", ">&-", "> /dev/full"}) {
    SCOPED_TRACE(redireccion);
    Carpeta carpeta;
    carpeta.copiar(caso + "/Datos.dat", "Datos.dat");
    carpeta.copiar(caso + "/Aceleracion.dat", "Aceleracion.dat");
    const Ejecucion e = carpeta.ejecutar(redireccion);
    EXPECT_EQ(e.estado, 0);
    EXPECT_EQ(e.salida, esperado);
  }
}

}  // namespace

namespace {

// Text that no run writes, so finding it whole in salida.dat proves that the earlier results were
// not touched.
const std::string kPrevio = "resultados de antes\n";

// A folder with both inputs and the results of an earlier run.
void prepararConPrevio(const Carpeta& carpeta) {
  const std::string caso = std::string(CASOS_DIR) + "/corto";
  carpeta.copiar(caso + "/Datos.dat", "Datos.dat");
  carpeta.copiar(caso + "/Aceleracion.dat", "Aceleracion.dat");
  carpeta.escribir("salida.dat", kPrevio);
}

// Names in the folder beyond the inputs, the results and the captures.
std::string sobrantes(const Carpeta& carpeta) {
  std::string otros;
  // The iterator also lists names that start with a dot, which is how a temporary file left
  // behind, such as .salida*, is noticed. The order of the names is unspecified, so callers
  // compare the answer with the empty string.
  for (const auto& e : std::filesystem::directory_iterator(carpeta.ruta())) {
    const std::string nombre = e.path().filename().string();
    if (nombre != "Datos.dat" && nombre != "Aceleracion.dat" && nombre != "salida.dat" &&
        nombre != "consola.txt" && nombre != "errores.txt") {
      otros += nombre + " ";
    }
  }
  return otros;
}

// An argument given by mistake must not destroy the user's results.
TEST(Programa, LosArgumentosNoTocanNingunArchivo) {
  struct Caso {
    const char* argumentos;
    int estado;
    const char* consola;  // its beginning
    const char* errores;
  };
  const char* ayuda = "uso: espectro [-q] [-j N] [--sin-limites] [--periodos=LISTA] [--csv]";
  // The row ". no-existe" pairs a good folder with a bad one: the arguments are checked as a
  // whole, so not even the good folder is computed and its salida.dat stays as it was. The
  // `errores` of the rows with status 2 leave out the usage lines, which the loop adds.
  const Caso casos[] = {
      {"--help", 0, ayuda, ""},
      {"-h", 0, ayuda, ""},
      {"--version", 0, "espectro 1.1.0\n", ""},
      {"--ayuda", 2, "", "espectro: opcion desconocida '--ayuda'\n"},
      {"Datos.dat", 2, "", "espectro: 'Datos.dat' no es una carpeta\n"},
      {". no-existe", 2, "", "espectro: 'no-existe' no es una carpeta\n"},
      {"-q -x", 2, "", "espectro: opcion desconocida '-x'\n"},
      {"-j 0 .", 2, "", "espectro: -j pide un numero de registros a la vez, de 1 a 1024\n"},
      {"-j", 2, "", "espectro: a '-j' le falta su valor\n"},
      {"--motor=rapido", 2, "", "espectro: motor desconocido 'rapido'\n"},
      {"--percentiles=16 .", 2, "",
       "espectro: --percentiles es de los espectros de un par: va con --rotd\n"},
      {"--ductilidad=0.5", 2, "",
       "espectro: --ductilidad pide ductilidades de 1 a 1000000 separadas por comas (2,4,6), "
       "no '0.5'\n"},
      {"--ductilidad=2,,4", 2, "",
       "espectro: --ductilidad pide ductilidades de 1 a 1000000 separadas por comas (2,4,6), "
       "no '2,,4'\n"},
      {"--ductilidad=2,nan", 2, "",
       "espectro: --ductilidad pide ductilidades de 1 a 1000000 separadas por comas (2,4,6), "
       "no '2,nan'\n"},
      {"--ductilidad=2,1e9", 2, "",
       "espectro: --ductilidad pide ductilidades de 1 a 1000000 separadas por comas (2,4,6), "
       "no '2,1e9'\n"},
      {"--ductilidad", 2, "", "espectro: a '--ductilidad' le falta su valor\n"},
      {"--ductilidad=2 --endurecimiento=1", 2, "",
       "espectro: --endurecimiento pide la razon entre la rigidez posterior a la fluencia y la "
       "inicial, de 0 a menos de 1 (0.05), no '1'\n"},
      {"--ductilidad=2 --endurecimiento=-0.1", 2, "",
       "espectro: --endurecimiento pide la razon entre la rigidez posterior a la fluencia y la "
       "inicial, de 0 a menos de 1 (0.05), no '-0.1'\n"},
      {"--endurecimiento=0.1", 2, "",
       "espectro: --endurecimiento es del espectro inelastico: va con --ductilidad\n"},
      {"--rotd --ductilidad=2 .", 2, "",
       "espectro: --ductilidad es de un registro: no va con --rotd\n"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.argumentos);
    Carpeta carpeta;
    prepararConPrevio(carpeta);
    // What ejecutar receives is the rest of the command line, options and redirections together,
    // so a test that passes options has to send the console to its file itself.
    const Ejecucion e = carpeta.ejecutar(std::string(caso.argumentos) + " > consola.txt");
    EXPECT_EQ(e.estado, caso.estado);
    // rfind with position 0 can match at the beginning alone, so this is a test of prefix: the
    // help text may go on after its first line without changing the row.
    EXPECT_EQ(e.consola.rfind(caso.consola, 0), 0u) << e.consola;
    const std::string uso =
        "uso: espectro [-q] [-j N] [--sin-limites] [--periodos=LISTA] [--csv] [CARPETA...]\n"
        "       espectro --rotd [...] [H1 H2 | CARPETA...]; espectro --help lo explica\n";
    EXPECT_EQ(e.errores, caso.estado == 2 ? caso.errores + uso : caso.errores);
    EXPECT_EQ(e.salida, kPrevio);
    EXPECT_EQ(sobrantes(carpeta), "");
  }
}

// The option silences the progress lines and nothing else: warnings still reach standard error,
// and the results are the same bytes.
TEST(Programa, SilenciosoSinLineasDeAvance) {
  const std::string caso = std::string(CASOS_DIR) + "/corto";
  for (const char* opcion : {"-q", "--silencioso"}) {
    Carpeta carpeta;
    prepararConPrevio(carpeta);
    const Ejecucion e = carpeta.ejecutar(std::string(opcion) + " > consola.txt");
    EXPECT_EQ(e.estado, 0);
    EXPECT_EQ(e.consola, "");
    EXPECT_EQ(e.errores, avisoCorto());
    EXPECT_EQ(e.salida, leerArchivo(caso + "/salida.dat"));
  }
}

// A run stopped while it waits (here on a FIFO given as "Datos.dat") leaves
// the earlier results as they were; SIGINT and SIGTERM also take its
// temporary file away, and end the run with the usual status for them.
TEST(Programa, UnaCorridaInterrumpidaDejaLosResultadosAnteriores) {
  for (const char* senal : {"INT", "TERM", "KILL"}) {
    SCOPED_TRACE(senal);
    Carpeta carpeta;
    prepararConPrevio(carpeta);
    std::remove((carpeta.ruta() + "/Datos.dat").c_str());
    // Opening a FIFO for reading waits until someone opens it for writing, and nobody does, so the
    // run is held at a known point with its temporary file already made. Without the FIFO the run
    // would end by itself and the signal would test nothing, hence the ASSERT.
    ASSERT_EQ(mkfifo((carpeta.ruta() + "/Datos.dat").c_str(), 0600), 0);
    // Job control, so that the background run does not start with SIGINT
    // ignored; a watchdog, so that a run that missed the signal cannot hang.
    const std::string orden =
        std::string("set -m; ") + kEspectro +
        " > consola.txt & p=$!; "
        "for i in $(seq 200); do ls -A | grep -q '^[.]salida' && break; sleep 0.02; done; "
        "kill -" +
        senal +
        " $p; (sleep 20; kill -9 $p) > /dev/null 2>&1 & w=$!; "
        "wait $p; s=$?; kill -- -$w; exit $s";
    // The loop waits up to 200 * 0.02 = 4 s for the temporary file to appear, so that the signal
    // comes once there is something to clean up. Under job control the watchdog has its own
    // process group, and "kill -- -$w" ends the whole group, its sleep included. The order then
    // exits with the status of the interrupted run.
    const Ejecucion e = carpeta.ejecutarOrden(orden);
    const std::string restos = sobrantes(carpeta);
    EXPECT_EQ(e.salida, kPrevio);
    if (std::string(senal) == "KILL") {
      // SIGKILL cannot be caught, so the program has no chance to remove its temporary file. The
      // test asks just for the earlier results and the status, 128 plus the signal's number, and
      // does not look at what is left.
      EXPECT_EQ(e.estado, 128 + 9);
    } else {
      EXPECT_EQ(e.estado, 128 + (std::string(senal) == "INT" ? 2 : 15));
      EXPECT_EQ(restos, "");
    }
  }
}

// A write that fails (a file-size limit here) leaves the earlier results.
TEST(Programa, UnaEscrituraFallidaDejaLosResultadosAnteriores) {
  Carpeta carpeta;
  prepararConPrevio(carpeta);
  // Past the limit the system sends SIGXFSZ, which ends a process by default; the message about
  // "File too large" can be written only if the program outlives it and sees the write fail. The
  // two captures are under the same limit, so what they hold has to fit in it too.
  const Ejecucion e = carpeta.ejecutarOrden(std::string("ulimit -f 1; ") + kEspectro +
                                            " > consola.txt 2> errores.txt");
  EXPECT_EQ(e.estado, 1);
  EXPECT_EQ(e.salida, kPrevio);
  EXPECT_EQ(e.errores,
            avisoCorto() +
                "espectro: fallo la escritura de 'salida.dat' (File too large); 'salida.dat' no "
                "se modifico.\n");
  EXPECT_EQ(sobrantes(carpeta), "");
}

// The whole program against a disk that fails mid-file.
TEST(Programa, UnErrorDeLecturaDelDiscoFallaLaCorrida) {
  if (std::system("command -v strace > /dev/null") != 0) GTEST_SKIP() << "sin strace";
  Carpeta carpeta;
  carpeta.copiar(std::string(CASOS_DIR) + "/elcentro/Datos.dat", "Datos.dat");
  carpeta.copiar(std::string(CASOS_DIR) + "/elcentro/Aceleracion.dat", "Aceleracion.dat");
  // The second read of the 17 kB record fails: it stops partway.
  const Ejecucion e = carpeta.ejecutarOrden(
      "strace -o /dev/null -P Aceleracion.dat -e trace=read -e inject=read:error=EIO:when=2 " +
      kEspectro + " > consola.txt 2> errores.txt");
  EXPECT_EQ(e.estado, 1);
  EXPECT_EQ(e.consola, "");
  // The line number is left out of the comparison because it depends on how much of the file the
  // first read brought in.
  EXPECT_NE(e.errores.find("espectro: Error en 'Aceleracion.dat': fallo la lectura del archivo "
                           "despues de la linea "),
            std::string::npos)
      << e.errores;
  // The summary would print the duration of the record. It must be missing, since a duration taken
  // from half a record would look like a good one.
  EXPECT_EQ(e.salida.find("Duracion="), std::string::npos);
}

}  // namespace

namespace {

// Copies those of the two inputs that the case has into a subfolder of the scratch folder.
// create_directory accepts a folder that already exists, so "." works as `sub` and puts the files
// in the scratch folder itself, as CadaMotorLaMismaTabla does.
void copiarCaso(const Carpeta& carpeta, const std::string& sub, const std::string& caso) {
  std::filesystem::create_directory(carpeta.ruta() + "/" + sub);
  for (const char* nombre : {"Datos.dat", "Aceleracion.dat"}) {
    if (std::filesystem::exists(caso + "/" + nombre)) {
      carpeta.copiar(caso + "/" + nombre, sub + "/" + nombre);
    }
  }
}

// `espectro DIR` is `cd DIR && espectro`, byte for byte, console included.
TEST(Programa, UnaCarpetaComoSiSeCorrieraAlli) {
  Carpeta carpeta;
  copiarCaso(carpeta, "corto", std::string(CASOS_DIR) + "/corto");
  // With a single folder the console keeps its usual progress lines, with no folder name before
  // them; the one-line summaries belong to runs of several folders.
  const Ejecucion e = carpeta.ejecutar("corto > consola.txt");
  EXPECT_EQ(e.estado, 0);
  EXPECT_EQ(e.consola, leerArchivo(std::string(CASOS_DIR) + "/corto/consola.txt"));
  EXPECT_EQ(e.errores, avisoCorto());
  EXPECT_EQ(leerArchivo(carpeta.ruta() + "/corto/salida.dat"),
            leerArchivo(std::string(CASOS_DIR) + "/corto/salida.dat"));
}

// A folder that also holds a pair: the same table, and a word of which
// record it is the spectrum of.
TEST(Programa, UnaCarpetaConRegistroYParDiceCualCalcula) {
  const std::string caso = std::string(CASOS_DIR) + "/elcentro";
  Carpeta carpeta;
  carpeta.copiar(caso + "/Datos.dat", "Datos.dat");
  carpeta.copiar(caso + "/Aceleracion.dat", "Aceleracion.dat");
  // Both components are copies of the same record: the warning depends on the two files being
  // there, and the results must match those of the folder without them.
  for (const char* n : {"H1.dat", "H2.dat"}) carpeta.copiar(caso + "/Aceleracion.dat", n);
  const Ejecucion e = carpeta.ejecutar();
  EXPECT_EQ(e.estado, 0);
  EXPECT_EQ(e.salida, leerArchivo(caso + "/salida.dat"));
  EXPECT_EQ(e.consola, leerArchivo(caso + "/consola.txt"));
  EXPECT_EQ(e.errores,
            "espectro: aviso: la carpeta tiene tambien 'H1.dat' y 'H2.dat': este es el espectro de "
            "'Aceleracion.dat'; el del par se pide con --rotd\n");
}

// Several folders: each its own results, one line each in the order given
// whatever finishes first, a failed one never stopping the others.
TEST(Programa, VariasCarpetasEnParalelo) {
  const std::string casos = CASOS_DIR;
  // One at a time, three at a time and the program's own choice must print the same text, although
  // with several at once a later folder can finish first.
  for (const char* trabajos : {"-j 1", "-j 3", ""}) {
    SCOPED_TRACE(trabajos);
    Carpeta carpeta;
    copiarCaso(carpeta, "elcentro", std::string(CASOS_DIR) + "/elcentro");
    copiarCaso(carpeta, "sin registro", casos + "/corto");
    // The folder keeps a good Datos.dat, so the missing record is the one cause of its failure. It
    // stands second in the list to show that the two after it are still computed.
    std::remove((carpeta.ruta() + "/sin registro/Aceleracion.dat").c_str());
    copiarCaso(carpeta, "en g", casos + "/avisos/registro-en-g");
    copiarCaso(carpeta, "corto", casos + "/corto");
    const Ejecucion e = carpeta.ejecutar(std::string(trabajos) +
                                         " elcentro 'sin registro' 'en g' corto > consola.txt");
    EXPECT_EQ(e.estado, 1);
    EXPECT_EQ(e.consola,
              "elcentro: calculado; Psa maxima 0.91943 g en T = 0.500 s\n"
              "sin registro: no calculado: Error de apertura. No se pudo abrir el archivo "
              "'Aceleracion.dat'\n"
              "en g: calculado; Psa maxima 0.00043 g en T = 0.050 s\n"
              "corto: calculado; Psa maxima 0.45497 g en T = 0.050 s\n");
    // Standard error is compared whole, so its order matters as well: messages come folder by
    // folder in the order given, each with its folder's name, even when the runs overlap.
    EXPECT_EQ(e.errores,
              "espectro: sin registro: Error de apertura. No se pudo abrir el archivo "
              "'Aceleracion.dat'\n"
              "espectro: sin registro: no se calculo el espectro; 'salida.dat' dice por que.\n"
              "espectro: aviso: en g: 'Aceleracion.dat': la mayor muestra en valor absoluto es "
              "0.31611 cm/s2, muy poco para un sismo: parece un registro en g o en m/s2. Las "
              "muestras deben estar en cm/s2 (convertir-at2 convierte los registros AT2 en g, "
              "cm/s2 o m/s2).\n"
              "espectro: aviso: en g: 'Aceleracion.dat', linea 3: el registro empieza en "
              "0.12288 cm/s2, el 39 % de su mayor muestra, y no en reposo: la integracion parte "
              "del reposo, y ese comienzo obra como un escalon aplicado en el instante 0 que "
              "cambia las ordenadas (vea Accuracy en el README). Quite la linea base (reste la "
              "media) o empiece el registro donde la aceleracion es casi cero.\n" +
                  avisoCorto("corto: "));
    EXPECT_EQ(leerArchivo(carpeta.ruta() + "/elcentro/salida.dat"),
              leerArchivo(casos + "/elcentro/salida.dat"));
    EXPECT_EQ(leerArchivo(carpeta.ruta() + "/corto/salida.dat"),
              leerArchivo(casos + "/corto/salida.dat"));
    EXPECT_EQ(leerArchivo(carpeta.ruta() + "/en g/salida.dat"),
              leerArchivo(casos + "/avisos/registro-en-g/salida.dat"));
  }
}

// Every engine the processor runs writes the same table.
TEST(Programa, CadaMotorLaMismaTabla) {
  for (const char* motor : {"referencia", "escalar", "sse2", "avx2", "avx512"}) {
    SCOPED_TRACE(motor);
    // An engine the processor lacks is passed over, not failed. No check is made for sse2, which
    // every x86-64 processor has.
    if (std::string(motor) == "avx2" && !__builtin_cpu_supports("avx2")) continue;
    if (std::string(motor) == "avx512" && !__builtin_cpu_supports("avx512f")) continue;
    Carpeta carpeta;
    copiarCaso(carpeta, ".", std::string(CASOS_DIR) + "/elcentro");
    const Ejecucion e = carpeta.ejecutar(std::string("--motor=") + motor + " > consola.txt");
    EXPECT_EQ(e.estado, 0);
    // The comparison is by bytes: a difference between engines that reaches the last printed digit
    // of any value fails the test.
    EXPECT_EQ(e.salida, leerArchivo(std::string(CASOS_DIR) + "/elcentro/salida.dat"));
    EXPECT_EQ(e.consola, leerArchivo(std::string(CASOS_DIR) + "/elcentro/consola.txt"));
  }
}

// The suite's line says a table without periods is one, and shows a folder
// whose name holds a line break on one line; "--" ends the options and -j2
// is -j 2.
TEST(Programa, LineasDeLaSuite) {
  Carpeta carpeta;
  const std::string corto = std::string(CASOS_DIR) + "/corto";
  for (const std::string nombre : {"-sin periodos", "con\nsalto"}) {
    std::filesystem::create_directory(carpeta.ruta() + "/" + nombre);
    carpeta.copiar(corto + "/Aceleracion.dat", nombre + "/Aceleracion.dat");
  }
  // The grid runs from 1 down to 0.5, so the count of periods is negative and the table has no
  // rows. The suite counts that as calculated, and the run ends in 0.
  carpeta.escribir("-sin periodos/Datos.dat", "0.05\n1 0.1 0.5\n4\n");
  carpeta.copiar(corto + "/Datos.dat", "con\nsalto/Datos.dat");
  // The shell drops line breaks at the end of $(...) but keeps this one, which is in the middle,
  // and the double quotes keep the name as a single argument. Without "--", the name that starts
  // with a dash would be read as an option.
  const Ejecucion e =
      carpeta.ejecutar("-j2 -- '-sin periodos' \"$(printf 'con\\nsalto')\" > consola.txt");
  EXPECT_EQ(e.estado, 0) << e.errores;
  // The line break in the name is shown as "?", so each folder still takes one line and a script
  // can read the output line by line.
  EXPECT_EQ(e.consola,
            "-sin periodos: calculado; la grilla no tiene periodos, y la tabla no tiene filas\n"
            "con?salto: calculado; Psa maxima 0.45497 g en T = 0.050 s\n");
  EXPECT_NE(e.errores.find("espectro: aviso: con?salto: 'Aceleracion.dat'"), std::string::npos)
      << e.errores;
}

}  // namespace
