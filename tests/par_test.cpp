// End-to-end: espectro --rotd on a real pair, in a scratch directory: the
// tables and their agreement, a suite of pairs, the threads, and what a pair
// can get wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "carpeta.h"

namespace {

const std::string kPar = std::string(EJEMPLOS_DIR) + "/willow-creek-2012-par";

void copiarPar(const Carpeta& carpeta, const std::string& sub = "") {
  const std::string en = sub.empty() ? "" : sub + "/";
  if (!sub.empty()) std::filesystem::create_directories(carpeta.ruta() + "/" + sub);
  for (const char* nombre : {"Datos.dat", "H1.dat", "H2.dat"}) {
    carpeta.copiar(kPar + "/" + nombre, en + nombre);
  }
}

std::vector<std::vector<std::string>> filasCsv(const std::string& texto) {
  std::vector<std::vector<std::string>> filas;
  std::istringstream lineas(texto);
  for (std::string linea; std::getline(lineas, linea);) {
    std::vector<std::string> campos;
    std::istringstream partes(linea);
    for (std::string campo; std::getline(partes, campo, ',');) campos.push_back(campo);
    filas.push_back(campos);
  }
  return filas;
}

// A pair's CSV left by an earlier run is not the table of a run without
// --csv: said so, and kept.
TEST(Par, UnaTablaAnteriorSinCsvSeNombra) {
  Carpeta carpeta;
  copiarPar(carpeta);
  carpeta.escribir("salida_rotd.csv", "tabla de antes\n");
  const Ejecucion e = carpeta.ejecutarOrden(
      kEspectro + " --rotd -q --sin-limites --periodos=0.1:2:3 2> errores.txt");
  EXPECT_EQ(e.estado, 0) << e.errores;
  EXPECT_EQ(leerArchivo(carpeta.ruta() + "/salida_rotd.csv"), "tabla de antes\n");
  EXPECT_NE(e.errores.find("espectro: aviso: 'salida_rotd.csv' es de una corrida anterior y no "
                           "corresponde a este 'salida_rotd.dat'"),
            std::string::npos)
      << e.errores;
}

// The CSV holds every value to 17 digits; the results file prints the same
// values rounded, row for row, and each component's column is the Psa of
// the run of that component alone.
TEST(Par, LasTablasDicenLoMismo) {
  Carpeta carpeta;
  copiarPar(carpeta);
  const Ejecucion e = carpeta.ejecutarOrden(
      kEspectro + " --rotd -q --sin-limites --periodos=0.02:5:9 --csv --percentiles=16,50,84 "
                  "2> errores.txt");
  ASSERT_EQ(e.estado, 0) << e.errores;
  EXPECT_EQ(e.errores, "");
  const auto csv = filasCsv(leerArchivo(carpeta.ruta() + "/salida_rotd.csv"));
  ASSERT_EQ(csv.size(), 10u);
  EXPECT_EQ(leerArchivo(carpeta.ruta() + "/salida_rotd.csv")
                .rfind("periodo,psa_h1,psa_h2,rotd00,rotd50,rotd100,angulo_rotd100,gmroti50,rotd16,"
                       "rotd84\n",
                       0),
            0u);
  const std::string dat = leerArchivo(carpeta.ruta() + "/salida_rotd.dat");
  std::istringstream tabla(dat.substr(dat.find("[grados]") + 9));
  for (std::size_t i = 1; i < csv.size(); ++i) {
    const auto& c = csv[i];
    ASSERT_EQ(c.size(), 10u);
    std::string fila;
    while (std::getline(tabla, fila) && fila.empty()) {
    }
    double v[9];
    ASSERT_EQ(std::sscanf(fila.c_str(), "%lf %lf %lf %lf %lf %lf %lf %lf %lf", &v[0], &v[1], &v[2],
                          &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]),
              9)
        << fila;
    // Columns of the .dat: T, H1, H2, 00, 50, 100, 16, 84, angle.
    const int columna[] = {0, 1, 2, 3, 4, 5, 8, 9, 6};
    for (int k = 0; k < 8; ++k) {
      EXPECT_NEAR(v[k], std::stod(c[static_cast<std::size_t>(columna[k])]), k == 0 ? 5e-5 : 5e-6)
          << fila;
    }
    EXPECT_EQ(static_cast<int>(v[8]), std::stoi(c[6]));
    const double rotd00 = std::stod(c[3]), rotd50 = std::stod(c[4]), rotd100 = std::stod(c[5]);
    EXPECT_LE(rotd00, rotd50);
    EXPECT_LE(rotd50, rotd100);
    EXPECT_LE(std::max(std::stod(c[1]), std::stod(c[2])), rotd100);
  }
  // Each component alone, as a run of one component computes it.
  for (const auto& [archivo, columna] : {std::pair{"H1.dat", 1}, std::pair{"H2.dat", 2}}) {
    carpeta.copiar(kPar + "/" + archivo, "Aceleracion.dat");
    ASSERT_EQ(carpeta.ejecutar("-q --sin-limites --periodos=0.02:5:9 --csv").estado, 0);
    const auto solo = filasCsv(leerArchivo(carpeta.ruta() + "/salida.csv"));
    for (std::size_t i = 1; i < csv.size(); ++i) {
      EXPECT_EQ(solo[i][0], csv[i][0]);
      EXPECT_EQ(solo[i][5], csv[i][static_cast<std::size_t>(columna)]) << archivo;
    }
  }
}

// The same bits on one thread and on sixteen, and with the reference engine.
TEST(Par, LosMismosBitsConCualquierCantidadDeHilos) {
  Carpeta carpeta;
  copiarPar(carpeta);
  std::vector<std::string> tablas;
  for (const char* opciones : {"-j1", "-j16", "--motor=referencia"}) {
    ASSERT_EQ(carpeta.ejecutarOrden(kEspectro + " --rotd -q --sin-limites --csv "
                                                "--periodos=0.01:10:20 " +
                                    opciones)
                  .estado,
              0);
    tablas.push_back(leerArchivo(carpeta.ruta() + "/salida_rotd.csv"));
  }
  EXPECT_EQ(tablas[0], tablas[1]);
  EXPECT_EQ(tablas[0], tablas[2]);
}

// Folders of pairs, each holding Datos.dat, H1.dat and H2.dat: one line a
// folder, in the order given, as a suite of records has.
TEST(Par, UnaSuiteDePares) {
  Carpeta carpeta;
  copiarPar(carpeta, "a");
  copiarPar(carpeta, "b");
  std::filesystem::create_directories(carpeta.ruta() + "/vacia");
  const Ejecucion e = carpeta.ejecutarOrden(kEspectro + " --rotd a vacia b > consola.txt 2> errores.txt");
  EXPECT_EQ(e.estado, 1);
  EXPECT_EQ(e.consola,
            "a: calculado; RotD50 maxima 0.12289 g en T = 0.200 s\n"
            "vacia: no calculado: Error de apertura. No se pudo abrir el archivo datos.dat (el "
            "archivo 'Datos.dat' de la carpeta 'vacia': No such file or directory)\n"
            "b: calculado; RotD50 maxima 0.12289 g en T = 0.200 s\n");
  EXPECT_EQ(leerArchivo(carpeta.ruta() + "/a/salida_rotd.dat"),
            leerArchivo(carpeta.ruta() + "/b/salida_rotd.dat"));
  EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() + "/vacia/salida_rotd.dat"));
}

struct Problema {
  const char* nombre;
  const char* preparar;  // shell commands on the copied pair
  const char* archivos;  // the pair as given on the command line
  int estado;
  const char* dicho;  // a fragment of standard error
};

// What a pair can get wrong: refused with nothing written, or warned of with
// the run otherwise the same.
TEST(Par, LoQueUnParPuedeTenerMal) {
  const Problema casos[] = {
      {"intervalos distintos", "sed -i '0,/^0.005$/s//0.01/' H2.dat", "H1.dat H2.dat", 1,
       "espectro: Error en el par: 'H1.dat' tiene DeltatAg=0.005 s y 'H2.dat' DeltatAg=0.01 s; "
       "las dos componentes deben tener un mismo intervalo entre muestras."},
      {"largos distintos", "head -n 10005 H2.dat > corto.dat", "H1.dat corto.dat", 0,
       "espectro: aviso: 'H1.dat' tiene 12000 muestras y 'corto.dat' 10000: la mas corta se toma "
       "en reposo tras su final"},
      {"el mismo archivo", ":", "H1.dat H1.dat", 0,
       "espectro: aviso: 'H1.dat' y 'H1.dat' son el mismo archivo"},
      {"las mismas muestras", "cp H1.dat copia.dat", "H1.dat copia.dat", 0,
       "'H1.dat' y 'copia.dat' tienen las mismas muestras"},
      {"una vertical", "sed -i 's/^% Componente 90,/% Componente Up,/' H2.dat", "H1.dat H2.dat", 0,
       "espectro: aviso: 'H2.dat' parece una componente vertical ('Up')"},
      {"la vertical de AFAD", "sed -i 's/^% Componente 90,/% Componente U-D,/' H2.dat",
       "H1.dat H2.dat", 0, "espectro: aviso: 'H2.dat' parece una componente vertical ('U-D')"},
      {"la vertical de CWA", "sed -i 's/^% Componente 90,/% Componente U,/' H2.dat",
       "H1.dat H2.dat", 0, "espectro: aviso: 'H2.dat' parece una componente vertical ('U')"},
      {"otra estacion", "sed -i 's/^89146 Willow Creek 90/89147 Willow Creek 90/' H2.dat",
       "H1.dat H2.dat", 0,
       "espectro: aviso: 'H1.dat' ('89146 Willow Creek 360 Feb 13, 2012') y 'H2.dat' ('89147 "
       "Willow Creek 90 Feb 13, 2012') no nombran una misma estacion y fecha"},
      {"otra fecha", "sed -i 's/ Feb 13, 2012$/ Feb 14, 2012/' H2.dat", "H1.dat H2.dat", 0,
       "no nombran una misma estacion y fecha"},
      {"no a 90 grados", "sed -i 's/^% Componente 90,/% Componente N45E,/' H2.dat",
       "H1.dat H2.dat", 0,
       "espectro: aviso: 'H1.dat' es la componente 360 (0 grados) y 'H2.dat' la N45E (45 grados): "
       "no estan a 90 grados"},
      {"una muestra mala", "sed -i '0,/^-0.000009$/s//1e999/' H1.dat", "H1.dat H2.dat", 1,
       "espectro: Error en 'H1.dat': la muestra 2 no es un numero finito."},
      {"una linea sin muestra", "sed -i '7s/.*/nan/' H1.dat", "H1.dat H2.dat", 1,
       "espectro: Error en 'H1.dat': la linea 7 no es una muestra ('nan'): entre las muestras"},
      {"una linea en blanco", "sed -i '7s/.*//' H2.dat", "H1.dat H2.dat", 1,
       "espectro: Error en 'H2.dat': la linea 7 esta en blanco: entre las muestras"},
      {"un dispositivo sin fin", ":", "H1.dat /dev/zero", 1,
       "espectro: Error en '/dev/zero': la linea 1 tiene un byte nulo: no es un archivo de texto"},
      {"un registro en g",
       "grep -v '^% Convertido' H2.dat | awk 'NR > 4 {print $1 / 1000; next} {print}' > g.dat",
       "H1.dat g.dat", 0, "espectro: aviso: 'g.dat': la mayor muestra en valor absoluto es"},
  };
  for (const Problema& c : casos) {
    SCOPED_TRACE(c.nombre);
    Carpeta carpeta;
    copiarPar(carpeta);
    carpeta.escribir("salida_rotd.dat", "de antes\n");
    ASSERT_EQ(carpeta.ejecutarOrden(c.preparar).estado, 0);
    const Ejecucion e = carpeta.ejecutarOrden(kEspectro + " --rotd -q --sin-limites " +
                                              "--periodos=0.1:2:3 " + c.archivos + " 2> errores.txt");
    EXPECT_EQ(e.estado, c.estado);
    EXPECT_NE(e.errores.find(c.dicho), std::string::npos) << e.errores;
    const std::string dat = carpeta.ruta() + "/salida_rotd.dat";
    if (c.estado != 0) {
      EXPECT_FALSE(std::filesystem::exists(dat));
      EXPECT_NE(e.errores.find("se borro el 'salida_rotd.dat' de una corrida anterior"),
                std::string::npos);
    } else {
      EXPECT_NE(leerArchivo(dat).find("RotD100"), std::string::npos);
    }
  }
}

}  // namespace
