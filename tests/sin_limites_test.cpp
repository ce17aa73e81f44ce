// espectro --sin-limites: the whole record, every period of the grid and a
// precision up to 50, end to end on real files.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "ayuda.h"
#include "carpeta.h"

namespace {

const std::string kEscalon = std::string(CASOS_DIR) + "/escalon-tardio";

struct Fila {
  double T, Sd, Sv, Sa, Psv, Psa;
};

// The rows of the table of a results file.
std::vector<Fila> filasDe(const std::string& salida) {
  std::vector<Fila> filas;
  std::istringstream lineas(salida.substr(salida.find("[g] \n")));
  std::string linea;
  std::getline(lineas, linea);
  while (std::getline(lineas, linea)) {
    Fila f;
    if (std::sscanf(linea.c_str(), "%lf %lf %lf %lf %lf %lf", &f.T, &f.Sd, &f.Sv, &f.Sa, &f.Psv,
                    &f.Psa) == 6) {
      filas.push_back(f);
    }
  }
  return filas;
}

void prepararEscalon(const Carpeta& carpeta) {
  carpeta.copiar(kEscalon + "/Datos.dat", "Datos.dat");
  carpeta.copiar(kEscalon + "/Aceleracion.dat", "Aceleracion.dat");
}

// A step of 100 cm/s2 that rises in one sample interval (0.01 s) at 90 s,
// past the 8000 samples of the plain run, and holds for 30 s. The undamped
// oscillator at rest answers with the closed form of a ramped step: peak
// displacement (a0/w^2) * (1 + sin(x)/x) with x = w*tr/2, peak velocity
// (a0/w) * sin(x)/x, and total acceleration -w^2 * u.
TEST(SinLimites, ElEscalonDespuesDeLas8000MuestrasDaLaFormaCerrada) {
  Carpeta carpeta;
  prepararEscalon(carpeta);
  const Ejecucion e = carpeta.ejecutar("--sin-limites > consola.txt");
  EXPECT_EQ(e.estado, 0);
  EXPECT_EQ(e.salida, leerArchivo(kEscalon + "/salida.dat"));
  EXPECT_EQ(e.consola, leerArchivo(kEscalon + "/consola.txt"));
  EXPECT_EQ(e.errores, "");
  EXPECT_NE(e.salida.find("\nDuracion=120.0000, DeltatAg=0.0100"), std::string::npos);

  const double a0 = 1.0, tr = 0.01, g = 9.80665;
  const std::vector<Fila> filas = filasDe(e.salida);
  ASSERT_EQ(filas.size(), 11u);
  for (const Fila& f : filas) {
    SCOPED_TRACE("T = " + std::to_string(f.T));
    const double w = 2.0 * M_PI / f.T, x = w * tr / 2.0;
    const double Sd = a0 / (w * w) * (1.0 + std::sin(x) / x);
    const double Sv = a0 / w * std::sin(x) / x;
    // Half a unit of the last printed digit, and the method's own error.
    auto cerca = [](double impreso, double exacto) {
      return std::fabs(impreso - exacto) <= 0.5e-5 + 5e-4 * exacto;
    };
    EXPECT_TRUE(cerca(f.Sd, Sd)) << f.Sd << " / " << Sd;
    EXPECT_TRUE(cerca(f.Sv, Sv)) << f.Sv << " / " << Sv;
    EXPECT_TRUE(cerca(f.Sa, w * w * Sd / g)) << f.Sa;
    EXPECT_TRUE(cerca(f.Psv, w * Sd)) << f.Psv;
    EXPECT_TRUE(cerca(f.Psa, w * w * Sd / g)) << f.Psa;
  }
}

// A real record of 210 s whose strong motion comes after 70 s: the whole of
// it gives the peak its own file states, -6.852 cm/s2 (0.006987 g); the
// plain run, the peak of its first 40 s.
TEST(SinLimites, RegistroRealConElPicoDeSuArchivo) {
  const std::string ejemplo = std::string(EJEMPLOS_DIR) + "/alaska-2018-bmr";
  Carpeta carpeta;
  carpeta.copiar(ejemplo + "/Datos.dat", "Datos.dat");
  carpeta.copiar(ejemplo + "/Aceleracion.dat", "Aceleracion.dat");
  const Ejecucion todo = carpeta.ejecutar("--sin-limites -q");
  EXPECT_EQ(todo.estado, 0);
  EXPECT_EQ(todo.errores, "");
  EXPECT_NE(todo.salida.find("\n\nDuracion=210.0000, DeltatAg=0.0050"), std::string::npos);
  EXPECT_NE(todo.salida.find("\nMaxima aceleracion terreno ag_max=0.006987 [g] "),
            std::string::npos);
  const Ejecucion plana = carpeta.ejecutar("-q");
  EXPECT_EQ(plana.estado, 0);
  EXPECT_NE(plana.salida.find("\nMaxima aceleracion terreno ag_max=0.003905 [g] "),
            std::string::npos);
  EXPECT_NE(plana.errores.find("el archivo tiene 42000 lineas de muestras"), std::string::npos);
}

// Without the option the same files give the run they always gave: the
// first 8000 samples, at rest, and a warning that names the way out.
TEST(SinLimites, SinLaOpcionLaCorridaEsLaDeSiempre) {
  Carpeta carpeta;
  prepararEscalon(carpeta);
  const Ejecucion e = carpeta.ejecutar();
  EXPECT_EQ(e.estado, 0);
  EXPECT_EQ(e.salida, leerArchivo(kEscalon + "/salida-de-8000.dat"));
  EXPECT_EQ(e.consola, leerArchivo(kEscalon + "/consola.txt"));
  EXPECT_NE(e.errores.find("solo se usan las primeras 8000 (80.00 s): el espectro es el de esa "
                           "parte del registro. espectro --sin-limites usa el registro entero.\n"),
            std::string::npos)
      << e.errores;
}

TEST(SinLimites, TodosLosPeriodosDeLaGrilla) {
  Carpeta carpeta;
  carpeta.copiar(std::string(CASOS_DIR) + "/corto/Aceleracion.dat", "Aceleracion.dat");
  carpeta.escribir("Datos.dat", "0.05\n0 0.01 4\n4\n");
  const Ejecucion e = carpeta.ejecutar("--sin-limites -q");
  EXPECT_EQ(e.estado, 0);
  EXPECT_NE(e.salida.find("\n -----------> Numero de periodos = 401   \n"), std::string::npos);
  const std::vector<Fila> filas = filasDe(e.salida);
  ASSERT_EQ(filas.size(), 401u);
  EXPECT_EQ(filas[1].T, 0.01);
  EXPECT_EQ(filas[250].T, 2.5);
  EXPECT_EQ(filas[400].T, 4.0);
}

// What exceeds the limits that remain is refused, with the reason in the
// results file and on standard error, never cut.
TEST(SinLimites, LoQueExcedeLosLimitesSeRechaza) {
  struct Caso {
    const char* datos;
    const char* error;
  };
  const Caso casos[] = {
      {"0.05\n0 0.00001 2\n4\n",
       "Error en 'Datos.dat': con T0=0, DT=1e-05 y TF=2 la grilla tiene 200001 periodos y el "
       "limite es 100000."},
      {"0.05\n1e-12 1 1.5\n4\n",
       "Error en 'Datos.dat': el periodo 1e-12 s es demasiado corto para este registro y esta "
       "precision: necesitaria 320000000000 puntos de integracion y el limite es 2000000000."},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.datos);
    Carpeta carpeta;
    carpeta.copiar(std::string(CASOS_DIR) + "/corto/Aceleracion.dat", "Aceleracion.dat");
    carpeta.escribir("Datos.dat", caso.datos);
    const Ejecucion e = carpeta.ejecutar("--sin-limites -q");
    EXPECT_EQ(e.estado, 1);
    EXPECT_NE(e.salida.find(std::string("\n") + caso.error), std::string::npos) << e.salida;
    EXPECT_NE(e.errores.find(std::string("espectro: ") + caso.error + "\n"), std::string::npos)
        << e.errores;
  }
}

// The whole record, sample for sample: a line among the samples that is not
// one would take every sample after it an interval early. Refused, naming it;
// the plain run passes over it (and warns).
TEST(SinLimites, UnaLineaSinMuestraSeRechaza) {
  Carpeta carpeta;
  carpeta.copiar(std::string(CASOS_DIR) + "/avisos/linea-sin-muestra/Datos.dat", "Datos.dat");
  carpeta.copiar(std::string(CASOS_DIR) + "/avisos/linea-sin-muestra/Aceleracion.dat",
                 "Aceleracion.dat");
  const Ejecucion e = carpeta.ejecutar("--sin-limites -q");
  EXPECT_EQ(e.estado, 1);
  EXPECT_NE(e.salida.find("\nError en 'Aceleracion.dat': la linea 6 no es una muestra ('nan') (y "
                          "una linea mas): entre las muestras"),
            std::string::npos)
      << e.salida;
}

// Folders run as the single runs do: a long record and a short one that the
// option leaves as it was.
TEST(SinLimites, EnCarpetas) {
  Carpeta raiz;
  const std::string corto = std::string(CASOS_DIR) + "/corto";
  for (const std::string& nombre : std::vector<std::string>{"escalon", "corto"}) {
    std::filesystem::create_directory(raiz.ruta() + "/" + nombre);
    const std::string origen = nombre == "corto" ? corto : kEscalon;
    raiz.copiar(origen + "/Datos.dat", nombre + "/Datos.dat");
    raiz.copiar(origen + "/Aceleracion.dat", nombre + "/Aceleracion.dat");
  }
  const Ejecucion e = raiz.ejecutarOrden(kEspectro +
                                         " --sin-limites -j 2 escalon corto > consola.txt"
                                         " 2> errores.txt");
  EXPECT_EQ(e.estado, 0);
  EXPECT_EQ(leerArchivo(raiz.ruta() + "/escalon/salida.dat"),
            leerArchivo(kEscalon + "/salida.dat"));
  EXPECT_EQ(leerArchivo(raiz.ruta() + "/corto/salida.dat"), leerArchivo(corto + "/salida.dat"));
  EXPECT_EQ(e.consola,
            "escalon: calculado; Psa maxima 0.20394 g en T = 3.000 s\n"
            "corto: calculado; Psa maxima 0.45497 g en T = 0.050 s\n");
}

// The loads of a group are formed a block at a time: 400,000 samples at
// precision 50 take twenty million points a period, which as one array of
// loads would be 160 MB.
TEST(SinLimites, LaMemoriaNoCreceConLosSubpasos) {
  if (!kMideMemoria) GTEST_SKIP() << "peak memory means nothing under the sanitizers";
  Carpeta carpeta;
  std::string registro = "Largo\n0.005\n";
  for (int i = 0; i < 400000; ++i) registro += (i % 7 < 3 ? "12.5\n" : "-8.25\n");
  carpeta.escribir("Aceleracion.dat", registro);
  carpeta.escribir("Datos.dat", "0.05\n1 1 1\n50\n");
  const Ejecucion e = carpeta.ejecutar("--sin-limites -q");
  ASSERT_EQ(e.estado, 0) << e.errores;
  EXPECT_NE(e.salida.find("Precision considerada = 50.00"), std::string::npos);
  struct rusage uso;
  getrusage(RUSAGE_CHILDREN, &uso);
  const long registroKB = 400000L * 8 / 1024;
  EXPECT_LT(uso.ru_maxrss, 3 * registroKB + 8 * 1024);
}

}  // namespace
