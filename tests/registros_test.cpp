// convertir-registro on real records of each network's format: what the
// header states (count, interval, peak) against what comes out, and the
// refusals that matter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "carpeta.h"
#include "formato/texto.h"

namespace {

const std::string kRegistros = REGISTROS_DIR;
const std::string kConvertirRegistro = citado(CONVERTIR_REGISTRO_EXE);

// An accelerogram file as espectro reads it: identification, interval, samples.
struct Acelerograma {
  std::string identificacion, intervalo;
  std::vector<std::string> muestras;
  double pico = 0.0, suma = 0.0;
};

Acelerograma leerAcelerograma(const std::string& texto) {
  Acelerograma a;
  std::istringstream lineas(texto);
  std::string linea;
  int n = 0;
  while (std::getline(lineas, linea)) {
    if (linea.empty() || linea[0] == '%') continue;
    if (n == 0) {
      a.identificacion = linea;
    } else if (n == 1) {
      a.intervalo = linea;
    } else {
      a.muestras.push_back(linea);
      const double v = std::strtod(linea.c_str(), nullptr);
      a.pico = std::max(a.pico, std::fabs(v));
      a.suma += v;
    }
    ++n;
  }
  return a;
}

std::string reemplazarTodo(std::string texto, const std::string& antes, const std::string& despues) {
  for (std::size_t i = texto.find(antes); i != std::string::npos;
       i = texto.find(antes, i + despues.size())) {
    texto.replace(i, antes.size(), despues);
  }
  return texto;
}

// Each format: a real file, the component chosen, and what its header and
// its first and last values say (the values exactly as the file writes
// them, in cm/s^2 already, where the format is decimal).
TEST(ConvertirRegistro, CadaFormatoSegunSuEncabezado) {
  struct Caso {
    const char* archivo;
    const char* componente;  // for -c, or ""
    const char* identificacion;
    const char* intervalo;
    std::size_t muestras;
    double pico;        // cm/s^2, as the header states it
    double resolucion;  // of that peak as printed, cm/s^2
    const char* primera;
    const char* ultima;  // "" where the values are counts with the mean removed
  };
  const Caso casos[] = {
      {"AOM0011801241951.NS", "", "AOM001 NS 2018/01/24", "0.01", 10200, 4.954, 0.001, "", ""},
      {"AICH040010061330.EW2", "", "AICH04 EW2 2000/10/06", "0.005", 28600, 3.896, 0.001, "", ""},
      {"HI.ARS1..HNE.D.20190728.160908.C.ACC.ASC", "", "HI.ARS1 HNE 20190728", "0.005", 19128,
       0.300022, 1e-6, "0", "0.000007"},
      {"us1000hyfh_akbmrp_AKBMR--n.1000hyfh.BNZ.--.acc.V2c", "", "AK-BMR BNZ 2018/11/30", "0.005",
       42000, 6.851512, 1e-6, "0.0003437285", "0.0002412614"},
      {"CE89146.V2", "360", "89146 Willow Creek 360 Feb 13, 2012", "0.005", 12000, 77.280, 0.001,
       "-0.00001", ""},
      {"CE89146.V2", "2", "89146 Willow Creek Up Feb 13, 2012", "0.005", 12000, -1, 0, "", ""},
      // mm/s^2: 41.6 mm/s^2 is 4.16 cm/s^2.
      {"20180212_211557_WPWS_20.V2A", "S16W", "WPWS S16W 2018 February 12", "0.02", 5800, 4.16,
       0.01, "0", ""},
      {"ACAC1709.191", "n00e", "ACAC N00E 2017/09/19", "0.005", 35600, 58.7394, 0.0001, "-0.0214",
       ""},
      // g/10: 0.013 g/10 is 1.2748645 cm/s^2; the peak is stated in g, 0.030 g.
      {"copiapo1002271.v1", "1", "COPIAPO EW 02/27/2010", "0.01", 7000, 29.41995, 0.980665,
       "1.2748645", ""},
      // In g: "Max  =  -.105 g" on the channel's twelfth line; .000023 g first.
      {"CE23837.V1", "360", "23837 Pomona - Orange Grove & Fairplex 360 Aug 28, 2018", "0.005",
       13400, 102.969825, 0.980665, "-0.022555295", "-0.102969825"},
      // The same record in COSMOS V1: real 64 is -.105433 g.
      {"CE23837.V1C", "360", "CE-23837 360 Aug 28, 2018", "0.005", 13400, 103.394452945, 0.000980665,
       "-0.022555295", "-0.102969825"},
      // Reals 30 and 32, 104.4078 and -78.82104, of values printed to 0.01.
      {"0111a.smc", "", "San Francisco, 1295 Shafter, F 360 1989/10/18", "0.005", 6001, 104.4078,
       0.01, "1.5057", "-0.28745"},
      // g/10 at 200 samples/s, 15616 of them in 78.08 s; no peak stated.
      {"5520-1.V1", "L", "Ahar L 2012/08/11", "0.005", 15616, -1, 0, "0.0837739940905",
       "-0.3969928053"},
      {"20170720223109_0921.txt", "N-S", "0921 AYDiN GERMENCIK DEVLET HASTANESI N-S 2017/07/20",
       "0.01", 28683, 13.200332, 1e-6, "0.000909", "-0.001613"},
      // 120 s at 50 Hz; "#AmplitudeMAX. N:    1.256~   -2.273".
      {"1-EAS.dat", "N", "EAS N 2018/02/06", "0.02", 6000, 2.273, 0.001, "0", "0"},
      {"017m30bt.s0a", "",
       "USC# 0061 BIG TUJUNGA STATION, ANGELES NATIONAL FOREST, CA N08W JAN 17, 1994", "0.02",
       1887, 242.3945, 0.001, "-1.133", "2.032"},
      // The Broadband Platform: no station in its one comment line, the
      // interval the difference of its first two times, 0.025 s.
      {"2001-SCE.acc.bbp", "E-W", "E-W", "0.025", 301, -1, 0, "0.0008386", "24.8744"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.archivo) + " " + c.componente);
    Carpeta carpeta;
    const std::string opcion = *c.componente ? std::string("-c ") + c.componente + " " : "";
    const Ejecucion e =
        carpeta.ejecutarOrden(kConvertirRegistro + " " + opcion +
                              citado(kRegistros + "/" + c.archivo) + " 2> errores.txt");
    ASSERT_EQ(e.estado, 0) << e.errores;
    const Acelerograma a = leerAcelerograma(leerArchivo(carpeta.ruta() + "/Aceleracion.dat"));
    EXPECT_EQ(a.identificacion, c.identificacion);
    EXPECT_EQ(a.intervalo, c.intervalo);
    ASSERT_EQ(a.muestras.size(), c.muestras);
    if (*c.primera) {
      EXPECT_EQ(a.muestras.front(), c.primera);
    }
    if (*c.ultima) {
      EXPECT_EQ(a.muestras.back(), c.ultima);
    }
    // The header's own peak, to its printed digits; no warning says otherwise.
    if (c.pico > 0) {
      EXPECT_NEAR(a.pico, c.pico, c.resolucion / 2 + 1e-9 * c.pico);
    }
    EXPECT_EQ(e.errores.find("difiere"), std::string::npos) << e.errores;
  }
}

// Counts carry an offset of thousands: the mean is removed, and said.
TEST(ConvertirRegistro, KnetSinSuMedia) {
  Carpeta carpeta;
  const Ejecucion e = carpeta.ejecutarOrden(
      kConvertirRegistro + " " + citado(kRegistros + "/AOM0011801241951.NS") + " 2> errores.txt");
  ASSERT_EQ(e.estado, 0);
  const Acelerograma a = leerAcelerograma(leerArchivo(carpeta.ruta() + "/Aceleracion.dat"));
  EXPECT_LT(std::fabs(a.suma / static_cast<double>(a.muestras.size())), 1e-9);
  EXPECT_NE(e.errores.find("se resto la media del registro, 13190.2 cuentas"), std::string::npos)
      << e.errores;
  EXPECT_NE(e.errores.find("el registro tiene 10200 muestras; espectro usa solo las primeras 8000, "
                           "y espectro --sin-limites el registro entero."),
            std::string::npos)
      << e.errores;
}

// A weak record a converter wrote is weak, not in g: its units are known.
TEST(ConvertirRegistro, UnRegistroDebilConvertidoNoParaceEnG) {
  Carpeta carpeta;
  carpeta.escribir("Datos.dat", "0.05\n0 0.1 1\n4\n");
  const Ejecucion e = carpeta.ejecutarOrden(
      kConvertirRegistro + " " + citado(kRegistros + "/HI.ARS1..HNE.D.20190728.160908.C.ACC.ASC") +
      " && " + kEspectro + " -q --sin-limites 2> errores.txt");
  EXPECT_EQ(e.estado, 0);
  EXPECT_EQ(e.errores.find("muy poco para un sismo"), std::string::npos) << e.errores;
}

// Several components: listed and nothing written without -c; one folder
// each with -c todas.
TEST(ConvertirRegistro, VariasComponentes) {
  Carpeta carpeta;
  const std::string v2 = citado(kRegistros + "/CE89146.V2");
  Ejecucion e = carpeta.ejecutarOrden(kConvertirRegistro + " " + v2 + " 2> errores.txt");
  EXPECT_EQ(e.estado, 2);
  EXPECT_NE(e.errores.find("(CSMIP V2) tiene 3 componentes: 1 (360), 2 (Up), 3 (90); elija una "
                           "con -c"),
            std::string::npos)
      << e.errores;
  EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() + "/Aceleracion.dat"));
  e = carpeta.ejecutarOrden(kConvertirRegistro + " -c todas " + v2 + " > consola.txt");
  EXPECT_EQ(e.estado, 0);
  EXPECT_EQ(e.consola, "CE89146-360\nCE89146-Up\nCE89146-90\n");
  for (const char* c : {"360", "Up", "90"}) {
    const Acelerograma a =
        leerAcelerograma(leerArchivo(carpeta.ruta() + "/CE89146-" + c + "/Aceleracion.dat"));
    EXPECT_EQ(a.muestras.size(), 12000u) << c;
  }
}

// Some processing centres end each channel of a COSMOS file with "End of
// data for channel N": every channel is read, with the values of the
// format's own end line.
TEST(ConvertirRegistro, CosmosConOtraLineaDeFinDeCanal) {
  Carpeta carpeta;
  const std::string v1c = citado(kRegistros + "/CE23837.V1C");
  const Ejecucion e = carpeta.ejecutarOrden(
      "mkdir a b && sed 's/^End-of-data for Chan  \\([0-9]\\) acceleration.*/End of data for "
      "channel \\1/' " + v1c + " > b/v.V1C && cd a && " + kConvertirRegistro + " -c todas " + v1c +
      " > ../consola.txt 2> ../errores.txt && cd ../b && " + kConvertirRegistro +
      " -c todas v.V1C >> ../consola.txt 2>> ../errores.txt");
  ASSERT_EQ(e.estado, 0) << e.errores;
  EXPECT_EQ(e.consola, "CE23837-360\nCE23837-Up\nCE23837-90\nv-360\nv-Up\nv-90\n");
  for (const char* c : {"360", "Up", "90"}) {
    const Acelerograma a =
        leerAcelerograma(leerArchivo(carpeta.ruta() + "/a/CE23837-" + c + "/Aceleracion.dat"));
    const Acelerograma b = leerAcelerograma(leerArchivo(carpeta.ruta() + "/b/v-" + c + "/Aceleracion.dat"));
    EXPECT_EQ(b.muestras.size(), 13400u) << c;
    EXPECT_EQ(b.muestras, a.muestras) << c;
  }
}

// ESM names its files from the network: two stations of one network get
// folders of their own, named with the station. A folder is made as mkdir
// makes one, with the user's umask.
TEST(ConvertirRegistro, LasCarpetasLlevanLaEstacion) {
  Carpeta carpeta;
  const std::string esm = citado(kRegistros + "/HI.ARS1..HNE.D.20190728.160908.C.ACC.ASC");
  const Ejecucion e = carpeta.ejecutarOrden(
      "mkdir otra && sed 's/^STATION_CODE: ARS1/STATION_CODE: KHU1/' " + esm +
      " > otra/HI.KHU1..HNE.D.20190728.160908.C.ACC.ASC && umask 022 && " + kConvertirRegistro +
      " -c todas " + esm + " > consola.txt 2> errores.txt && " + kConvertirRegistro +
      " -c todas otra/HI.KHU1..HNE.D.20190728.160908.C.ACC.ASC >> consola.txt 2>> errores.txt");
  ASSERT_EQ(e.estado, 0) << e.errores;
  EXPECT_EQ(e.consola, "HI.ARS1-HNE\nHI.KHU1-HNE\n");
  for (const char* nombre : {"HI.ARS1-HNE", "HI.KHU1-HNE"}) {
    const auto permisos = std::filesystem::status(carpeta.ruta() + "/" + nombre).permissions();
    EXPECT_EQ(permisos, std::filesystem::perms(0755)) << nombre;
  }
}

// Every channel of a file of several, each with its own header where the
// format gives one: the names as the header gives them and each channel's
// count. The CSMIP V1 and the COSMOS V1 of one record hold the same values,
// and so do the COSMOS V1's channels as files put one after another, each
// header counting only its own channel, a blank line after each.
TEST(ConvertirRegistro, CadaCanalDeUnArchivo) {
  struct Caso {
    std::string archivo;
    std::vector<std::string> canales;
    std::size_t muestras;
  };
  Carpeta unidos;
  std::string v1c = reemplazarTodo(leerArchivo(kRegistros + "/CE23837.V1C"),
                                   "( 3 Chns of   3 at Sta)", "( 1 Chns of   1 at Sta)");
  for (const char* canal : {"1", "2", "3"}) {
    const std::string fin = std::string("End-of-data for Chan  ") + canal + " acceleration";
    v1c.insert(v1c.find('\n', v1c.find(fin)) + 1, "\n");
  }
  unidos.escribir("CE23837-unidos.V1C", v1c);
  const Caso casos[] = {
      {"CE23837.V1", {"360", "Up", "90"}, 13400},
      {"CE23837.V1C", {"360", "Up", "90"}, 13400},
      {unidos.ruta() + "/CE23837-unidos.V1C", {"360", "Up", "90"}, 13400},
      {"5520-1.V1", {"L", "V", "T"}, 15616},
      {"20170720223109_0921.txt", {"N-S", "E-W", "U-D"}, 28683},
      {"1-EAS.dat", {"U", "N", "E"}, 6000},
  };
  std::map<std::string, std::vector<std::string>> valores;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.archivo);
    Carpeta carpeta;
    const std::string ruta = c.archivo[0] == '/' ? c.archivo : kRegistros + "/" + c.archivo;
    const Ejecucion e = carpeta.ejecutarOrden(kConvertirRegistro + " -c todas " + citado(ruta) +
                                              " > consola.txt 2> errores.txt");
    ASSERT_EQ(e.estado, 0) << e.errores;
    std::istringstream carpetas(e.consola);
    std::size_t k = 0;
    for (std::string nombre; std::getline(carpetas, nombre); ++k) {
      ASSERT_LT(k, c.canales.size());
      const std::string escrito = leerArchivo(carpeta.ruta() + "/" + nombre + "/Aceleracion.dat");
      EXPECT_NE(escrito.find("% Componente " + c.canales[k] + ","), std::string::npos) << nombre;
      const Acelerograma a = leerAcelerograma(escrito);
      EXPECT_EQ(a.muestras.size(), c.muestras) << nombre;
      if (c.archivo.find("CE23837") != std::string::npos) {
        std::vector<std::string>& antes = valores[c.canales[k]];
        if (antes.empty()) {
          antes = a.muestras;
        } else {
          EXPECT_EQ(a.muestras, antes) << nombre;
        }
      }
    }
    EXPECT_EQ(k, c.canales.size());
  }
}

// The networks' unprocessed volumes are named as such on standard error,
// with what --quitar-media offers; their processed volumes are not.
TEST(ConvertirRegistro, LosVolumenesSinCorregirSeNombran) {
  std::string smc = leerArchivo(kRegistros + "/0111a.smc");
  smc.replace(0, 24, "1 UNCORRECTED ACCELEROGRAM");
  std::string v1a = reemplazarTodo(leerArchivo(kRegistros + "/20180212_211557_WPWS_20.V2A"),
                                   "Corrected accelerogram", "Uncorrected accelerogram");
  std::string esm = reemplazarTodo(
      leerArchivo(kRegistros + "/HI.ARS1..HNE.D.20190728.160908.C.ACC.ASC"),
      "DATA_TYPE: ACCELERATION", "DATA_TYPE: Acceleration");
  const struct {
    const char* archivo;
    std::string texto;  // "" for the real file
    const char* componente;
    const char* formato;  // "" where no notice is due
  } casos[] = {
      {"CE23837.V1", "", "360", "CSMIP V1"},
      {"CE23837.V1C", "", "90", "COSMOS V1"},
      {"5520-1.V1", "", "V", "BHRC V1"},
      {"copiapo1002271.v1", "", "1", "RENADIC v1"},
      {"r.smc", smc, "", "USGS SMC"},
      {"r.V1A", v1a, "1", "GeoNet V1A"},
      {"r.asc", esm, "", "ESM/ITACA ASCII"},
      {"0111a.smc", "", "", ""},
      {"CE89146.V2", "", "360", ""},
      {"HI.ARS1..HNE.D.20190728.160908.C.ACC.ASC", "", "", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.archivo);
    Carpeta carpeta;
    std::string ruta = kRegistros + "/" + c.archivo;
    if (!c.texto.empty()) {
      carpeta.escribir(c.archivo, c.texto);
      ruta = c.archivo;
    }
    const std::string opcion = *c.componente ? std::string(" -c ") + c.componente : "";
    const Ejecucion e = carpeta.ejecutarOrden(kConvertirRegistro + opcion + " " + citado(ruta) +
                                              " 2> errores.txt");
    ASSERT_EQ(e.estado, 0) << e.errores;
    const std::string aviso = std::string("es el volumen sin corregir de la red (") + c.formato +
                              "): su espectro lleva la linea base y la deriva que tuviera el "
                              "instrumento; use el volumen corregido si la red lo publica, o al "
                              "menos --quitar-media\n";
    if (*c.formato) {
      EXPECT_NE(e.errores.find(aviso), std::string::npos) << e.errores;
    } else {
      EXPECT_EQ(e.errores.find("sin corregir"), std::string::npos) << e.errores;
    }
  }
}

// A decimal of the file's units, at 10^-9 of them, as the converter
// writes an exact decimal: no trailing zeros, "0" for zero.
std::string textoDeNanos(long long nanos) {
  const bool negativo = nanos < 0;
  const unsigned long long m = negativo ? -static_cast<unsigned long long>(nanos) : nanos;
  std::string t = std::to_string(m / 1000000000ULL);
  std::string fraccion = std::to_string(m % 1000000000ULL);
  fraccion = std::string(9 - fraccion.size(), '0') + fraccion;
  while (!fraccion.empty() && fraccion.back() == '0') fraccion.pop_back();
  if (!fraccion.empty()) t += "." + fraccion;
  return (negativo && m != 0 ? "-" : "") + t;
}

// --quitar-media on a record in gal with six decimals: the mean, summed
// here in integer millionths and kept to the nearest billionth, taken off
// every value exactly; said in a comment line and on standard error. On
// K-NET, whose mean the network prescribes removing, nothing more is taken.
TEST(ConvertirRegistro, QuitarMediaExactaEnDecimal) {
  const std::string afad = kRegistros + "/20170720223109_0921.txt";
  std::istringstream lineas(leerArchivo(afad));
  std::vector<long long> micras;
  for (std::string l; std::getline(lineas, l);) {
    std::istringstream campos(l);
    std::string primero;
    campos >> primero;
    const std::size_t punto = primero.find('.');
    if (punto == std::string::npos || primero.size() - punto != 7) continue;
    std::string digitos = primero;
    digitos.erase(punto, 1);
    micras.push_back(std::stoll(digitos));
  }
  ASSERT_EQ(micras.size(), 28683u);
  long long suma = 0;
  for (long long v : micras) suma += v;
  const long long n = static_cast<long long>(micras.size());
  // Nearest, halves away from zero.
  const long long mediaNanos = (suma * 1000 + (suma < 0 ? -n / 2 : n / 2)) / n;
  Carpeta carpeta;
  Ejecucion e = carpeta.ejecutarOrden(kConvertirRegistro + " --quitar-media -c N-S " +
                                      citado(afad) + " 2> errores.txt");
  ASSERT_EQ(e.estado, 0) << e.errores;
  const std::string escrito = leerArchivo(carpeta.ruta() + "/Aceleracion.dat");
  const std::string media = textoDeNanos(mediaNanos);
  EXPECT_NE(escrito.find("% Media restada por --quitar-media: " + media +
                         " (unidades del archivo), " + media + " cm/s^2\n"),
            std::string::npos)
      << escrito.substr(0, 400);
  EXPECT_NE(e.errores.find("se resto la media del registro, " + media +
                           " en las unidades del archivo (--quitar-media)"),
            std::string::npos)
      << e.errores;
  const Acelerograma a = leerAcelerograma(escrito);
  ASSERT_EQ(a.muestras.size(), micras.size());
  for (std::size_t k : {std::size_t{0}, std::size_t{12345}, micras.size() - 1}) {
    EXPECT_EQ(a.muestras[k], textoDeNanos(micras[k] * 1000 - mediaNanos)) << k;
  }
  e = carpeta.ejecutarOrden(kConvertirRegistro + " -f --quitar-media " +
                            citado(kRegistros + "/AOM0011801241951.NS") + " 2> errores.txt");
  ASSERT_EQ(e.estado, 0) << e.errores;
  EXPECT_NE(e.errores.find("--quitar-media no resta nada mas: la media ya se resta, como "
                           "prescribe la red"),
            std::string::npos)
      << e.errores;
  EXPECT_EQ(leerArchivo(carpeta.ruta() + "/Aceleracion.dat").find("--quitar-media"),
            std::string::npos);
}

TEST(ConvertirRegistro, Rechazos) {
  Carpeta carpeta;
  const std::string esm = leerArchivo(kRegistros + "/HI.ARS1..HNE.D.20190728.160908.C.ACC.ASC");
  carpeta.escribir("cortado.ASC", esm.substr(0, esm.size() / 2));
  std::string v0 = leerArchivo(kRegistros + "/us1000hyfh_akbmrp_AKBMR--n.1000hyfh.BNZ.--.acc.V2c");
  v0.replace(0, 22, "Raw acceleration count");
  carpeta.escribir("cuentas.V0", v0);
  carpeta.escribir("nada.txt", "esto no es un registro\n1\n2\n");
  carpeta.copiar(kRegistros + "/AOM0011801241951.NS", "otro.NS");
  // Cut and inconsistent copies of the other networks' files.
  auto mitad = [&](const char* original, const char* copia, std::size_t partes = 2) {
    const std::string t = leerArchivo(kRegistros + "/" + original);
    carpeta.escribir(copia, t.substr(0, t.size() / partes));
  };
  auto cambiado = [&](const char* original, const char* copia, const std::string& antes,
                      const std::string& despues) {
    carpeta.escribir(copia, reemplazarTodo(leerArchivo(kRegistros + "/" + original), antes,
                                           despues));
  };
  mitad("0111a.smc", "cortado.smc");
  mitad("20170720223109_0921.txt", "cortado.txt");
  mitad("1-EAS.dat", "cortado.dat");
  mitad("017m30bt.s0a", "cortado.s0a", 4);  // the acceleration block is its first third
  mitad("CE23837.V1", "cortado.V1");
  cambiado("0111a.smc", "desigual.smc", "  0.1700000E+39  0.2000000E+03",
           "  0.1700000E+39  0.1700000E+39");
  cambiado("0111a.smc", "velocidad.smc", "2 CORRECTED ACCELEROGRAM", "3 VELOCITY");
  cambiado("5520-1.V1", "duracion.V1", "DURATION =  78.080", "DURATION =  80.000");
  cambiado("1-EAS.dat", "unidades.dat", "#AmplitudeUnit:  gal.", "#AmplitudeUnit:  m/s2.");
  cambiado("017m30bt.s0a", "volumen1.s0a", "CORRECTED ACCELEROGRAM  IIBB127",
           "FILE     0 OF UNCORRECTED ACCELEROGRAM DATA OF VOLUME I");
  cambiado("copiapo1002271.v1", "NEWPORT.RAW", "UNIVERSIDAD DE CHILE - RENADIC",
           "CALIFORNIA DIVISION OF MINES AND GEOLOGY");
  const std::pair<std::string, std::string> casos[] = {
      {"cortado.smc", "y el encabezado declara 6001: el archivo parece cortado"},
      {"-c N-S cortado.txt", "y el encabezado declara 28683: el archivo parece cortado"},
      {"-c E cortado.dat", "y el encabezado declara 6000: el archivo parece cortado"},
      {"cortado.s0a", "y el encabezado declara 1887: el archivo parece cortado"},
      {"-c Up cortado.V1", "la componente Up tiene"},
      {"desigual.smc",
       "no da su frecuencia de muestreo (1.7E38, desconocida): guarda pares de tiempo y valor a "
       "tiempos desiguales"},
      {"velocidad.smc", "el archivo SMC guarda 'VELOCITY', no aceleraciones"},
      {"duracion.V1", "que con ellos de su duracion"},
      {"unidades.dat", "las unidades 'm/s2. DCoffset(corr)' no se convierten (se lee gal)"},
      {"volumen1.s0a", "es un volumen 1 de la USC (datos sin corregir, en pares de tiempo y valor"},
      {"NEWPORT.RAW", "es un volumen 1 del CDMG (datos sin corregir, en pares de tiempo y valor"},
      {"cortado.ASC",
       "la componente HNE tiene 9441 valores y el encabezado declara 19128: el "
       "archivo parece cortado"},
      {"cuentas.V0", "es un archivo COSMOS V0, de cuentas sin factor a unidades fisicas"},
      {"nada.txt",
       "no es un registro de un formato conocido (se leen PEER AT2, K-NET y KiK-net "
       "ASCII"},
      {"-c EW " + citado(kRegistros + "/CE89146.V2"),
       "no tiene la componente 'EW'; tiene 1 "
       "(360), 2 (Up), 3 (90)"},
      {"-f cortado.ASC otro.NS", "'otro.NS' es un registro K-NET/KiK-net ASCII; no se reemplaza"},
  };
  for (const auto& [argumentos, razon] : casos) {
    SCOPED_TRACE(argumentos);
    const Ejecucion e =
        carpeta.ejecutarOrden(kConvertirRegistro + " " + argumentos + " 2> errores.txt");
    EXPECT_EQ(e.estado, 1);
    EXPECT_NE(e.errores.find(razon), std::string::npos) << e.errores;
    EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() + "/Aceleracion.dat"));
    for (const auto& f : std::filesystem::directory_iterator(carpeta.ruta())) {
      EXPECT_NE(f.path().filename().string()[0], '.') << f.path();
    }
  }
}

// The forms of a format that the samples here do not show, made from a
// real file as the format's description and the files write them:
// an old CDMG V2 in capitals with its units as "CM/SEC/SEC." and no
// format, a GeoNet V1A (units and interval on its "Raw readings" line), an
// ESM file with its values as words ("Acceleration"), and the Mexican file
// as CICESE writes it (other punctuation, orientations as
// "/N90E;/N00E;/V;+", a Latin-1 letter in its key). Each gives the samples
// of the file it was made from.
TEST(ConvertirRegistro, OtrasFormasDeUnFormato) {
  struct Forma {
    const char* original;
    const char* componente;
    const char* archivo;
    std::string texto;
    const char* formato;  // as the written file names it
  };
  std::string cdmg = leerArchivo(kRegistros + "/CE89146.V2");
  for (char& ch : cdmg) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  cdmg = reemplazarTodo(cdmg, "IN CM/SEC2. (8F10.6)", "IN CM/SEC/SEC.");
  std::string v1a = leerArchivo(kRegistros + "/20180212_211557_WPWS_20.V2A");
  v1a = reemplazarTodo(v1a, "Corrected accelerogram", "Uncorrected accelerogram");
  v1a = reemplazarTodo(v1a, "Instrument corrected data at 0.020 sec intervals",
                       "Raw readings in units of 1.00 mm/s/s  at intervals of 0.020 s");
  std::string esm = leerArchivo(kRegistros + "/HI.ARS1..HNE.D.20190728.160908.C.ACC.ASC");
  esm = reemplazarTodo(esm, "DATA_TYPE: ACCELERATION", "DATA_TYPE: Acceleration");
  std::string cicese = leerArchivo(kRegistros + "/ACAC1709.191");
  const std::pair<std::string, std::string> cambios[] = {
      {"INTERVALO DE MUESTREO, C1-C6 (s)", "INTERVALO DE MUESTREO C1-C6, (s)"},
      {"ACEL. MAX.(Gal), C1-C6", "ACEL. MAX. (Gal), C1-C6"},
      {": /V/N00E/N90E", ": /V;/N00E;/N90E;+"},
      {"CLAVE DE LA ESTACION                   : ACAC",
       "CLAVE DE LA ESTACION : AC\xc1"
       "C"},
  };
  for (const auto& [antes, despues] : cambios) cicese = reemplazarTodo(cicese, antes, despues);
  const Forma formas[] = {
      {"CE89146.V2", "90", "r.v2", cdmg, "CSMIP (CDMG) V2"},
      {"20180212_211557_WPWS_20.V2A", "S74E", "r.V1A", v1a, "GeoNet V1A"},
      {"HI.ARS1..HNE.D.20190728.160908.C.ACC.ASC", "", "r.asc", esm, "ESM/ITACA ASCII"},
      {"ACAC1709.191", "N90E", "r.cicese", cicese, "archivo estandar de aceleracion 2.0"},
  };
  for (const Forma& f : formas) {
    SCOPED_TRACE(f.archivo);
    Carpeta carpeta;
    carpeta.escribir(f.archivo, f.texto);
    const std::string c = *f.componente ? std::string(" -c ") + f.componente : "";
    const Ejecucion e = carpeta.ejecutarOrden(
        kConvertirRegistro + c + " " + f.archivo + " forma.dat && " + kConvertirRegistro + c +
        " " + citado(kRegistros + "/" + f.original) + " original.dat 2> errores.txt");
    ASSERT_EQ(e.estado, 0) << e.errores;
    const std::string escrito = leerArchivo(carpeta.ruta() + "/forma.dat");
    EXPECT_NE(escrito.find(std::string("del registro ") + f.formato + ": "), std::string::npos)
        << escrito.substr(0, 200);
    const Acelerograma forma = leerAcelerograma(escrito);
    const Acelerograma original = leerAcelerograma(leerArchivo(carpeta.ruta() + "/original.dat"));
    EXPECT_EQ(forma.intervalo, original.intervalo);
    ASSERT_GT(forma.muestras.size(), 1000u);
    EXPECT_EQ(forma.muestras, original.muestras);
    if (f.texto == cicese) {
      EXPECT_EQ(forma.identificacion, "ACAC N90E 2017/09/19");
    }
  }
}

// The network's own response spectra of the same channel (CSMIP V3, three
// significant digits, inches and g) against espectro on the converted record.
TEST(ConvertirRegistro, EspectroComoElDeLaRed) {
  std::istringstream v3(leerArchivo(kRegistros + "/CE89146.V3"));
  std::vector<std::string> lineas;
  for (std::string l; std::getline(v3, l);) lineas.push_back(l);
  auto numeros = [&](std::size_t desde, std::size_t cuantos) {
    std::vector<double> v;
    for (std::size_t i = desde; v.size() < cuantos; ++i) {
      std::istringstream campos(lineas[i]);
      for (double x; campos >> x;) v.push_back(x);
    }
    v.resize(cuantos);
    return v;
  };
  std::size_t fourier = 0, amortiguamiento = 0;
  while (lineas[fourier].rfind("Fourier amplitude spectra", 0) != 0) ++fourier;
  while (lineas[amortiguamiento].rfind("Damping =  .05.", 0) != 0) ++amortiguamiento;
  const std::vector<double> periodos = numeros(fourier - 13, 78);
  const std::vector<double> red = numeros(amortiguamiento + 1, 400);
  Carpeta carpeta;
  std::string lista;
  for (double T : periodos) lista += formato("%g\n", T);
  carpeta.escribir("periodos.txt", lista);
  carpeta.escribir("Datos.dat", "0.05\n0 0.1 1\n4\n");
  const Ejecucion e = carpeta.ejecutarOrden(
      kConvertirRegistro + " -c 360 " + citado(kRegistros + "/CE89146.V2") + " && " + kEspectro +
      " -q --sin-limites --periodos=periodos.txt --csv 2> errores.txt");
  ASSERT_EQ(e.estado, 0) << e.errores;
  std::istringstream csv(leerArchivo(carpeta.ruta() + "/salida.csv"));
  std::string fila;
  std::getline(csv, fila);
  const double pulgada = 0.0254;
  for (std::size_t i = 0; std::getline(csv, fila); ++i) {
    double T, Sd, Sv, Sa, Psv, Psa;
    ASSERT_EQ(std::sscanf(fila.c_str(), "%lf,%lf,%lf,%lf,%lf,%lf", &T, &Sd, &Sv, &Sa, &Psv, &Psa),
              6);
    SCOPED_TRACE("T = " + std::to_string(T));
    EXPECT_EQ(T, periodos[i]);
    // Three printed digits, and the network's own method: 1.5 % on the
    // displacements, 2.5 % on the velocity and acceleration peaks.
    EXPECT_NEAR(Sd, red[i] * pulgada, 0.015 * red[i] * pulgada);
    EXPECT_NEAR(Sv, red[100 + i] * pulgada, 0.025 * red[100 + i] * pulgada);
    EXPECT_NEAR(Sa, red[200 + i], 0.025 * red[200 + i]);
    EXPECT_NEAR(Psv, red[300 + i] * pulgada, 0.015 * red[300 + i] * pulgada);
  }
}

}  // namespace

namespace {

const std::string kCarpetasV2[] = {"CE89146-360", "CE89146-Up", "CE89146-90"};

// Names in the folder that begin with '.', other than the test's own: a
// temporary left behind.
std::vector<std::string> ocultos(const std::string& carpeta) {
  std::vector<std::string> nombres;
  for (const auto& f : std::filesystem::recursive_directory_iterator(carpeta)) {
    const std::string nombre = f.path().filename().string();
    if (nombre[0] == '.' && nombre != ".orden.sh") nombres.push_back(nombre);
  }
  return nombres;
}

struct FalloDeTodas {
  const char* nombre;
  const char* preparar;  // shell commands run in the folder before the conversion
  const char* opciones;
  const char* razon;
};

// Every destination is checked before any is written, and every folder is
// built before any is put in place: a failure at the last component leaves
// none of them, and what stood there as it was.
TEST(ConvertirRegistro, TodasLasComponentesONinguna) {
  const FalloDeTodas casos[] = {
      {"archivo cortado en su tercer canal", "head -c 850000 v2.orig > CE89146.V2", "",
       "la componente 90 tiene"},
      {"la ultima carpeta tiene un texto", "mkdir CE89146-90 && echo notas > CE89146-90/Aceleracion.dat",
       "-f ", "'CE89146-90/Aceleracion.dat' no es un archivo de aceleraciones"},
      {"la ultima carpeta tiene aceleraciones, sin -f",
       "mkdir CE89146-90 && printf 'Sismo\\n0.01\\n1\\n' > CE89146-90/Aceleracion.dat", "",
       "'CE89146-90/Aceleracion.dat' ya existe; use -f para reemplazarlo"},
      {"un archivo con el nombre de una carpeta", "echo notas > CE89146-Up", "-f ",
       "'CE89146-Up' existe y no es una carpeta"},
  };
  for (const FalloDeTodas& c : casos) {
    SCOPED_TRACE(c.nombre);
    Carpeta carpeta;
    carpeta.copiar(kRegistros + "/CE89146.V2", "v2.orig");
    carpeta.copiar(kRegistros + "/CE89146.V2", "CE89146.V2");
    const std::string lista = "ls -R -I '*.txt' ";
    ASSERT_EQ(carpeta.ejecutarOrden(c.preparar + (" && " + lista) + "> antes.txt").estado, 0);
    const Ejecucion e = carpeta.ejecutarOrden(kConvertirRegistro + " -c todas " + c.opciones +
                                              "CE89146.V2 > consola.txt 2> errores.txt; e=$?; " +
                                              lista + "> despues.txt; exit $e");
    EXPECT_EQ(e.estado, 1);
    EXPECT_NE(e.errores.find(c.razon), std::string::npos) << e.errores;
    EXPECT_NE(e.errores.find("no se escribio ninguna componente"), std::string::npos);
    EXPECT_EQ(e.consola, "");
    EXPECT_EQ(leerArchivo(carpeta.ruta() + "/despues.txt"),
              leerArchivo(carpeta.ruta() + "/antes.txt"));
    EXPECT_TRUE(ocultos(carpeta.ruta()).empty());
  }
}

// With -f an accelerogram file of an earlier conversion is replaced, and a
// Datos.dat the user wrote is kept; the new folders get one of their own.
TEST(ConvertirRegistro, TodasReemplazaConMenosF) {
  Carpeta carpeta;
  carpeta.ejecutarOrden("mkdir CE89146-90 && printf 'Sismo\\n0.01\\n1\\n' > "
                        "CE89146-90/Aceleracion.dat && echo mio > CE89146-90/Datos.dat");
  const Ejecucion e = carpeta.ejecutarOrden(kConvertirRegistro + " -f -c todas " +
                                            citado(kRegistros + "/CE89146.V2") +
                                            " > consola.txt 2> errores.txt");
  ASSERT_EQ(e.estado, 0) << e.errores;
  EXPECT_EQ(e.consola, "CE89146-360\nCE89146-Up\nCE89146-90\n");
  for (const std::string& c : kCarpetasV2) {
    const Acelerograma a = leerAcelerograma(leerArchivo(carpeta.ruta() + "/" + c + "/Aceleracion.dat"));
    EXPECT_EQ(a.muestras.size(), 12000u) << c;
  }
  EXPECT_EQ(leerArchivo(carpeta.ruta() + "/CE89146-90/Datos.dat"), "mio\n");
  EXPECT_NE(e.errores.find("se escribio 'CE89146-Up/Datos.dat', que no existia"), std::string::npos);
  EXPECT_EQ(e.errores.find("CE89146-90/Datos.dat"), std::string::npos) << e.errores;
  EXPECT_TRUE(ocultos(carpeta.ruta()).empty());
}

// Two channels of one name each get a folder, named by their number too.
TEST(ConvertirRegistro, DosCanalesDeUnNombre) {
  Carpeta carpeta;
  std::string v2 = leerArchivo(kRegistros + "/CE89146.V2");
  for (std::size_t p; (p = v2.find("Chan  3:  90 Deg")) != std::string::npos;) {
    v2.replace(p, 16, "Chan  3: 360 Deg");
  }
  carpeta.escribir("r.V2", v2);
  const Ejecucion e =
      carpeta.ejecutarOrden(kConvertirRegistro + " -c todas r.V2 > consola.txt 2> errores.txt");
  ASSERT_EQ(e.estado, 0) << e.errores;
  EXPECT_EQ(e.consola, "r-360-1\nr-Up\nr-360-3\n");
  EXPECT_NE(leerArchivo(carpeta.ruta() + "/r-360-3/Aceleracion.dat"), 
            leerArchivo(carpeta.ruta() + "/r-360-1/Aceleracion.dat"));
}

// A signal at any moment: the three folders whole, or none of them, and no
// temporary left behind.
TEST(ConvertirRegistro, TodasInterrumpidaEnCualquierMomento) {
  int completas = 0, ningunas = 0;
  // Spread from the start to well past the end (some 40 ms here, several
  // times that under the sanitizers), denser early on.
  for (int k = 0; k < 25; ++k) {
    const int espera = k * k / 2;
    SCOPED_TRACE(espera);
    Carpeta carpeta;
    carpeta.copiar(kRegistros + "/CE89146.V2", "r.V2");
    const Ejecucion e = carpeta.ejecutarOrden(
        "set -m; " + kConvertirRegistro + " -c todas r.V2 > /dev/null 2>&1 & p=$!; sleep " +
        formato("%.3f", espera / 1000.0) + "; kill -INT $p 2>/dev/null; wait $p");
    int hechas = 0;
    for (const char* c : {"r-360", "r-Up", "r-90"}) {
      const std::string ruta = carpeta.ruta() + "/" + c;
      if (!std::filesystem::exists(ruta)) continue;
      ++hechas;
      EXPECT_EQ(leerAcelerograma(leerArchivo(ruta + "/Aceleracion.dat")).muestras.size(), 12000u);
      EXPECT_TRUE(std::filesystem::exists(ruta + "/Datos.dat"));
    }
    EXPECT_TRUE(hechas == 0 || hechas == 3) << hechas;
    EXPECT_TRUE(e.estado == 0 || e.estado == 128 + 2) << e.estado;
    if (e.estado == 0) {
      EXPECT_EQ(hechas, 3);
    }
    completas += hechas == 3;
    ningunas += hechas == 0;
    EXPECT_TRUE(ocultos(carpeta.ruta()).empty());
  }
  // Both ends were reached: the signal came before and after the conversion.
  EXPECT_GT(completas, 0);
  EXPECT_GT(ningunas, 0);
}

// A byte-order mark before the first line, and a record that comes through
// a pipe, are read as the file itself.
TEST(ConvertirRegistro, MarcaDeOrdenYTuberia) {
  const std::pair<const char*, const char*> casos[] = {
      {"AOM0011801241951.NS", ""},
      {"CE89146.V2", "-c 360 "},
      {"HI.ARS1..HNE.D.20190728.160908.C.ACC.ASC", ""},
      {"20180212_211557_WPWS_20.V2A", "-c S16W "},
      {"copiapo1002271.v1", "-c 1 "},
  };
  for (const auto& [archivo, opcion] : casos) {
    SCOPED_TRACE(archivo);
    Carpeta carpeta;
    carpeta.escribir("r", "\xEF\xBB\xBF" + leerArchivo(kRegistros + "/" + archivo));
    const std::string convertir = kConvertirRegistro + " " + opcion;
    const Ejecucion e = carpeta.ejecutarOrden(
        convertir + citado(kRegistros + "/" + archivo) + " directo.dat && " + convertir +
        "r marca.dat && cat " + citado(kRegistros + "/" + archivo) + " | " + convertir +
        "/dev/stdin tuberia.dat && " + convertir + "- < r 2> errores.txt; " + convertir +
        "/dev/stdin desde-archivo.dat < r 2>> errores.txt");
    ASSERT_EQ(e.estado, 0) << e.errores;
    const Acelerograma directo = leerAcelerograma(leerArchivo(carpeta.ruta() + "/directo.dat"));
    ASSERT_GT(directo.muestras.size(), 1000u);
    for (const char* copia : {"marca.dat", "tuberia.dat", "desde-archivo.dat"}) {
      const Acelerograma a = leerAcelerograma(leerArchivo(carpeta.ruta() + "/" + copia));
      EXPECT_EQ(a.identificacion, directo.identificacion) << copia;
      EXPECT_EQ(a.intervalo, directo.intervalo) << copia;
      EXPECT_EQ(a.muestras, directo.muestras) << copia;
    }
  }
}

TEST(ConvertirRegistro, UnaCarpetaComoRegistro) {
  Carpeta carpeta;
  const Ejecucion e = carpeta.ejecutarOrden("mkdir sub && " + kConvertirRegistro +
                                            " sub 2> errores.txt");
  EXPECT_EQ(e.estado, 1);
  EXPECT_EQ(e.errores,
            "convertir-registro: 'sub' es una carpeta; de el archivo del registro que hay en ella\n");
}

}  // namespace
