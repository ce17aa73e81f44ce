// Speed at full capacity: one period, the method's bound, reading, the whole run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "calculo/interpolacion.h"
#include "calculo/ordenadas.h"
#include "calculo/recurrencia.h"
#include "calculo/respuesta.h"
#include "corrida.h"

namespace {

constexpr int kMuestras = 8000;
constexpr double kDeltatAg = 0.01;
constexpr double kPrecision = 5.0;

// A deterministic record of 8000 samples at 0.01 s, in cm/s^2.
std::string textoRegistro() {
  std::mt19937_64 azar(1940);
  std::normal_distribution<double> normal(0.0, 150.0);
  std::string texto = "% generado\nRegistro sintetico de prueba\n0.01\n";
  char linea[32];
  for (int i = 0; i < kMuestras; ++i) {
    std::snprintf(linea, sizeof linea, "%.6f\n", normal(azar));
    texto += linea;
  }
  return texto;
}

const char* const kDatos = "0.05\n0 0.1 4.9\n5\n";

std::FILE* abrirTexto(std::string& texto) { return fmemopen(&texto[0], texto.size(), "r"); }

// The record as the accelerogram stage leaves it.
Acelerograma& registroLleno() {
  static Acelerograma registro = [] {
    Acelerograma r;
    std::string texto = textoRegistro();
    std::FILE* entrada = abrirTexto(texto);
    std::FILE* nulo = std::fopen("/dev/null", "w");
    ArchivoResultados salida(nulo);
    leerAcelerograma(entrada, salida, r);
    std::fclose(entrada);
    std::fclose(nulo);
    return r;
  }();
  return registro;
}

DatosEspectro datosLlenos() {
  DatosEspectro d;
  d.amortiguamiento = 0.05;
  d.precision = kPrecision;
  return d;
}

void BM_IntegracionPeriodo(benchmark::State& state) {
  const Acelerograma& registro = registroLleno();
  const DatosEspectro datos = datosLlenos();
  RespuestaPeriodo respuesta;
  for (auto _ : state) {
    calcularRespuesta(1.0, datos, registro, respuesta);
    benchmark::DoNotOptimize(calcularOrdenadas(1.0, respuesta));
  }
  state.counters["N"] = respuesta.N;
}
BENCHMARK(BM_IntegracionPeriodo);

// The bound of the method: the same recurrence, passes and peaks for the same
// N, with every ground acceleration already at hand.
void BM_RecurrenciaDesnuda(benchmark::State& state) {
  const Acelerograma& registro = registroLleno();
  const int N = static_cast<int>(puntosIntegracion(1.0, kPrecision, registro));
  const double h = registro.intervalo.fin / static_cast<double>(N - 1);
  std::vector<double> ag(N), u(N), v(N), at(N);
  BuscadorIntervalo buscador;
  for (int i = 0; i < N; ++i) {
    ag[i] = laAceleracion(registro.muestras.data(), registro.numPuntos, i * h, kDeltatAg, buscador);
  }
  const Oscilador o = oscilador(1.0, 0.05, h);
  for (auto _ : state) {
    integrarDesplazamientos(o, h, N, ag[0], u.data(), [&](int i) { return ag[i]; });
    calcularVelocidades(u.data(), h, N, v.data());
    AcelTotales(u.data(), o.w2, v.data(), o.c, at.data(), N);
    benchmark::DoNotOptimize(pico(u.data(), N) + pico(v.data(), N) + pico(at.data(), N));
  }
  state.counters["N"] = N;
}
BENCHMARK(BM_RecurrenciaDesnuda);

// For comparison: the same period with the record scanned from its first
// sample at every step, as the method is usually written.
void BM_PeriodoConBarridoLiteral(benchmark::State& state) {
  const Acelerograma& registro = registroLleno();
  const int N = static_cast<int>(puntosIntegracion(1.0, kPrecision, registro));
  const double h = registro.intervalo.fin / static_cast<double>(N - 1);
  std::vector<double> u(N);
  const Oscilador o = oscilador(1.0, 0.05, h);
  const double* a = registro.muestras.data();
  for (auto _ : state) {
    double t = 0.0;
    integrarDesplazamientos(o, h, N, a[0], u.data(), [&](int) {
      t = t + h;
      return laAceleracion(a, registro.numPuntos, t, kDeltatAg);
    });
    benchmark::DoNotOptimize(u[N - 1]);
  }
}
BENCHMARK(BM_PeriodoConBarridoLiteral)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LeerAcelerograma(benchmark::State& state) {
  std::string texto = textoRegistro();
  std::FILE* nulo = std::fopen("/dev/null", "w");
  auto registro = std::make_unique<Acelerograma>();
  ArchivoResultados salida(nulo);
  for (auto _ : state) {
    std::FILE* entrada = abrirTexto(texto);
    *registro = Acelerograma();
    benchmark::DoNotOptimize(leerAcelerograma(entrada, salida, *registro));
    std::fclose(entrada);
  }
  std::fclose(nulo);
}
BENCHMARK(BM_LeerAcelerograma)->Unit(benchmark::kMicrosecond);

// A scratch directory holding the two input files of the full-capacity case.
class CarpetaLlena {
 public:
  CarpetaLlena() {
    char plantilla[] = "/tmp/espectro-medir-XXXXXX";
    ruta_ = mkdtemp(plantilla);
    escribir("Datos.dat", kDatos);
    escribir("Aceleracion.dat", textoRegistro());
  }
  ~CarpetaLlena() { std::system(("rm -rf '" + ruta_ + "'").c_str()); }
  std::string archivo(const char* nombre) const { return ruta_ + "/" + nombre; }
  const std::string& ruta() const { return ruta_; }

 private:
  void escribir(const char* nombre, const std::string& texto) const {
    std::FILE* f = std::fopen(archivo(nombre).c_str(), "w");
    std::fputs(texto.c_str(), f);
    std::fclose(f);
  }
  std::string ruta_;
};

// From opening the two files to the closing line, in a scratch directory.
void BM_CorridaCompleta(benchmark::State& state) {
  const CarpetaLlena carpeta;
  std::FILE* nulo = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    std::FILE* s = std::fopen(carpeta.archivo("salida.dat").c_str(), "w");
    std::FILE* d = std::fopen(carpeta.archivo("Datos.dat").c_str(), "r");
    std::FILE* a = std::fopen(carpeta.archivo("Aceleracion.dat").c_str(), "r");
    auto estado = std::make_unique<EstadoCorrida>();
    ArchivoResultados salida(s);
    benchmark::DoNotOptimize(correrEspectro(d, a, salida, nulo, *estado));
    std::fclose(d);
    std::fclose(a);
    std::fclose(s);
  }
  std::fclose(nulo);
}
BENCHMARK(BM_CorridaCompleta)->Unit(benchmark::kMillisecond);

// The program itself as a process, start to exit, with its peak resident memory.
void BM_Proceso(benchmark::State& state) {
  const CarpetaLlena carpeta;
  long picoKiB = 0;
  for (auto _ : state) {
    const pid_t hijo = fork();
    if (hijo == 0) {
      if (chdir(carpeta.ruta().c_str()) != 0) _exit(127);
      std::freopen("/dev/null", "w", stdout);
      execl(ESPECTRO_EXE, ESPECTRO_EXE, static_cast<char*>(nullptr));
      _exit(127);
    }
    int estado = 0;
    struct rusage uso {};
    wait4(hijo, &estado, 0, &uso);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) state.SkipWithError("espectro fallo");
    if (uso.ru_maxrss > picoKiB) picoKiB = uso.ru_maxrss;
  }
  state.counters["pico_MiB"] = static_cast<double>(picoKiB) / 1024.0;
}
BENCHMARK(BM_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints, after the table, how far the real integration is from the bound.
class Informe : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& corridas) override {
    // The median of the repetitions when there are some, else the one run.
    for (const Run& r : corridas) {
      if (r.aggregate_name.empty() || r.aggregate_name == "median") {
        tiempos_[r.run_name.function_name] = r.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(corridas);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto real = tiempos_.find("BM_IntegracionPeriodo");
    const auto cota = tiempos_.find("BM_RecurrenciaDesnuda");
    if (real != tiempos_.end() && cota != tiempos_.end()) {
      std::printf("Integracion de un periodo / recurrencia desnuda: %.2f\n",
                  real->second / cota->second);
    }
  }

 private:
  std::map<std::string, double> tiempos_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Informe informe;
  benchmark::RunSpecifiedBenchmarks(&informe);
  benchmark::Shutdown();
  return 0;
}
