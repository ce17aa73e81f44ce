// The one-pass engines against the plain method: every double of every
// period, bit for bit, on every engine this processor runs.
#include "calculo/motor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ayuda.h"

namespace {

bool mismosBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

const char* nombre(Motor m) {
  switch (m) {
    case Motor::kEscalar:
      return "escalar";
    case Motor::kSSE2:
      return "sse2";
    case Motor::kAVX2:
      return "avx2";
    case Motor::kAVX512:
      return "avx512";
    case Motor::kAutomatico:
      return "automatico";
    default:
      return "referencia";
  }
}

// Compares every ordinate of every period of the grid with the plain method,
// each engine on one thread and on sixteen (long records share a group's
// periods out among them, its loads formed once), and with the times of
// the peaks asked for, those times too.
void compararConReferencia(const DatosEspectro& datos, const Acelerograma& registro) {
  std::vector<OrdenadasEspectro> referencia(datos.periodos.size());
  calcularEspectro(datos, registro, 0.25, Motor::kReferencia, referencia.data(), 1, true);
  for (const auto& [motor, hilos] : {std::pair{Motor::kEscalar, 1}, std::pair{Motor::kSSE2, 16},
                                     std::pair{Motor::kAVX2, 1}, std::pair{Motor::kAVX2, 16},
                                     std::pair{Motor::kAVX512, 1}, std::pair{Motor::kAVX512, 16},
                                     std::pair{Motor::kAutomatico, 16}}) {
    if (!motorDisponible(motor)) continue;
    for (bool tiempos : {false, true}) {
      SCOPED_TRACE(std::string(nombre(motor)) + ", " + std::to_string(hilos) + " hilos" +
                   (tiempos ? ", con tiempos" : ""));
      std::vector<OrdenadasEspectro> rapido(datos.periodos.size());
      calcularEspectro(datos, registro, 0.25, motor, rapido.data(), hilos, tiempos);
      for (int i = 0; i < datos.numPeriodos; ++i) {
        const OrdenadasEspectro &r = referencia[i], &f = rapido[i];
        EXPECT_TRUE(mismosBits(r.Sd, f.Sd) && mismosBits(r.Sv, f.Sv) && mismosBits(r.Sa, f.Sa) &&
                    mismosBits(r.Psv, f.Psv) && mismosBits(r.Psa, f.Psa))
            << "periodo " << i << " T=" << datos.periodos[i] << ": Sd " << r.Sd << " / " << f.Sd
            << ", Sv " << r.Sv << " / " << f.Sv << ", Sa " << r.Sa << " / " << f.Sa;
        if (tiempos) {
          EXPECT_TRUE(mismosBits(r.tSd, f.tSd) && mismosBits(r.tSv, f.tSv) &&
                      mismosBits(r.tSa, f.tSa) && r.signoSd == f.signoSd)
              << "periodo " << i << ": tSd " << r.tSd << " / " << f.tSd << ", tSv " << r.tSv
              << " / " << f.tSv << ", tSa " << r.tSa << " / " << f.tSa;
        }
      }
    }
  }
}

DatosEspectro grilla(double xi, double T0, double DT, int n, double precision) {
  DatosEspectro d;
  d.amortiguamiento = xi;
  d.precision = precision;
  d.numPeriodos = n;
  d.periodos.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) d.periodos[i] = static_cast<double>(i) * DT + T0;
  return d;
}

TEST(Motor, IgualALaReferenciaEnRegistrosAlAzar) {
  std::mt19937_64 azar(20261222);
  std::uniform_real_distribution<double> uno(-1.0, 1.0);
  for (int caso = 0; caso < 40; ++caso) {
    SCOPED_TRACE("caso " + std::to_string(caso));
    const int n = 2 + static_cast<int>(azar() % 600);
    const double DeltatAg = 0.002 + 0.03 * std::fabs(uno(azar));
    const double escala = std::pow(10.0, 3.0 * uno(azar));
    Acelerograma r = registroDe(n, DeltatAg, [&](double) { return escala * uno(azar); });
    const double precision = 2.0 + 3.0 * std::fabs(uno(azar));
    const double xi = caso % 7 == 0 ? -0.02 : 0.2 * std::fabs(uno(azar));
    // From below the sample interval (a number of points of its own, and at
    // low precision unstable) to long periods.
    const int periodos = 1 + static_cast<int>(azar() % kMaxPeriodos);
    const double T0 = caso % 3 == 0 ? 0.0 : DeltatAg * 0.3 * std::fabs(uno(azar));
    compararConReferencia(grilla(xi, T0, 0.01 + 0.2 * std::fabs(uno(azar)), periodos, precision),
                          r);
  }
}

TEST(Motor, IgualALaReferenciaEnLosCasosRaros) {
  // Few points (N = 4), a record with a sample that is not a number, an
  // unstable grid whose responses overflow, zero damping.
  compararConReferencia(grilla(0.05, 0.0, 1.0, 3, 2.0), registroDe(2, 0.02, 10.0));
  Acelerograma conNan = registroDe(300, 0.01, [](double t) { return std::sin(40 * t); });
  conNan.muestras[150] = std::numeric_limits<double>::quiet_NaN();
  compararConReferencia(grilla(0.05, 0.1, 0.1, 5, 4.0), conNan);
  compararConReferencia(grilla(0.05, 0.001, 0.001, 20, 2.0),
                        registroDe(2000, 0.02, [](double t) { return t < 1 ? -50.0 : 50.0; }));
  compararConReferencia(grilla(0.0, 0.05, 0.37, 13, 5.0),
                        registroDe(800, 0.005, [](double t) { return std::cos(9 * t); }));
}

// Past the plain run's capacities: many blocks of loads per group, more
// than 50 periods, a precision above 5.
TEST(Motor, IgualALaReferenciaEnRegistrosLargos) {
  std::mt19937_64 azar(17);
  std::uniform_real_distribution<double> uno(-1.0, 1.0);
  for (int n : {20000, 33333}) {
    SCOPED_TRACE(std::to_string(n) + " muestras");
    const Acelerograma r = registroDe(n, 0.005, [&](double) { return 3.0 * uno(azar); });
    compararConReferencia(grilla(0.05, 0.0, 0.0737, 61, 4.0), r);
    compararConReferencia(grilla(0.02, 0.003, 0.41, 9, 20.0), r);
  }
}

TEST(Motor, ElCentroCompleto) {
  Salida nulo;
  ArchivoResultados salida(nulo.get());
  Acelerograma r;
  const std::string ruta = std::string(CASOS_DIR) + "/elcentro/Aceleracion.dat";
  std::FILE* archivo = std::fopen(ruta.c_str(), "r");
  ASSERT_TRUE(leerAcelerograma(archivo, salida, r));
  std::fclose(archivo);
  compararConReferencia(grilla(0.05, 0.0, 0.1, 50, 4.0), r);
  compararConReferencia(grilla(0.02, 0.01, 0.01, 50, 5.0), r);
}

// Several dampings in one call, as periods repeated with a damping each:
// every ordinate and time that of the call with that damping alone.
TEST(Motor, VariosAmortiguamientosComoLlamadasAparte) {
  std::mt19937_64 azar(7);
  std::uniform_real_distribution<double> uno(-1.0, 1.0);
  const Acelerograma registro = registroDe(3000, 0.01, [&](double) { return uno(azar); });
  const double amortiguamientos[] = {0.0, 0.02, 0.05, 0.2};
  DatosEspectro juntos = grilla(0.05, 0.0, 0.1, 30, 10.0);
  const std::vector<double> periodos = juntos.periodos;
  juntos.periodos.clear();
  for (double xi : amortiguamientos) {
    for (double T : periodos) {
      juntos.periodos.push_back(T);
      juntos.amortiguamientos.push_back(xi);
    }
  }
  juntos.numPeriodos = static_cast<int>(juntos.periodos.size());
  std::vector<OrdenadasEspectro> todos(juntos.periodos.size());
  calcularEspectro(juntos, registro, 0.25, Motor::kAutomatico, todos.data(), 16, true);
  compararConReferencia(juntos, registro);
  for (std::size_t d = 0; d < 4; ++d) {
    DatosEspectro uno = grilla(amortiguamientos[d], 0.0, 0.1, 30, 10.0);
    std::vector<OrdenadasEspectro> aparte(uno.periodos.size());
    calcularEspectro(uno, registro, 0.25, Motor::kAutomatico, aparte.data(), 1, true);
    for (std::size_t i = 0; i < aparte.size(); ++i) {
      const OrdenadasEspectro &a = aparte[i], &j = todos[d * periodos.size() + i];
      EXPECT_TRUE(mismosBits(a.Sd, j.Sd) && mismosBits(a.Sv, j.Sv) && mismosBits(a.Sa, j.Sa) &&
                  mismosBits(a.tSd, j.tSd) && mismosBits(a.tSa, j.tSa))
          << "amortiguamiento " << amortiguamientos[d] << ", periodo " << i;
    }
  }
}

}  // namespace
