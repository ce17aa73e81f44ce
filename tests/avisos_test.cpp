// Inputs that are probably a slip: each must be named on standard error,
// while "salida.dat" and the progress lines stay byte for byte those of the
// run before the warnings existed (the golden files of each case).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "carpeta.h"

namespace {

const std::string kPrefijo = "espectro: aviso: ";

std::string sinFinDeLinea(std::string texto) {
  while (!texto.empty() && texto.back() == '\n') texto.pop_back();
  return texto;
}

// Each case folder holds both inputs, the golden salida.dat and consola.txt,
// and in aviso.txt a fragment of the warning it must give (empty: none).
TEST(Avisos, CadaDescuidoSeNombraSinCambiarLosResultados) {
  const std::filesystem::path casos = std::filesystem::path(CASOS_DIR) / "avisos";
  int vistos = 0;
  for (const auto& entrada : std::filesystem::directory_iterator(casos)) {
    const std::string caso = entrada.path().string();
    SCOPED_TRACE(entrada.path().filename().string());
    ++vistos;
    Carpeta carpeta;
    carpeta.copiar(caso + "/Datos.dat", "Datos.dat");
    carpeta.copiar(caso + "/Aceleracion.dat", "Aceleracion.dat");
    const Ejecucion e = carpeta.ejecutar();
    EXPECT_EQ(e.estado, 0);
    EXPECT_EQ(e.salida, leerArchivo(caso + "/salida.dat"));
    EXPECT_EQ(e.consola, leerArchivo(caso + "/consola.txt"));
    const std::string aviso = sinFinDeLinea(leerArchivo(caso + "/aviso.txt"));
    if (aviso.empty()) {
      EXPECT_EQ(e.errores, "");
      continue;
    }
    EXPECT_NE(e.errores.find(kPrefijo + aviso), std::string::npos) << e.errores;
    std::istringstream lineas(e.errores);
    for (std::string linea; std::getline(lineas, linea);) {
      EXPECT_EQ(linea.rfind(kPrefijo, 0), 0u) << linea;
      for (char c : linea) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << linea;
    }
  }
  EXPECT_GE(vistos, 20);
}

// Each kind of warning is said once however many lines share it.
TEST(Avisos, UnaLineaPorClaseConLaCuenta) {
  Carpeta carpeta;
  carpeta.escribir("Datos.dat", "0.05\n0 0.1 0.5\n4\n");
  std::string registro = "Sismo\n0.01\n";
  for (int i = 0; i < 300; ++i) registro += std::to_string(i) + ",5 " + std::to_string(i) + "\n";
  carpeta.escribir("Aceleracion.dat", registro);
  const Ejecucion e = carpeta.ejecutar();
  EXPECT_EQ(e.estado, 0);
  EXPECT_EQ(e.errores,
            kPrefijo +
                "'Aceleracion.dat', linea 3 y otras 299: '0,5' se lee como 0, porque la coma no "
                "es un punto decimal; escriba 0.5.\n" +
                kPrefijo +
                "'Aceleracion.dat', linea 3 y otras 299: hay lineas de muestras con mas de un "
                "numero, y de cada linea se lee solo el primero. Si la primera columna crece de "
                "DeltatAg en DeltatAg, es una columna de tiempos: deje solo las aceleraciones; "
                "un registro de varias muestras por linea, como el cuerpo de un archivo AT2, se "
                "convierte con convertir-at2.\n");
}

}  // namespace

namespace {

// An input file not found whose name exists in another case is named, and
// the run fails as before.
TEST(Avisos, ElNombreConOtrasMayusculas) {
  const std::string caso = std::string(CASOS_DIR) + "/avisos/limpio";
  Carpeta carpeta;
  carpeta.copiar(caso + "/Datos.dat", "datos.dat");
  carpeta.copiar(caso + "/Aceleracion.dat", "ACELERACION.DAT");
  const Ejecucion e = carpeta.ejecutar();
  EXPECT_EQ(e.estado, 1);
  EXPECT_EQ(e.errores.rfind(
                "espectro: aviso: no existe 'Datos.dat', pero si 'datos.dat': los nombres de "
                "archivo distinguen mayusculas de minusculas; renombrelo a 'Datos.dat'.\n"
                "espectro: aviso: no existe 'Aceleracion.dat', pero si 'ACELERACION.DAT': los "
                "nombres de archivo distinguen mayusculas de minusculas; renombrelo a "
                "'Aceleracion.dat'.\n",
                0),
            0u)
      << e.errores;
}

// A file saved as UTF-16 is named as such, whatever else goes wrong with it.
TEST(Avisos, ArchivoEnUTF16) {
  const std::string caso = std::string(CASOS_DIR) + "/avisos/limpio";
  const std::string texto = leerArchivo(caso + "/Aceleracion.dat");
  std::string utf16 = "\xFF\xFE";
  for (char c : texto) utf16 += std::string(1, c) + '\0';
  Carpeta carpeta;
  carpeta.copiar(caso + "/Datos.dat", "Datos.dat");
  carpeta.escribir("Aceleracion.dat", utf16);
  const Ejecucion e = carpeta.ejecutar();
  EXPECT_EQ(e.estado, 1);
  EXPECT_EQ(e.errores.rfind("espectro: aviso: 'Aceleracion.dat' parece texto UTF-16 (empieza con "
                            "su marca o tiene bytes nulos), que no se lee aqui",
                            0),
            0u)
      << e.errores;
}

}  // namespace
