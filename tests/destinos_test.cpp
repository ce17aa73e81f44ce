// No program writes over a file it should not: a converter replaces only an
// accelerogram file, and only with -f; no program writes over one of its
// own inputs, through any link or path. Each case checks that a refused
// destination is left byte for byte as it was, with no temporary beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "carpeta.h"

namespace {

namespace fs = std::filesystem;

const std::string kRegistros = REGISTROS_DIR;
const std::string kConvertirRegistro = citado(CONVERTIR_REGISTRO_EXE);

const std::string kAT2 =
    "PEER NGA STRONG MOTION DATABASE RECORD\n"
    "SISMO DE PRUEBA 1/2/03, ESTACION X, 090\n"
    "ACCELERATION TIME SERIES IN UNITS OF G\n"
    "NPTS=    4, DT=   .0200 SEC\n"
    "  .2312E-02 -.2462E-01  .2593E-02  .1000E+00\n";

// Names in the folder that begin with '.', other than the test's own.
std::vector<std::string> temporales(const std::string& carpeta) {
  std::vector<std::string> nombres;
  for (const auto& f : fs::recursive_directory_iterator(carpeta)) {
    const std::string nombre = f.path().filename().string();
    if (nombre[0] == '.' && nombre != ".orden.sh") nombres.push_back(f.path().string());
  }
  return nombres;
}

// Every record file of the repository, of the formats read and of others
// (CSMIP's own spectra, V3), as a destination: refused with and without -f.
TEST(Destinos, NingunRegistroSeReemplaza) {
  for (const char* programa : {CONVERTIR_EXE, CONVERTIR_REGISTRO_EXE}) {
    for (const auto& f : fs::directory_iterator(kRegistros)) {
      if (f.path().extension() == ".md") continue;
      for (const char* opcion : {"", "-f "}) {
        SCOPED_TRACE(std::string(programa) + " " + opcion + f.path().filename().string());
        Carpeta carpeta;
        carpeta.escribir("r.AT2", kAT2);
        carpeta.copiar(f.path().string(), "destino");
        const Ejecucion e = carpeta.ejecutarOrden(citado(programa) + " " + opcion +
                                                  "r.AT2 destino 2> errores.txt");
        EXPECT_EQ(e.estado, 1);
        EXPECT_NE(e.errores.find("'destino' "), std::string::npos) << e.errores;
        EXPECT_NE(e.errores.find("; no se reemplaza, ni con -f"), std::string::npos) << e.errores;
        EXPECT_EQ(leerArchivo(carpeta.ruta() + "/destino"), leerArchivo(f.path().string()));
        EXPECT_FALSE(fs::exists(carpeta.ruta() + "/Datos.dat"));
        EXPECT_TRUE(temporales(carpeta.ruta()).empty());
      }
    }
  }
}

struct Caso {
  const char* nombre;
  const char* preparar;  // shell commands that make the destination
  const char* destino;
  bool conF;
  int estado;
  const char* razon;       // a fragment of the refusal, or "" when it is written
  const char* intacto;     // the file that must stay as it was, or ""
};

// The destination forms: what exists there, links and other names of the
// record itself, a folder.
TEST(Destinos, LasFormasDeUnDestino) {
  const Caso casos[] = {
      {"aceleraciones sin -f", "printf '%% mio\\nSismo\\n0.01\\n1\\n\\n2\\n' > a.dat", "a.dat", false,
       1, "'a.dat' ya existe; use -f para reemplazarlo", "a.dat"},
      {"aceleraciones con -f", "printf '%% mio\\nSismo\\n0.01\\n1\\n\\n2\\n' > a.dat", "a.dat", true,
       0, "", ""},
      {"vacio sin -f", ": > a.dat", "a.dat", false, 1, "ya existe; use -f", "a.dat"},
      {"vacio con -f", ": > a.dat", "a.dat", true, 0, "", ""},
      {"texto con -f", "printf 'notas\\n0.01\\n1 2\\n' > notas.txt", "notas.txt", true, 1,
       "'notas.txt' no es un archivo de aceleraciones (su linea 3, '1 2', no es una muestra, un "
       "numero); no se reemplaza, ni con -f",
       "notas.txt"},
      {"sin intervalo con -f", "printf 'Sismo\\nmas texto\\n' > a.dat", "a.dat", true, 1,
       "su linea 2, 'mas texto', no es un intervalo entre muestras", "a.dat"},
      {"enlace al registro", "ln -s r.AT2 enlace", "enlace", true, 1,
       "'enlace' es el mismo archivo que el registro 'r.AT2'", "r.AT2"},
      {"enlace duro al registro", "ln r.AT2 duro", "duro", true, 1,
       "'duro' es el mismo archivo que el registro 'r.AT2'", "r.AT2"},
      {"otro camino al registro", "mkdir sub", "sub/../r.AT2", true, 1,
       "'sub/../r.AT2' es el mismo archivo que el registro 'r.AT2'", "r.AT2"},
      {"enlace a otro registro", "cp '" REGISTROS_DIR "/CE89146.V2' v2 && ln -s v2 enlace", "enlace",
       true, 1, "'enlace' es un registro CSMIP V2; no se reemplaza, ni con -f", "v2"},
      {"COSMOS V0", "sed '1s/^.\\{22\\}/Raw acceleration count/' '" REGISTROS_DIR
       "/us1000hyfh_akbmrp_AKBMR--n.1000hyfh.BNZ.--.acc.V2c' > v0", "v0", true, 1,
       "'v0' es un registro COSMOS V0; no se reemplaza", "v0"},
      {"carpeta", "mkdir sub", "sub", false, 0, "", ""},
  };
  for (const char* programa : {CONVERTIR_EXE, CONVERTIR_REGISTRO_EXE}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(programa) + ": " + c.nombre);
      Carpeta carpeta;
      carpeta.escribir("r.AT2", kAT2);
      ASSERT_EQ(carpeta.ejecutarOrden(c.preparar).estado, 0);
      const std::string intacto = *c.intacto ? leerArchivo(carpeta.ruta() + "/" + c.intacto) : "";
      const Ejecucion e = carpeta.ejecutarOrden(citado(programa) + (c.conF ? " -f" : "") +
                                                " r.AT2 " + c.destino + " 2> errores.txt");
      EXPECT_EQ(e.estado, c.estado) << e.errores;
      EXPECT_TRUE(temporales(carpeta.ruta()).empty());
      EXPECT_EQ(leerArchivo(carpeta.ruta() + "/r.AT2"), kAT2);
      if (*c.razon) {
        EXPECT_NE(e.errores.find(c.razon), std::string::npos) << e.errores;
        EXPECT_EQ(leerArchivo(carpeta.ruta() + "/" + c.intacto), intacto);
        continue;
      }
      const std::string escrito = fs::is_directory(carpeta.ruta() + "/" + c.destino)
                                      ? std::string(c.destino) + "/Aceleracion.dat"
                                      : c.destino;
      EXPECT_NE(leerArchivo(carpeta.ruta() + "/" + escrito).find("\n98.0665\n"),
                std::string::npos);
    }
  }
}

struct Enlace {
  const char* nombre;
  const char* preparar;  // makes salida.dat or salida.csv another name of an input
  const char* opciones;
  const char* razon;
};

// espectro: a results file that is another name of an input would empty it
// before it is read. Refused, and every file left as it was.
TEST(Destinos, EspectroNoEscribeSobreSusEntradas) {
  const Enlace casos[] = {
      {"salida.dat enlace al registro", "ln -s Aceleracion.dat salida.dat", "",
       "'salida.dat' es el mismo archivo que 'Aceleracion.dat'"},
      {"salida.dat enlace duro a los datos", "ln Datos.dat salida.dat", "",
       "'salida.dat' es el mismo archivo que 'Datos.dat'"},
      {"salida.dat enlace a la lista", "ln -s lista.txt salida.dat", "--periodos=lista.txt",
       "'salida.dat' es el mismo archivo que 'lista.txt'"},
      {"salida.csv enlace al registro", "ln -s ../r/Aceleracion.dat salida.csv", "--csv",
       "'salida.csv' es el mismo archivo que 'Aceleracion.dat'"},
      {"salida.csv enlace a salida.dat", "echo antes > salida.dat && ln -s salida.dat salida.csv",
       "--csv", "'salida.csv' es el mismo archivo que 'salida.dat'"},
      {"salida.csv enlace a un salida.dat que no hay", "ln -s salida.dat salida.csv", "--csv",
       "'salida.csv' es el mismo archivo que 'salida.dat'"},
      {"salida_rotd.csv enlace a un salida_rotd.dat que no hay",
       "ln -s salida_rotd.dat salida_rotd.csv", "--csv --rotd Aceleracion.dat Aceleracion.dat",
       "'salida_rotd.csv' es el mismo archivo que 'salida_rotd.dat'"},
  };
  const std::string caso = std::string(CASOS_DIR) + "/elcentro";
  for (const Enlace& c : casos) {
    SCOPED_TRACE(c.nombre);
    Carpeta carpeta;
    const std::string r = carpeta.ruta() + "/r";
    ASSERT_EQ(carpeta.ejecutarOrden("mkdir r").estado, 0);
    for (const char* nombre : {"Datos.dat", "Aceleracion.dat"}) {
      std::filesystem::copy_file(caso + "/" + nombre, r + "/" + nombre);
    }
    std::filesystem::copy_file(caso + "/Datos.dat", r + "/lista.txt");
    carpeta.escribir("r/lista.txt", "0.5\n1\n");
    ASSERT_EQ(carpeta.ejecutarOrden(std::string("cd r && ") + c.preparar).estado, 0);
    const Ejecucion e = carpeta.ejecutarOrden(std::string("cd r && ") + kEspectro + " -q " +
                                              c.opciones + " 2> ../errores.txt");
    EXPECT_EQ(e.estado, 1);
    EXPECT_NE(e.errores.find(c.razon), std::string::npos) << e.errores;
    EXPECT_NE(e.errores.find("no se modifico ningun archivo"), std::string::npos);
    EXPECT_EQ(leerArchivo(r + "/Datos.dat"), leerArchivo(caso + "/Datos.dat"));
    EXPECT_EQ(leerArchivo(r + "/Aceleracion.dat"), leerArchivo(caso + "/Aceleracion.dat"));
    EXPECT_EQ(leerArchivo(r + "/lista.txt"), "0.5\n1\n");
    EXPECT_TRUE(temporales(carpeta.ruta()).empty());
  }
}

// graficar-espectro: a picture through a link onto a file it draws, or onto
// the data file beside it, is refused.
TEST(Destinos, GraficarNoEscribeSobreSusEntradas) {
  const std::string caso = std::string(CASOS_DIR) + "/elcentro";
  const std::pair<const char*, const char*> casos[] = {
      {"ln -s Datos.dat d.svg && ln -s salida.dat s.svg", "salida.dat -o d.svg"},
      {"ln -s Datos.dat d.svg && ln -s salida.dat s.svg", "-o s.svg"},
      {"cp salida.dat r.svg && ln r.svg duro.svg", "r.svg -o duro.svg"},
  };
  for (const auto& [preparar, argumentos] : casos) {
    SCOPED_TRACE(argumentos);
    Carpeta carpeta;
    for (const char* nombre : {"Datos.dat", "salida.dat"}) carpeta.copiar(caso + "/" + nombre, nombre);
    ASSERT_EQ(carpeta.ejecutarOrden(preparar).estado, 0);
    const Ejecucion e =
        carpeta.ejecutarOrden(kGraficar + " " + argumentos + " 2> errores.txt");
    EXPECT_NE(e.estado, 0);
    EXPECT_NE(e.errores.find("lo borraria"), std::string::npos) << e.errores;
    EXPECT_EQ(leerArchivo(carpeta.ruta() + "/Datos.dat"), leerArchivo(caso + "/Datos.dat"));
    EXPECT_EQ(leerArchivo(carpeta.ruta() + "/salida.dat"), leerArchivo(caso + "/salida.dat"));
    EXPECT_TRUE(temporales(carpeta.ruta()).empty());
  }
}

struct DestinoDeLaCorrida {
  const char* preparar;  // in a folder holding a/ and b/ (El Centro) and par/ (a pair)
  const char* orden;     // the program and its arguments
  const char* razon;
};

// Every destination of every program of a run against every input of the
// run: another folder's record, the other component of a pair, the target.
// Refused before anything is written, every input left as it was.
TEST(Destinos, NingunDestinoEsUnaEntradaDeLaCorrida) {
  const std::string medidas = citado(MEDIDAS_EXE), ajustar = citado(AJUSTAR_EXE);
  const DestinoDeLaCorrida casos[] = {
      {"ln -s Aceleracion.dat a/fourier.csv", "M --fourier a",
       "'a/fourier.csv' es el mismo archivo que 'a/Aceleracion.dat'"},
      {"ln -s Aceleracion.dat a/historias.csv", "M --historias a",
       "'a/historias.csv' es el mismo archivo que 'a/Aceleracion.dat'"},
      {"ln -s H2.dat par/fourier_H1.csv", "M --fourier par",
       "'par/fourier_H1.csv' es el mismo archivo que 'par/H2.dat'"},
      {"ln -s ../b/Aceleracion.dat a/historias.csv", "M --historias a b",
       "'a/historias.csv' es el mismo archivo que 'b/Aceleracion.dat'"},
      {"ln -s ../b/Aceleracion.dat a/salida.dat", "E -q a b",
       "'a/salida.dat' es el mismo archivo que 'b/Aceleracion.dat'"},
      {"printf '0.1 1\\n10 1\\n' > obj.txt && ln -s ../obj.txt a/ajuste.csv",
       "A --objetivo=obj.txt --rango=0.2:2 a", "'a/ajuste.csv' es el mismo archivo que 'obj.txt'"},
      {"ln -s ../b/Aceleracion.dat a/ajuste.csv",
       "A --objetivo=asce7:SDS=1,SD1=0.6,TL=8 --rango=0.2:2 a b",
       "'a/ajuste.csv' es el mismo archivo que 'b/Aceleracion.dat'"},
  };
  const std::string caso = std::string(CASOS_DIR) + "/elcentro";
  const std::string par = std::string(EJEMPLOS_DIR) + "/willow-creek-2012-par";
  for (const DestinoDeLaCorrida& c : casos) {
    SCOPED_TRACE(c.orden);
    Carpeta carpeta;
    ASSERT_EQ(carpeta.ejecutarOrden("mkdir a b par").estado, 0);
    std::vector<std::pair<std::string, std::string>> entradas;
    for (const char* sub : {"a/", "b/"}) {
      for (const char* n : {"Datos.dat", "Aceleracion.dat"})
        entradas.push_back({caso + "/" + n, sub + std::string(n)});
    }
    for (const char* n : {"Datos.dat", "H1.dat", "H2.dat"})
      entradas.push_back({par + "/" + n, "par/" + std::string(n)});
    for (const auto& [origen, nombre] : entradas) carpeta.copiar(origen, nombre);
    ASSERT_EQ(carpeta.ejecutarOrden(c.preparar).estado, 0);
    const std::string objetivo = leerArchivo(carpeta.ruta() + "/obj.txt");
    std::string orden = c.orden;
    const std::string programa = orden[0] == 'M' ? medidas : orden[0] == 'A' ? ajustar : kEspectro;
    const Ejecucion e =
        carpeta.ejecutarOrden(programa + orden.substr(1) + " > /dev/null 2> errores.txt");
    EXPECT_EQ(e.estado, 1);
    EXPECT_NE(e.errores.find(c.razon), std::string::npos) << e.errores;
    for (const auto& [origen, nombre] : entradas) {
      EXPECT_TRUE(leerArchivo(carpeta.ruta() + "/" + nombre) == leerArchivo(origen)) << nombre;
    }
    EXPECT_TRUE(leerArchivo(carpeta.ruta() + "/obj.txt") == objetivo);
    EXPECT_TRUE(temporales(carpeta.ruta()).empty());
  }
}

}  // namespace
