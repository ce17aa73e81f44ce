// Speed at full capacity: one period, the method's bound, the engines, reading,
// the whole run, the program as a process against the previous one (its path
// in ESPECTRO_ANTERIOR, built by `make bench`), and a suite of 63 records.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "calculo/interpolacion.h"
#include "calculo/motor.h"
#include "calculo/ordenadas.h"
#include "calculo/recurrencia.h"
#include "calculo/respuesta.h"
#include "carpeta.h"
#include "corrida.h"
#include "formato/texto.h"
#include "medidas/konno_ohmachi.h"

namespace {

constexpr int kMuestras = 8000;
constexpr double kDeltatAg = 0.01;
constexpr double kPrecision = 5.0;

// A deterministic record of `muestras` samples at `DeltatAg` s (8000 at
// 0.01 s by default), in cm/s^2.
std::string textoRegistro(int muestras = kMuestras, const char* DeltatAg = "0.01",
                          unsigned semilla = 1940) {
  std::mt19937_64 azar(semilla);
  std::normal_distribution<double> normal(0.0, 150.0);
  std::string texto = std::string("% generado\nRegistro sintetico de prueba\n") + DeltatAg + "\n";
  char linea[32];
  for (int i = 0; i < muestras; ++i) {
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

// A scratch directory holding the two input files of the full-capacity case,
// or a copy of those of folder `origen`.
class CarpetaLlena {
 public:
  CarpetaLlena() {
    carpeta_.escribir("Datos.dat", kDatos);
    carpeta_.escribir("Aceleracion.dat", textoRegistro());
  }
  explicit CarpetaLlena(const std::string& origen) {
    carpeta_.copiar(origen + "/Datos.dat", "Datos.dat");
    carpeta_.copiar(origen + "/Aceleracion.dat", "Aceleracion.dat");
  }
  std::string archivo(const char* nombre) const { return carpeta_.ruta() + "/" + nombre; }
  const std::string& ruta() const { return carpeta_.ruta(); }

 private:
  Carpeta carpeta_;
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

// Runs `exe` with `argumentos` in `carpeta`, console to /dev/null; returns
// its peak resident memory in KiB, or -1 when it did not exit 0.
long correrProceso(const char* exe, const std::string& carpeta,
                   const std::vector<std::string>& argumentos = {}) {
  std::vector<char*> argv = {const_cast<char*>(exe)};
  for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t hijo = fork();
  if (hijo == 0) {
    if (chdir(carpeta.c_str()) != 0) _exit(127);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execv(exe, argv.data());
    _exit(127);
  }
  int estado = 0;
  struct rusage uso {};
  wait4(hijo, &estado, 0, &uso);
  return WIFEXITED(estado) && WEXITSTATUS(estado) == 0 ? uso.ru_maxrss : -1;
}

// The program that came before this engine, when `make bench` built it.
const char* anterior() { return std::getenv("ESPECTRO_ANTERIOR"); }
// The program before one long record's periods ran on every core and the
// pair's spectrum came (make bench PREVIA=<commit> for another).
const char* previa() { return std::getenv("ESPECTRO_PREVIA"); }

void medirProceso(benchmark::State& state, const char* exe, const std::string& carpeta,
                  const std::vector<std::string>& argumentos = {}) {
  if (exe == nullptr) {
    state.SkipWithError("sin el programa anterior (make bench lo construye)");
    return;
  }
  long picoKiB = 0;
  for (auto _ : state) {
    const long pico = correrProceso(exe, carpeta, argumentos);
    if (pico < 0) state.SkipWithError("espectro fallo");
    if (pico > picoKiB) picoKiB = pico;
  }
  state.counters["pico_MiB"] = static_cast<double>(picoKiB) / 1024.0;
}

// The program itself as a process, start to exit, with its peak resident memory.
void BM_Proceso(benchmark::State& state) {
  const CarpetaLlena carpeta;
  medirProceso(state, ESPECTRO_EXE, carpeta.ruta());
}
BENCHMARK(BM_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcesoAnterior(benchmark::State& state) {
  const CarpetaLlena carpeta;
  medirProceso(state, anterior(), carpeta.ruta());
}
BENCHMARK(BM_ProcesoAnterior)->Unit(benchmark::kMillisecond)->UseRealTime();

// The example record, El Centro 1940: 1560 samples, 50 periods, precision 4.
const std::string kElCentro = std::string(CASOS_DIR) + "/elcentro";

void BM_ProcesoElCentro(benchmark::State& state) {
  const CarpetaLlena carpeta(kElCentro);
  medirProceso(state, ESPECTRO_EXE, carpeta.ruta());
}
BENCHMARK(BM_ProcesoElCentro)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcesoElCentroAnterior(benchmark::State& state) {
  const CarpetaLlena carpeta(kElCentro);
  medirProceso(state, anterior(), carpeta.ruta());
}
BENCHMARK(BM_ProcesoElCentroAnterior)->Unit(benchmark::kMillisecond)->UseRealTime();

// The ordinates of the full-capacity grid by each engine; the plain method
// first, as the reference.
void BM_Motor(benchmark::State& state) {
  const Motor motores[] = {Motor::kReferencia, Motor::kEscalar, Motor::kSSE2, Motor::kAVX2,
                           Motor::kAVX512};
  const Motor motor = motores[state.range(0)];
  if (!motorDisponible(motor)) {
    state.SkipWithError("este procesador no lo tiene");
    return;
  }
  const Acelerograma& registro = registroLleno();
  DatosEspectro datos = datosLlenos();
  datos.numPeriodos = kMaxPeriodos;
  datos.periodos.resize(kMaxPeriodos);
  for (int i = 0; i < kMaxPeriodos; ++i) datos.periodos[i] = 0.1 * i;
  OrdenadasEspectro tabla[kMaxPeriodos];
  for (auto _ : state) {
    calcularEspectro(datos, registro, 0.3, motor, tabla);
    benchmark::DoNotOptimize(tabla[kMaxPeriodos - 1].Psa);
  }
}
BENCHMARK(BM_Motor)->Unit(benchmark::kMillisecond)->DenseRange(0, 4)->ArgNames({"motor"});

// A suite of 63 records of 8000 samples at 0.005 s, 50 periods each.
class Suite {
 public:
  Suite() {
    for (int k = 0; k < 63; ++k) {
      carpetas_.push_back("r" + std::to_string(k));
      const CarpetaLlena registro;
      std::system(
          ("cp -r " + citado(registro.ruta()) + " " + citado(ruta() + "/" + carpetas_.back()))
              .c_str());
      std::FILE* d = std::fopen((ruta() + "/" + carpetas_.back() + "/Datos.dat").c_str(), "w");
      std::fprintf(d, "0.05\n%g 0.1 %g\n4\n", 0.01 * (k % 5), 4.9 + 0.01 * (k % 5));
      std::fclose(d);
    }
  }
  const std::string& ruta() const { return base_.ruta(); }
  const std::vector<std::string>& carpetas() const { return carpetas_; }

 private:
  Carpeta base_;
  std::vector<std::string> carpetas_;
};

void BM_Suite63UnaOrden(benchmark::State& state) {
  const Suite suite;
  for (auto _ : state) {
    if (correrProceso(ESPECTRO_EXE, suite.ruta(), suite.carpetas()) < 0) {
      state.SkipWithError("espectro fallo");
    }
  }
}
BENCHMARK(BM_Suite63UnaOrden)->Unit(benchmark::kMillisecond)->UseRealTime();

void medirSuiteUnaAUna(benchmark::State& state, const char* exe) {
  if (exe == nullptr) {
    state.SkipWithError("sin el programa anterior (make bench lo construye)");
    return;
  }
  const Suite suite;
  for (auto _ : state) {
    for (const std::string& c : suite.carpetas()) {
      if (correrProceso(exe, suite.ruta() + "/" + c) < 0) state.SkipWithError("espectro fallo");
    }
  }
}

void BM_Suite63UnaAUnaAnterior(benchmark::State& state) { medirSuiteUnaAUna(state, anterior()); }
BENCHMARK(BM_Suite63UnaAUnaAnterior)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole record of `muestras` samples at 0.005 s, as the longest records
// engineers download (27,500 samples, 137.5 s), on a log grid of 111
// periods from 0.01 to 10 s, precision 4, 5 %: the whole process. Twice the
// samples show that the time grows linearly with them.
void BM_ProcesoRegistroLargo(benchmark::State& state) {
  Carpeta carpeta;
  carpeta.escribir("Datos.dat", "0.05\n0 0.1 4.9\n4\n");
  carpeta.escribir("Aceleracion.dat", textoRegistro(static_cast<int>(state.range(0)), "0.005"));
  medirProceso(state, ESPECTRO_EXE, carpeta.ruta(),
               {"--sin-limites", "--periodos=0.01:10:111", "-q"});
}
BENCHMARK(BM_ProcesoRegistroLargo)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Arg(27500)
    ->Arg(55000)
    ->ArgNames({"muestras"});

void BM_ProcesoRegistroLargoPrevio(benchmark::State& state) {
  Carpeta carpeta;
  carpeta.escribir("Datos.dat", "0.05\n0 0.1 4.9\n4\n");
  carpeta.escribir("Aceleracion.dat", textoRegistro(27500, "0.005"));
  medirProceso(state, previa(), carpeta.ruta(), {"--sin-limites", "--periodos=0.01:10:111", "-q"});
}
BENCHMARK(BM_ProcesoRegistroLargoPrevio)->Unit(benchmark::kMillisecond)->UseRealTime();

// A pair of horizontal components of 16,396 samples at 0.005 s (82 s), 111
// periods log-spaced from 0.01 to 10 s, 5 %, precision 4: the spectrum over
// every whole degree, the whole process, by the fast engine and by the
// reference one.
class CarpetaDePar {
 public:
  CarpetaDePar() {
    carpeta_.escribir("Datos.dat", "0.05\n0 0.1 4.9\n4\n");
    carpeta_.escribir("H1.dat", textoRegistro(16396, "0.005", 1));
    carpeta_.escribir("H2.dat", textoRegistro(16396, "0.005", 2));
  }
  const std::string& ruta() const { return carpeta_.ruta(); }

 private:
  Carpeta carpeta_;
};

void BM_ProcesoParRotD(benchmark::State& state) {
  const CarpetaDePar carpeta;
  medirProceso(state, ESPECTRO_EXE, carpeta.ruta(),
               {"--rotd", "--sin-limites", "--periodos=0.01:10:111", "-q"});
}
BENCHMARK(BM_ProcesoParRotD)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcesoParRotDReferencia(benchmark::State& state) {
  const CarpetaDePar carpeta;
  medirProceso(state, ESPECTRO_EXE, carpeta.ruta(),
               {"--rotd", "--sin-limites", "--periodos=0.01:10:111", "-q", "--motor=referencia"});
}
BENCHMARK(BM_ProcesoParRotDReferencia)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// A million samples (5000 s at 0.005 s), 50 periods, precision 4: the peak
// memory must stay within three times the record's doubles plus 8 MiB.
void BM_ProcesoMillonDeMuestras(benchmark::State& state) {
  constexpr int kMillon = 1000000;
  Carpeta carpeta;
  carpeta.escribir("Aceleracion.dat", textoRegistro(kMillon, "0.005"));
  carpeta.escribir("Datos.dat", "0.05\n0 0.1 4.9\n4\n");
  medirProceso(state, ESPECTRO_EXE, carpeta.ruta(), {"--sin-limites", "-q"});
  state.counters["tope_MiB"] = 3.0 * kMillon * sizeof(double) / (1024.0 * 1024.0) + 8.0;
}
BENCHMARK(BM_ProcesoMillonDeMuestras)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// A suite of 100 records with 111 periods each scaled to a target with a
// criterion, as a whole process: reading every table, the factors, both
// files written.
void BM_EscalarCienRegistros(benchmark::State& state) {
  Carpeta carpeta;
  std::mt19937_64 azar(27);
  std::normal_distribution<double> ln(-1.0, 0.4);
  std::vector<std::string> argumentos = {"--objetivo=asce7:SDS=1,SD1=0.6,TL=8", "--rango=0.2:3",
                                         "--criterio=0.9", "--medida=psa"};
  for (int k = 0; k < 100; ++k) {
    const std::string nombre = "r" + std::to_string(k);
    std::filesystem::create_directory(carpeta.ruta() + "/" + nombre);
    std::string tabla = "Periodo [s],Sd [m],Sv [m/s],Sa [g],Psv [m/s],Psa [g]\n";
    for (int i = 0; i < 111; ++i) {
      const double T = 0.01 * std::pow(1000.0, i / 110.0);
      const double sa = std::exp(ln(azar));
      tabla += formato("%.17g,0,0,%.17g,0,%.17g\n", T, sa, sa);
    }
    carpeta.escribir(nombre + "/salida.csv", tabla);
    argumentos.push_back(nombre);
  }
  medirProceso(state, ESCALAR_EXE, carpeta.ruta(), argumentos);
}
BENCHMARK(BM_EscalarCienRegistros)->Unit(benchmark::kMillisecond)->UseRealTime();

// The measures of a record of 16,396 samples at 0.005 s as a whole process:
// the exact integrals, the Fourier spectrum and its smoothing, and the
// 396 periods of the spectrum intensities at precision 10, on the cores.
void BM_ProcesoMedidas(benchmark::State& state) {
  Carpeta carpeta;
  std::filesystem::create_directory(carpeta.ruta() + "/r");
  carpeta.escribir("r/Aceleracion.dat", textoRegistro(16396, "0.005", 1));
  medirProceso(state, MEDIDAS_EXE, carpeta.ruta(), {"-q", "--fourier", "r"});
}
BENCHMARK(BM_ProcesoMedidas)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same for a million samples (5000 s): what such a record waits for.
void BM_ProcesoMedidasMillon(benchmark::State& state) {
  Carpeta carpeta;
  std::filesystem::create_directory(carpeta.ruta() + "/r");
  carpeta.escribir("r/Aceleracion.dat", textoRegistro(1000000, "0.005"));
  medirProceso(state, MEDIDAS_EXE, carpeta.ruta(), {"-q", "--fourier", "r"});
}
BENCHMARK(BM_ProcesoMedidasMillon)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The Konno-Ohmachi smoothing alone of the 500,001 frequencies of a million
// samples: the cells and their nodes against the sums term by term, which
// would take some 2.5e11 weights; and of the 2,048 of a record of 4,095
// samples, where the sums term by term were once taken whole.
void BM_SuavizadoKonnoOhmachi(benchmark::State& state) {
  std::mt19937_64 azar(40);
  std::uniform_real_distribution<double> u(0.5, 1.5);
  std::vector<double> A(static_cast<std::size_t>(state.range(0)) + 1);
  for (std::size_t j = 0; j < A.size(); ++j) A[j] = u(azar) / (1.0 + 1e-4 * static_cast<double>(j));
  for (auto _ : state) benchmark::DoNotOptimize(suavizadoKonnoOhmachi(A, 40.0));
}
BENCHMARK(BM_SuavizadoKonnoOhmachi)
    ->Unit(benchmark::kMillisecond)
    ->Arg(500000)
    ->Arg(50000)
    ->Arg(2048);

// Prints, after the table, how far the real integration is from the bound.
class Informe : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& corridas) override {
    // The median of the repetitions when there are some, else the one run.
    for (const Run& r : corridas) {
      // A case skipped (an engine this processor lacks) has no time to compare.
      if (r.error_occurred) continue;
      if (r.aggregate_name.empty() || r.aggregate_name == "median") {
        std::string nombre = r.run_name.function_name;
        if (!r.run_name.args.empty()) nombre += "/" + r.run_name.args;
        tiempos_[nombre] = r.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(corridas);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    cociente("Integracion de un periodo / recurrencia desnuda", "BM_IntegracionPeriodo",
             "BM_RecurrenciaDesnuda");
    cociente("Proceso a plena capacidad / el anterior", "BM_Proceso", "BM_ProcesoAnterior");
    cociente("Proceso con El Centro / el anterior", "BM_ProcesoElCentro",
             "BM_ProcesoElCentroAnterior");
    cociente("Motor avx512 / referencia", "BM_Motor/motor:4", "BM_Motor/motor:0");
    cociente("Motor avx2 / referencia", "BM_Motor/motor:3", "BM_Motor/motor:0");
    cociente("Motor sse2 / referencia", "BM_Motor/motor:2", "BM_Motor/motor:0");
    cociente("63 registros en una orden / 63 corridas del anterior", "BM_Suite63UnaOrden",
             "BM_Suite63UnaAUnaAnterior");
    cociente("Registro de 55000 muestras / de 27500", "BM_ProcesoRegistroLargo/muestras:55000",
             "BM_ProcesoRegistroLargo/muestras:27500");
    cociente("Registro de 27500 muestras / el programa previo", "BM_ProcesoRegistroLargo/muestras:27500",
             "BM_ProcesoRegistroLargoPrevio");
    cociente("Par RotD, motor de referencia / el rapido", "BM_ProcesoParRotDReferencia",
             "BM_ProcesoParRotD");
  }

 private:
  void cociente(const char* que, const char* arriba, const char* abajo) {
    const auto a = tiempos_.find(arriba);
    const auto b = tiempos_.find(abajo);
    if (a != tiempos_.end() && b != tiempos_.end() && b->second > 0) {
      std::printf("%s: %.3f\n", que, a->second / b->second);
    }
  }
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

// The constant-ductility spectrum as a whole process: 111 periods spaced
// logarithmically from 0.05 to 10 s, ductilities 2, 4, 6 and 8, on 4,000
// samples at 0.01 s (white noise, harder than a record: its velocity turns
// at nearly every step), on the cores; beside it the elastic run alone of
// the same folder, and the same on El Centro's 1,560 samples.
const std::vector<std::string> kDuctilidad = {"-q", "--sin-limites", "--periodos=0.05:10:111",
                                              "--ductilidad=2,4,6,8"};

void medirDuctilidad(benchmark::State& state, const std::string& registro, bool inelastico) {
  Carpeta carpeta;
  carpeta.escribir("Datos.dat", "0.05\n0 0.1 4.9\n5\n");
  carpeta.escribir("Aceleracion.dat", registro);
  std::vector<std::string> argumentos = kDuctilidad;
  if (!inelastico) argumentos.pop_back();
  medirProceso(state, ESPECTRO_EXE, carpeta.ruta(), argumentos);
}

void BM_ProcesoDuctilidad(benchmark::State& state) {
  medirDuctilidad(state, textoRegistro(4000, "0.01", 33), true);
}
BENCHMARK(BM_ProcesoDuctilidad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcesoDuctilidadSoloElastico(benchmark::State& state) {
  medirDuctilidad(state, textoRegistro(4000, "0.01", 33), false);
}
BENCHMARK(BM_ProcesoDuctilidadSoloElastico)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcesoDuctilidadElCentro(benchmark::State& state) {
  medirDuctilidad(state, leerArchivo(kElCentro + "/Aceleracion.dat"), true);
}
BENCHMARK(BM_ProcesoDuctilidadElCentro)->Unit(benchmark::kMillisecond)->UseRealTime();

// Spectral matching as a whole process, to ASCE 7-16 (SDS = 1 g, SD1 =
// 0.6 g) over 0.05 to 6 s: one component of 6,001 samples at 0.005 s (the
// Loma Prieta record of tests/casos/registros/0111a.smc), and a pair of
// 10,200 samples at 0.01 s (K-NET AOM001, NS and EW) to its RotD100.
void medirAjuste(benchmark::State& state, const std::vector<std::pair<std::string, std::string>>&
                                              registros,
                 const std::vector<std::string>& opciones) {
  Carpeta carpeta;
  std::filesystem::create_directory(carpeta.ruta() + "/r");
  for (const auto& [origen, nombre] : registros) {
    const std::string orden = citado(CONVERTIR_REGISTRO_EXE) + " " +
                              citado(std::string(CASOS_DIR) + "/registros/" + origen) + " " +
                              citado(carpeta.ruta() + "/r/" + nombre) + " 2> /dev/null";
    if (std::system(orden.c_str()) != 0) {
      state.SkipWithError("no se pudo convertir la semilla");
      return;
    }
  }
  std::vector<std::string> argumentos = {"--objetivo=asce7:SDS=1,SD1=0.6,TL=8",
                                         "--rango=0.05:6"};
  for (const std::string& o : opciones) argumentos.push_back(o);
  argumentos.push_back("r");
  medirProceso(state, AJUSTAR_EXE, carpeta.ruta(), argumentos);
}

void BM_ProcesoAjuste(benchmark::State& state) {
  medirAjuste(state, {{"0111a.smc", "Aceleracion.dat"}}, {});
}
BENCHMARK(BM_ProcesoAjuste)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcesoAjustePar(benchmark::State& state) {
  medirAjuste(state, {{"AOM0011801241951.NS", "H1.dat"}, {"AOM0011801241951.EW", "H2.dat"}},
              {"--medida=rotd100"});
}
BENCHMARK(BM_ProcesoAjustePar)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
