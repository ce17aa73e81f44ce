// A suite of folders stopped by a signal at any moment, while many threads
// create and remove their temporaries: none may be left behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "carpeta.h"

namespace {

// The temporaries espectro leaves in `carpeta` and its folders, by name.
std::vector<std::string> temporales(const std::string& carpeta) {
  std::vector<std::string> restos;
  for (const auto& e : std::filesystem::recursive_directory_iterator(carpeta)) {
    if (e.path().filename().string().rfind(".salida", 0) == 0) restos.push_back(e.path());
  }
  return restos;
}

// Runs espectro on `carpetas` inside `raiz`, sends `senal` after `espera`,
// and returns how it ended.
int interrumpir(const std::string& raiz, const std::vector<std::string>& carpetas, int senal,
                std::chrono::microseconds espera) {
  std::vector<const char*> argv = {ESPECTRO_EXE, "-q", "-j", "16"};
  for (const std::string& c : carpetas) argv.push_back(c.c_str());
  argv.push_back(nullptr);
  const pid_t hijo = fork();
  if (hijo == 0) {
    if (chdir(raiz.c_str()) != 0) _exit(127);
    // The test runner may have left these ignored; the run must see them.
    for (int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
    std::freopen("/dev/null", "w", stderr);
    execv(ESPECTRO_EXE, const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  std::this_thread::sleep_for(espera);
  kill(hijo, senal);
  int estado = 0;
  waitpid(hijo, &estado, 0);
  return estado;
}

// Whether `ruta` holds what this run wrote: it exists and is not the old
// text planted there.
bool nuevo(const std::string& ruta, const std::string& viejo) {
  return std::filesystem::exists(ruta) && leerArchivo(ruta) != viejo;
}

// A signal that comes as the first of two results a program writes is put
// in place: strace delivers it as that rename (or link) returns, every time.
// The two files are both the new run's afterwards, or both the old ones.
TEST(Senales, LosDosResultadosSeReemplazanJuntos) {
  if (std::system("command -v strace > /dev/null") != 0) GTEST_SKIP() << "sin strace";
  const std::string elcentro = citado(CASOS_DIR "/elcentro");
  const std::string par = citado(EJEMPLOS_DIR "/willow-creek-2012-par");
  struct Caso {
    const char* nombre;
    std::string preparar, orden;
    const char *primero, *segundo;
  };
  const Caso casos[] = {
      {"un registro", "cp " + elcentro + "/*.dat .", citado(ESPECTRO_EXE) + " -q --csv",
       "salida.dat", "salida.csv"},
      {"un par", "cp " + par + "/*.dat .", citado(ESPECTRO_EXE) + " -q --rotd --csv",
       "salida_rotd.dat", "salida_rotd.csv"},
      {"un escalamiento",
       "mkdir r && cp " + elcentro + "/*.dat r/ && " + citado(ESPECTRO_EXE) + " -q --csv r",
       citado(ESCALAR_EXE) + " --objetivo=asce7:SDS=1,SD1=0.6,TL=8 --rango=0.2:3 r",
       "escalamiento.dat", "escalamiento.csv"},
      {"unas medidas", "cp -r " + elcentro + " r",
       citado(MEDIDAS_EXE) + " -q r", "medidas.csv", "medidas.dat"},
      {"una conversion", "",
       citado(CONVERTIR_REGISTRO_EXE) + " " + citado(REGISTROS_DIR "/AOM0011801241951.NS"),
       "Aceleracion.dat", "Datos.dat"},
  };
  const std::string viejo = "de una corrida anterior\n";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Carpeta carpeta;
    if (!c.preparar.empty()) {
      ASSERT_EQ(carpeta.ejecutarOrden(c.preparar).estado, 0);
    }
    const bool conViejos = std::string(c.primero) != "Aceleracion.dat";
    if (conViejos) {
      carpeta.escribir(c.primero, viejo);
      carpeta.escribir(c.segundo, viejo);
    }
    const Ejecucion e = carpeta.ejecutarOrden(
        "( strace -f -qq -o /dev/null -e trace=rename,renameat,renameat2,link,linkat "
        "-e inject=rename,renameat,renameat2,link,linkat:signal=SIGTERM:when=1 " +
        c.orden + " 2> errores.txt ) 2> /dev/null");
    EXPECT_EQ(e.estado, 128 + SIGTERM) << e.errores;
    const std::string antes = conViejos ? viejo : "";
    EXPECT_EQ(nuevo(carpeta.ruta() + "/" + c.primero, antes),
              nuevo(carpeta.ruta() + "/" + c.segundo, antes));
  }
}

TEST(Senales, UnaSuiteInterrumpidaNoDejaTemporales) {
  Carpeta raiz;
  std::vector<std::string> carpetas;
  for (int k = 0; k < 64; ++k) {
    carpetas.push_back("r" + std::to_string(k));
    std::filesystem::create_directory(raiz.ruta() + "/" + carpetas.back());
    raiz.escribir(carpetas.back() + "/Datos.dat", "0.05\n0 0.5 1\n2\n");
    raiz.escribir(carpetas.back() + "/Aceleracion.dat", "Corto\n0.01\n10\n-20\n5\n");
  }
  // How long a whole suite takes, so that the signals fall inside it.
  const auto inicio = std::chrono::steady_clock::now();
  interrumpir(raiz.ruta(), carpetas, 0, std::chrono::microseconds(0));
  const auto duracion = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - inicio);
  std::mt19937 azar(20261222);
  const int senales[] = {SIGINT, SIGTERM, SIGHUP};
  int interrumpidas = 0;
  for (int vez = 0; vez < 150; ++vez) {
    const int senal = senales[vez % 3];
    const auto espera = std::chrono::microseconds(azar() % (duracion.count() + 1));
    const int estado = interrumpir(raiz.ruta(), carpetas, senal, espera);
    if (WIFSIGNALED(estado)) ++interrumpidas;
    const std::vector<std::string> restos = temporales(raiz.ruta());
    ASSERT_TRUE(restos.empty()) << "vez " << vez << ", senal " << senal << ", a los "
                                << espera.count() << " us: " << restos.front();
  }
  EXPECT_GT(interrumpidas, 10);  // the signals did stop runs
}

}  // namespace
