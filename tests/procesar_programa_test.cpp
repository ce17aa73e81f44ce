// procesar-registro on a real uncorrected volume: the folder it writes is
// the network's corrected record and runs as any folder; the tables; the
// refusals, each writing nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "carpeta.h"
#include "registro_texto.h"

namespace {

const std::string kProcesar = citado(PROCESAR_EXE);
const std::string kRegistros = std::string(REGISTROS_DIR) + "/";

// Channel 1 (360) of Willow Creek's CSMIP V1 in folder wc/ of `c`, with the
// Datos.dat the converter writes; and its V2 as v2.dat.
void willowCreek(const Carpeta& c) {
  const std::string convertir = citado(CONVERTIR_REGISTRO_EXE);
  std::filesystem::create_directory(c.ruta() + "/wc");
  ASSERT_EQ(c.ejecutarOrden(convertir + " -c 1 '" + kRegistros +
                            "CE89146.V1' wc/Aceleracion.dat 2> /dev/null")
                .estado,
            0);
  ASSERT_EQ(c.ejecutarOrden(convertir + " -c 1 '" + kRegistros + "CE89146.V2' v2.dat 2> /dev/null")
                .estado,
            0);
}

// The corners of the network's corrected volume; the instrument the
// converter kept from the uncorrected one's header.
const std::string kComoCSMIP = "--esquinas=0.3:40 ";

Ejecucion procesar(const Carpeta& c, const std::string& argumentos) {
  return c.ejecutarOrden(kProcesar + " " + argumentos + " > consola.txt 2> errores.txt");
}

TEST(ProcesarRegistro, DaElVolumenCorregidoDeLaRedEnUnaCarpetaComoCualquiera) {
  Carpeta c;
  willowCreek(c);
  const Ejecucion e = procesar(c, kComoCSMIP + "-o proc wc");
  ASSERT_EQ(e.estado, 0) << e.errores;
  EXPECT_EQ(e.errores, "");
  EXPECT_EQ(e.consola,
            "wc, Aceleracion.dat: 0.3 a 40 Hz (dadas), PGA 0.0788 g, PGV 0.0315 m/s, PGD 0.0017 "
            "m\n");
  // Its Datos.dat, as it was; its record the network's once the 20 s pad
  // (4,000 samples at 0.005 s) is set aside.
  EXPECT_EQ(leerArchivo(c.ruta() + "/proc/wc/Datos.dat"), leerArchivo(c.ruta() + "/wc/Datos.dat"));
  const std::vector<double> a = valoresDe(leerArchivo(c.ruta() + "/proc/wc/Aceleracion.dat"));
  const std::vector<double> v2 = valoresDe(leerArchivo(c.ruta() + "/v2.dat"));
  ASSERT_EQ(a.size(), 21504u);  // 13,200 + 8,000 = 21,200; 21,504 = 2^10 3 7 transforms fast
  EXPECT_GT(correlacionDePearson(std::vector<double>(a.begin() + 4000, a.begin() + 16000), v2),
            0.99998);
  const std::vector<std::vector<std::string>> filas =
      filasCsv(leerArchivo(c.ruta() + "/proc/procesamiento.csv"));
  ASSERT_EQ(filas.size(), 2u);
  const std::vector<std::string> cabecera = {
      "carpeta",     "componente",  "dt",    "n",        "n_procesado", "relleno",
      "f_paso_alto", "f_paso_bajo", "orden", "esquinas", "instrumento", "snr_minimo",
      "pga",         "pgv",         "pgd",   "v_final",  "d_final",     "banderas"};
  EXPECT_EQ(filas[0], cabecera);
  const std::vector<std::string>& f = filas[1];
  ASSERT_EQ(f.size(), cabecera.size());
  EXPECT_EQ(f[0], "wc");
  EXPECT_EQ(f[1], "Aceleracion.dat");
  EXPECT_EQ(f[3], "13200");
  EXPECT_EQ(f[4], "21504");
  EXPECT_EQ(std::stod(f[5]), 20.0);
  EXPECT_EQ(std::stod(f[6]), 0.3);
  EXPECT_EQ(f[7], "40");
  EXPECT_EQ(f[8], "4");
  EXPECT_EQ(f[9], "dadas");
  // The instrument and the 25 s of pre-event of the V1's header, through
  // the converter's comments: the noise window gives the least SNR.
  EXPECT_EQ(f[10], "0.0108814:0.67");
  EXPECT_GE(std::stod(f[11]), 3.0);
  // The network's own PGA, 77.280 cm/s2, in g, to its rounding.
  EXPECT_NEAR(std::stod(f[12]), 0.07880, 2e-5);
  EXPECT_LT(std::fabs(std::stod(f[15])), 1e-6);
  EXPECT_LT(std::fabs(std::stod(f[16])), 1e-6);
  EXPECT_EQ(f[17], "");
  // espectro reads it as any folder.
  EXPECT_EQ(c.ejecutarOrden(kEspectro + " -q --sin-limites proc/wc 2> /dev/null").estado, 0);
  // A second run replaces the first, which it recognises as its own.
  EXPECT_EQ(procesar(c, "-q " + kComoCSMIP + "--recortar --instrumento=no -o proc wc").estado, 0);
  const std::vector<std::vector<std::string>> otra =
      filasCsv(leerArchivo(c.ruta() + "/proc/procesamiento.csv"));
  EXPECT_EQ(otra[1][4], "13200");
  EXPECT_EQ(otra[1][10], "");
  EXPECT_EQ(otra[1][17], "recortado");
  EXPECT_EQ(valoresDe(leerArchivo(c.ruta() + "/proc/wc/Aceleracion.dat")).size(), 13200u);
}

// Willow Creek's 24 s before the motion (the V1 states 25 s of pre-event,
// and the motion starts at 24.05 s) as the noise window.
TEST(ProcesarRegistro, LasEsquinasDeLaSenalYRuido) {
  Carpeta c;
  willowCreek(c);
  ASSERT_EQ(procesar(c, "-q --ruido=24 -o proc wc").estado, 0);
  std::vector<std::vector<std::string>> f =
      filasCsv(leerArchivo(c.ruta() + "/proc/procesamiento.csv"));
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[1][9], "snr");
  EXPECT_GE(std::stod(f[1][11]), 3.0);
  // Where this small event's motion stands above its noise: from a tenth
  // of a hertz or so (the network cut at 0.3) to above 40 Hz.
  EXPECT_GT(std::stod(f[1][6]), 0.05);
  EXPECT_LT(std::stod(f[1][6]), 0.3);
  EXPECT_GT(std::stod(f[1][7]), 30.0);
  const std::vector<std::vector<std::string>> snr =
      filasCsv(leerArchivo(c.ruta() + "/proc/wc/snr.csv"));
  ASSERT_GT(snr.size(), 1000u);
  EXPECT_EQ(snr[0], (std::vector<std::string>{"frecuencia", "ruido", "senal", "snr"}));
  // Corners given beyond the band where the noise is as large as the
  // motion: the record is written, flagged.
  const Ejecucion e = procesar(c, "-q --ruido=24 --esquinas=0.05:90 -o proc wc");
  EXPECT_EQ(e.estado, 0);
  EXPECT_NE(e.errores.find("'wc', Aceleracion.dat: snr_bajo"), std::string::npos) << e.errores;
  f = filasCsv(leerArchivo(c.ruta() + "/proc/procesamiento.csv"));
  EXPECT_EQ(f[1][9], "dadas");
  EXPECT_LT(std::stod(f[1][11]), 3.0);
  EXPECT_EQ(f[1][17], "snr_bajo");
}

// A pair gets one set of corners, the larger high-pass and the smaller
// low-pass of those its components would get alone.
TEST(ProcesarRegistro, UnParTieneUnasEsquinas) {
  Carpeta c;
  const std::string convertir = citado(CONVERTIR_REGISTRO_EXE) + " -c ";
  ASSERT_EQ(c.ejecutarOrden("{ mkdir par uno tres && " + convertir + "1 '" + kRegistros +
                            "CE89146.V1' par/H1.dat && " + convertir + "3 '" + kRegistros +
                            "CE89146.V1' par/H2.dat && cp par/H1.dat uno/Aceleracion.dat && cp "
                            "par/H2.dat tres/Aceleracion.dat; } 2> /dev/null")
                .estado,
            0);
  ASSERT_EQ(procesar(c, "-q --ruido=24 -o proc par uno tres").estado, 0);
  const std::vector<std::vector<std::string>> f =
      filasCsv(leerArchivo(c.ruta() + "/proc/procesamiento.csv"));
  ASSERT_EQ(f.size(), 5u);
  const double alto = std::max(std::stod(f[3][6]), std::stod(f[4][6]));
  const double bajo = std::min(std::stod(f[3][7]), std::stod(f[4][7]));
  // Alone, the two differ (in their low-pass): the pair's is a choice.
  EXPECT_NE(std::stod(f[3][7]), std::stod(f[4][7]));
  for (int k : {1, 2}) {
    EXPECT_EQ(std::stod(f[k][6]), alto);
    EXPECT_EQ(std::stod(f[k][7]), bajo);
  }
  EXPECT_TRUE(std::filesystem::exists(c.ruta() + "/proc/par/snr_H1.csv"));
  EXPECT_TRUE(std::filesystem::exists(c.ruta() + "/proc/par/snr_H2.csv"));
  EXPECT_TRUE(std::filesystem::exists(c.ruta() + "/proc/par/H2.dat"));
}

// What the converter keeps of a channel's header for the processing, each
// channel its own, as each format states it (a frequency is kept as its
// period).
TEST(ProcesarRegistro, ElConvertidorGuardaElInstrumentoElPreeventoYLaMagnitud) {
  struct Caso {
    const char* archivo;
    const char* componente;
    const char* lineas;
  };
  for (const Caso& k : {
           Caso{"CE89146.V1", "2",  // reals 1, 2 and 21
                "% Instrumento: periodo 0.0102354 s, amortiguamiento 0.67\n% Preevento: 25 s\n"},
           Caso{"CE23837.V1C", "1",  // reals 40 (90.3 Hz), 41 and 24
                "% Instrumento: periodo 0.0110741971 s, amortiguamiento 0.67\n% Preevento: 30 "
                "s\n"},
           Caso{"us1000hyfh_akbmrp_AKBMR--n.1000hyfh.BNZ.--.acc.V2c", "1",  // and 13, Mw
                "% Instrumento: periodo 0.00446476705 s, amortiguamiento 0.697089\n% Preevento: "
                "30 s\n% Magnitud: 7 Mw\n"},
           Caso{"0111a.smc", "1",  // reals 22 (25.64103 Hz), 23 and 6
                "% Instrumento: periodo 0.0389999934 s, amortiguamiento 0.6\n% Magnitud: 7.1 "
                "Mw\n"},
           Caso{"5520-1.V1", "1",  // reals 1 and 2; "Mw6.1" on line 9
                "% Instrumento: periodo 0.0188324 s, amortiguamiento 0.64\n% Magnitud: 6.1 Mw\n"},
           Caso{"HI.ARS1..HNE.D.20190728.160908.C.ACC.ASC", "1", "% Magnitud: 4.6 ML\n"},
           Caso{"ACAC1709.191", "2", "% Magnitud: 7.1 M\n"},  // its sensors: "/ / /"
           Caso{"copiapo1002271.v1", "1", "% Instrumento: periodo 0.039 s, amortiguamiento 0.7\n"},
           Caso{"20180212_211557_WPWS_20.V2A", "1",  // 200 Hz, and real 15
                "% Instrumento: periodo 0.005 s, amortiguamiento 0.7\n% Magnitud: 4.17 M\n"},
           Caso{"AOM0011801241951.EW", "1", "% Magnitud: 6.2 Mj\n"},
       }) {
    SCOPED_TRACE(k.archivo);
    Carpeta c;
    ASSERT_EQ(c.ejecutarOrden(citado(CONVERTIR_REGISTRO_EXE) + " -c " + k.componente + " '" +
                              kRegistros + k.archivo + "' r.dat 2> /dev/null")
                  .estado,
              0);
    const std::string texto = leerArchivo(c.ruta() + "/r.dat");
    EXPECT_NE(texto.find(std::string("\n") + k.lineas), std::string::npos) << texto.substr(0, 500);
  }
  // A Mexican file whose sensors are stated, one a channel in the order of
  // ORIENTACION (V, N00E, N90E): the second channel's own.
  Carpeta c;
  ASSERT_EQ(
      c.ejecutarOrden("sed -e 's|^\\(FREC. NAT. DE SENSORES, C1-C6, (Hz) *: \\)/ / /|\\1/200/198/"
                      "201|' -e 's|^\\(AMORTIGUAMIENTO DE SENSORES, C1-C6 *: \\)/ / /|\\1/0.7/"
                      "0.65/0.7|' " +
                      citado(kRegistros + "ACAC1709.191") + " > m.191 && " +
                      citado(CONVERTIR_REGISTRO_EXE) + " -c 2 m.191 r.dat 2> /dev/null")
          .estado,
      0);
  EXPECT_NE(leerArchivo(c.ruta() + "/r.dat")
                .find("\n% Instrumento: periodo 0.00505050505 s, amortiguamiento 0.65\n"),
            std::string::npos)
      << leerArchivo(c.ruta() + "/r.dat").substr(0, 600);
}

// The record without the comments of its header: no instrument, no
// pre-event, no magnitude known.
const std::string kSinEncabezado =
    "grep -v '^%' wc/Aceleracion.dat > sin.dat && mv sin.dat wc/Aceleracion.dat";

TEST(ProcesarRegistro, LoQueRehusaNoEscribeNada) {
  struct Caso {
    const char* que;
    std::string preparar, argumentos;
    int estado;
    const char* mensaje;
  };
  const std::vector<Caso> casos = {
      {"esquinas al reves", "", "--esquinas=40:0.3 -o proc wc", 2, "0 < F1 < F2"},
      {"orden fuera", "", "--esquinas=0.3:40 --orden=9 -o proc wc", 2, "de 1 a 8"},
      {"instrumento sin periodo", "", "--esquinas=0.3:40 --instrumento=0:0.6 -o proc wc", 2,
       "--instrumento=0:0.6"},
      {"ahusado fuera", "", "--esquinas=0.3:40 --ahusado=0.6 -o proc wc", 2, "0 a 0.5"},
      {"sin destino", "", "--esquinas=0.3:40 wc", 2, "falta -o"},
      {"magnitud sin valor", "", "--esquinas=magnitud -o proc wc", 2, "falta --magnitud"},
      {"sin esquinas", kSinEncabezado, "-o proc wc", 1, "de donde tomar las esquinas"},
      {"snr sin ruido", kSinEncabezado, "--esquinas=snr -o proc wc", 1,
       "no se sabe cuantos segundos"},
      {"ruido nulo", "", "--ruido=0 -o proc wc", 2, "--ruido=0"},
      {"banda snr al reves", "", "--ruido=24 --banda-snr=5:0.2 -o proc wc", 2, "0 < FA < FB"},
      {"ruido mas largo que el registro", "", "--ruido=70 -o proc wc", 1,
       "no tiene senal despues de los 70 s de ruido"},
      {"una banda de snr bajo 3", "", "--ruido=24 --banda-snr=0.01:5 -o proc wc", 1,
       "la senal/ruido baja a"},
      {"esquina sobre Nyquist", "", "--esquinas=0.3:100 -o proc wc", 1, "Nyquist, 100 Hz"},
      {"destino ajeno", "mkdir proc && echo mio > proc/nota.txt", "--esquinas=0.3:40 -o proc wc", 1,
       "use -f"},
      {"un enlace sobre la entrada",
       "mkdir -p proc/wc && touch proc/procesamiento.csv && ln -s ../../wc/Aceleracion.dat "
       "proc/wc/Aceleracion.dat",
       "--esquinas=0.3:40 -o proc wc", 1, "Aceleracion.dat"},
      {"dos carpetas de un nombre", "mkdir -p otra/wc && cp wc/* otra/wc/",
       "--esquinas=0.3:40 -o proc wc otra/wc", 1, "misma carpeta"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.que);
    Carpeta c;
    willowCreek(c);
    if (!k.preparar.empty()) {
      ASSERT_EQ(c.ejecutarOrden(k.preparar).estado, 0);
    }
    const std::string antes = leerArchivo(c.ruta() + "/wc/Aceleracion.dat");
    const Ejecucion e = procesar(c, k.argumentos);
    EXPECT_EQ(e.estado, k.estado);
    EXPECT_NE(e.errores.find(k.mensaje), std::string::npos) << e.errores;
    EXPECT_EQ(leerArchivo(c.ruta() + "/wc/Aceleracion.dat"), antes);
    EXPECT_FALSE(std::filesystem::exists(c.ruta() + "/proc/procesamiento.dat"));
    EXPECT_FALSE(std::filesystem::is_regular_file(c.ruta() + "/proc/wc/Datos.dat"));
  }
}

// A disk that fills (a file size limit), a read that fails: the run says so,
// ends in 1, and leaves nothing, not even the folders it made.
TEST(ProcesarRegistro, UnaEscrituraOUnaLecturaQueFallaNoDejaNada) {
  struct Caso {
    const char* que;
    std::string antes, mensaje;
  };
  for (const Caso& k :
       {Caso{"disco lleno", "ulimit -f 200; ", "fallo la escritura de los resultados"},
        Caso{"lectura que falla",
             "strace -f -o /dev/null -P wc/Aceleracion.dat -e trace=read -e "
             "inject=read:error=EIO:when=2 ",
             "Input/output error"}}) {
    SCOPED_TRACE(k.que);
    Carpeta c;
    willowCreek(c);
    const Ejecucion e = c.ejecutarOrden(k.antes + kProcesar + " -q " + kComoCSMIP +
                                        "-o proc wc > consola.txt 2> errores.txt");
    EXPECT_EQ(e.estado, 1);
    EXPECT_NE(e.errores.find(k.mensaje), std::string::npos) << e.errores;
    EXPECT_FALSE(std::filesystem::exists(c.ruta() + "/proc")) << e.errores;
  }
}

// convertir-registro --procesar: the network's file to a processed folder in
// one step, the same record as converting it and processing the folder,
// and no temporary left beside it.
TEST(ProcesarRegistro, ConvertirYProcesarEnUnPaso) {
  Carpeta c;
  willowCreek(c);
  const std::string convertir = citado(CONVERTIR_REGISTRO_EXE);
  const std::string v1 = citado(kRegistros + "CE89146.V1");
  ASSERT_EQ(procesar(c, "-q -o proc wc").estado, 0);
  const Ejecucion e =
      c.ejecutarOrden(convertir + " --procesar -c 1 " + v1 + " wc1 > consola.txt 2> errores.txt");
  ASSERT_EQ(e.estado, 0) << e.errores;
  EXPECT_EQ(e.errores.find("volumen sin corregir"), std::string::npos) << e.errores;
  EXPECT_NE(e.consola.find(": 0.097561 a 41.7561 Hz (snr), PGA 0.0789 g"), std::string::npos)
      << e.consola;
  const std::vector<double> uno = valoresDe(leerArchivo(c.ruta() + "/wc1/Aceleracion.dat"));
  const std::vector<double> otro = valoresDe(leerArchivo(c.ruta() + "/proc/wc/Aceleracion.dat"));
  ASSERT_EQ(uno.size(), otro.size());
  EXPECT_TRUE(uno == otro);
  for (const char* archivo : {"Datos.dat", "procesamiento.csv", "procesamiento.dat", "snr.csv"})
    EXPECT_TRUE(std::filesystem::exists(c.ruta() + "/wc1/" + archivo)) << archivo;
  struct Caso {
    const char* que;
    std::string argumentos;
    int estado;
    const char* mensaje;
  };
  ASSERT_EQ(c.ejecutarOrden("cp " + v1 +
                            " red.V1 && mkdir e && ln -s ../red.V1 e/Aceleracion.dat && "
                            "touch e/procesamiento.csv")
                .estado,
            0);
  for (const Caso& k :
       {Caso{"sin carpeta", "--procesar -c 1 " + v1, 2, "falta la CARPETA"},
        Caso{"todas", "--procesar -c todas " + v1 + " t", 2, "una componente a la vez"},
        Caso{"carpeta ajena", "--procesar -c 1 " + v1 + " wc", 1, "use -f"},
        // Its record a link to the network's file it is converted from.
        Caso{"enlace a la entrada", "--procesar -c 1 red.V1 e", 1,
             "es el mismo archivo que 'red.V1'"}}) {
    SCOPED_TRACE(k.que);
    const Ejecucion r = c.ejecutarOrden(convertir + " " + k.argumentos + " 2> errores.txt");
    EXPECT_EQ(r.estado, k.estado);
    EXPECT_NE(r.errores.find(k.mensaje), std::string::npos) << r.errores;
  }
  EXPECT_FALSE(std::filesystem::exists(c.ruta() + "/t"));
  EXPECT_EQ(leerArchivo(c.ruta() + "/red.V1"), leerArchivo(kRegistros + "CE89146.V1"));
  for (const auto& entrada : std::filesystem::directory_iterator(c.ruta()))
    EXPECT_NE(entrada.path().filename().string().rfind(".convertir-", 0), 0u) << entrada.path();
}

// Of two folders, the one that cannot be processed is named and left out;
// the other is written, and the run ends in 1.
TEST(ProcesarRegistro, UnaCarpetaQueFallaNoDetieneLasOtras) {
  Carpeta c;
  willowCreek(c);
  std::filesystem::create_directory(c.ruta() + "/vacia");
  const Ejecucion e = procesar(c, "-q " + kComoCSMIP + "-o proc vacia wc");
  EXPECT_EQ(e.estado, 1);
  EXPECT_NE(e.errores.find("'vacia': no tiene 'Aceleracion.dat'"), std::string::npos) << e.errores;
  EXPECT_FALSE(std::filesystem::exists(c.ruta() + "/proc/vacia"));
  EXPECT_EQ(filasCsv(leerArchivo(c.ruta() + "/proc/procesamiento.csv")).size(), 2u);
  // A later run that processes nothing keeps those tables, and names them.
  const Ejecucion otra = procesar(c, "-q " + kComoCSMIP + "-o proc vacia");
  EXPECT_EQ(otra.estado, 1);
  EXPECT_NE(otra.errores.find("'proc/procesamiento.csv' es de una corrida anterior"),
            std::string::npos)
      << otra.errores;
}

}  // namespace
