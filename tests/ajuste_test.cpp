// Spectral matching: its pieces against closed forms (the baseline line,
// the Faddeeva function, the response to a whole wavelet), the invariants
// of the method (a record on its target, a target that is the record's
// own spectrum scaled), and a real record matched to a code's spectrum as
// a check with an exact oscillator measures it.
#include "ajuste/ajuste.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ajuste/cholesky.h"
#include "ajuste/faddeeva.h"
#include "ajuste/linea_base.h"
#include "ajuste/ondicula.h"
#include "ajuste/respuesta_ondicula.h"
#include "ajuste/sistema.h"
#include "ayuda.h"
#include "calculo/inelastico.h"
#include "calculo/medidas_rotd.h"
#include "calculo/rotd.h"
#include "calculo/tramo.h"
#include "carpeta.h"
#include "medidas/energia.h"
#include "medidas/historias.h"
#include "medidas/lectura.h"
#include "objetivo/objetivo.h"

namespace {

std::vector<double> enCentimetros(const Acelerograma& r) {
  std::vector<double> cm(static_cast<std::size_t>(r.numPuntos));
  for (std::size_t i = 0; i < cm.size(); ++i) cm[i] = r.muestras[i] * 100.0;
  return cm;
}

// Every sample, as ajustar-registro reads a seed.
Acelerograma leer(const std::string& ruta) {
  Acelerograma r;
  std::vector<std::string> avisos;
  std::string error;
  EXPECT_TRUE(leerRegistroCompleto(ruta, "Aceleracion.dat", r, avisos, error)) << error;
  return r;
}

// A polynomial of the correction's terms, sampled, is taken out whole; the
// first sample never moves, so that a record starts where its seed did;
// whatever the record, its velocity and displacement at the last sample
// end at zero; and a slow drift (a half sine of acceleration over the
// record, whose displacement climbs to 2 T^2 / pi^2) is taken out, not
// only brought back to zero at the end.
TEST(LineaBase, LaCorreccionQueDejaElRegistroEnReposoSinMoverSuComienzo) {
  std::vector<double> a(101);
  for (std::size_t k = 0; k < a.size(); ++k) {
    const double s = static_cast<double>(k) / 100.0;
    a[k] = -0.75 * s + 2.5 * s * s * s - 4.0 * std::pow(s, 6);
  }
  corregirLineaBase(a, 0.01);
  for (double x : a) EXPECT_NEAR(x, 0.0, 1e-10);
  std::vector<double> b = {3.0, 1.0, -2.0, 0.5, 3.0, -1.0, 0.0, 2.0};
  corregirLineaBase(b, 0.1);
  EXPECT_EQ(b[0], 3.0);
  Historias h = historiasDe(b.data(), static_cast<int>(b.size()), 0.1);
  EXPECT_NEAR(h.v.back(), 0.0, 1e-13);
  EXPECT_NEAR(h.d.back(), 0.0, 1e-13);
  // sin(pi t / T) over T = 20 s: v = (T/pi)(1 - cos), d up to 2 T^2 / pi^2 = 81 m.
  std::vector<double> deriva(2001);
  for (std::size_t k = 0; k < deriva.size(); ++k)
    deriva[k] = std::sin(std::acos(-1.0) * static_cast<double>(k) / 2000.0);
  corregirLineaBase(deriva, 0.01);
  h = historiasDe(deriva.data(), static_cast<int>(deriva.size()), 0.01);
  EXPECT_NEAR(h.v.back(), 0.0, 1e-10);
  EXPECT_NEAR(h.d.back(), 0.0, 1e-10);
  EXPECT_LT(picoDeDesplazamiento(h).valor, 0.01 * 81.0);
}

// The response to each term of the correction, s L_p(2 s - 1) with the
// shifted Legendre polynomials 1, 2s - 1, 6s^2 - 6s + 1, 20s^3 - 30s^2 + 12s - 1,
// in closed form against the exact one to the term sampled every 0.001 s
// and linear between samples.
TEST(LineaBase, LaRespuestaACadaTermino) {
  const double xi = 0.05, dt = 0.001;
  const LineaBase base(10001, dt);  // T = 10 s
  const auto termino = [](int p, double s) {
    const double L[] = {1.0, 2.0 * s - 1.0, 6.0 * s * s - 6.0 * s + 1.0,
                        20.0 * s * s * s - 30.0 * s * s + 12.0 * s - 1.0};
    return s * L[p];
  };
  for (double periodo : {0.05, 1.0, 6.0}) {
    const double w = 2.0 * std::acos(-1.0) / periodo;
    const Tramo tramo(w * w, 2.0 * xi * w, dt);
    for (int p = 0; p < 4; ++p) {
      Estado x;
      for (int k = 0; k < 7000; ++k) {
        const double a0 = termino(p, k * dt / 10.0), a1 = termino(p, (k + 1) * dt / 10.0);
        x = tramo.pasoCompleto(x, a0, (a1 - a0) / dt);
      }
      EXPECT_NEAR(base.respuesta(w, xi, p, 7.0), x.u, 1e-6 * std::fabs(x.u) + 1e-12)
          << periodo << " s, termino " << p;
    }
  }
}

// [[4,2,2],[2,5,3],[2,3,6]] = L L' with L = [[2],[1,2],[1,1,2]], exactly.
TEST(Cholesky, FactoresConocidos) {
  std::vector<double> N = {4, 0, 0, 2, 5, 0, 2, 3, 6};
  ASSERT_TRUE(choleskyEnSitio(N.data(), 3, productoInterno, cuatroProductos));
  EXPECT_EQ(N[0], 2.0);
  EXPECT_EQ(N[3], 1.0);
  EXPECT_EQ(N[4], 2.0);
  EXPECT_EQ(N[6], 1.0);
  EXPECT_EQ(N[7], 1.0);
  EXPECT_EQ(N[8], 2.0);
  std::vector<double> singular = {1, 0, 1, 1};
  EXPECT_FALSE(choleskyEnSitio(singular.data(), 2, productoInterno, cuatroProductos));
}

// The AVX2 products are the scalar ones, bit for bit: sizes that leave
// every remainder of four rows and of four columns.
TEST(Cholesky, LosVectoresSonLosEscalares) {
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "sin AVX2";
  std::mt19937_64 azar(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (std::size_t n = 0; n < 14; ++n) {
    std::vector<double> a(n), b(n);
    for (std::size_t k = 0; k < n; ++k) a[k] = u(azar), b[k] = u(azar);
    const double e = productoInterno(a.data(), b.data(), n),
                 v = productoInternoAVX2(a.data(), b.data(), n);
    EXPECT_EQ(std::memcmp(&e, &v, sizeof e), 0) << n;
  }
  for (std::size_t m : {1u, 6u, 23u, 40u}) {
    std::vector<double> C(m * m);
    for (double& x : C) x = u(azar);
    std::vector<double> N(m * m, 0.0);
    for (std::size_t i = 0; i < m; ++i)
      for (std::size_t j = 0; j <= i; ++j)
        N[i * m + j] = productoInterno(&C[i * m], &C[j * m], m) + (i == j ? 1.0 : 0.0);
    std::vector<double> escalar = N, vectorial = N;
    ASSERT_TRUE(choleskyEnSitio(escalar.data(), m, productoInterno, cuatroProductos));
    ASSERT_TRUE(choleskyAVX2(vectorial.data(), m));
    EXPECT_EQ(std::memcmp(escalar.data(), vectorial.data(), m * m * sizeof(double)), 0) << m;
  }
}

// Of two wavelets, the second all but misses its own peak (1e-13 of its
// largest effect) while it moves the first's twice as much as the first
// does: undamped, it would take the whole step (b = (0, 0.5)); held at
// zero, the first alone gives 1 / (1 + lambda).
TEST(MinimosCuadrados, UnaOndiculaQueNoAlcanzaSuPicoQuedaEnCero) {
  const std::vector<double> C = {1.0, 0.0, 0.0, 2.0, 1e-13, 0.0};  // by columns, 3 rows
  const std::vector<double> dR = {1.0, 0.0, 0.0};
  const MinimosCuadrados sistema(C, dR, {C[0], C[3 + 1]}, 1);
  const std::vector<double> b = sistema.resolver(0.01);
  EXPECT_NEAR(b[0], 1.0 / 1.01, 1e-15);
  EXPECT_EQ(b[1], 0.0);
}

// w(iy) = exp(y^2) erfc(y); w(1) = exp(-1) + 2i D(1) / sqrt(pi), D Dawson's
// integral, D(1) = 0.538079506912768.
TEST(Faddeeva, ValoresConocidos) {
  for (double y : {0.0, 0.5, 1.0, 5.0, 20.0}) {
    const std::complex<double> w = faddeeva({0.0, y});
    EXPECT_NEAR(w.real(), std::exp(y * y) * std::erfc(y), 1e-6 * w.real()) << y;
    EXPECT_NEAR(w.imag(), 0.0, 1e-9);
  }
  const std::complex<double> w = faddeeva({1.0, 0.0});
  EXPECT_NEAR(w.real(), std::exp(-1.0), 1e-6);
  EXPECT_NEAR(w.imag(), 2.0 * 0.538079506912768 / std::sqrt(M_PI), 1e-6);
}

// The closed form against the exact integration of the wavelet sampled
// finely (a 200th of its period): the same response to 1e-4, on and off
// resonance; at the time it is aimed at, the oscillator of its period is at
// an extreme (the velocity under a 7th of w u: its phase within 8 degrees)
// of the wavelet's sign.
TEST(Ondicula, RespuestaEnFormaCerrada) {
  const double xi = 0.05, tPico = 30.0;
  for (double Tw : {0.2, 1.0, 5.0}) {
    for (double To : {0.1, 1.0, 6.0}) {
      SCOPED_TRACE(std::to_string(Tw) + " / " + std::to_string(To));
      const Ondicula w(Tw, xi);
      const RespuestaOndicula r(To, xi, w, tPico);
      const double dt = Tw / 200.0, om = 6.2831852 / To;
      const Tramo tramo(om * om, 2.0 * xi * om, dt);
      Estado x;
      double mayor = 0.0, diferencia = 0.0;
      for (int k = 0; k * dt < 2.0 * tPico; ++k) {
        const double t = k * dt, p0 = w.valor(t, tPico);
        x = tramo.pasoCompleto(x, p0, (w.valor(t + dt, tPico) - p0) / dt);
        mayor = std::max(mayor, std::fabs(x.u));
        diferencia = std::max(diferencia, std::fabs(r.en(t + dt).u - x.u));
      }
      EXPECT_LT(diferencia, 1e-4 * mayor);
    }
    const Estado e = RespuestaOndicula(Tw, xi, Ondicula(Tw, xi), tPico).en(tPico);
    EXPECT_GT(e.u, 0.0);
    EXPECT_LT(std::fabs(e.v), (6.2831852 / Tw) * e.u / 7.0);
  }
}

// The grid of a match: both ends on it, log spaced, finer than the
// oscillator's half-power width.
TEST(Ajuste, LaGrilla) {
  const std::vector<double> T = periodosDeAjuste(0.05, 6.0, 0.05);
  EXPECT_EQ(T.front(), 0.05);
  EXPECT_EQ(T.back(), 6.0);
  for (std::size_t i = 1; i < T.size(); ++i) EXPECT_LE(std::log(T[i] / T[i - 1]), 0.02 + 1e-12);
}

// A target that is the record's own spectrum, times f: the least-squares
// factor is f, and the record comes back as f times itself, its baseline
// corrected (which moves its spectrum by about half a percent, far less
// than the tolerance), no wavelet added.
TEST(Ajuste, UnObjetivoQueEsElEspectroEscalado) {
  const Acelerograma r = leer(std::string(CASOS_DIR) + "/elcentro/Aceleracion.dat");
  Componentes semilla;
  semilla.cm = {enCentimetros(r)};
  semilla.dt = r.DeltatAg;
  for (double f : {1.0, 2.5}) {
    SCOPED_TRACE(f);
    Componentes escalada = semilla;
    for (double& x : escalada.cm[0]) x *= f;
    PedidoPicos pp;
    pp.periodos = periodosDeAjuste(0.1, 4.0, 0.05);
    PedidoAjuste p;
    p.periodos = pp.periodos;
    for (const PicoAjuste& pk : picosDe(escalada, pp)) p.objetivo.push_back(pk.valor);
    p.objetivoEn = [&](double T) {
      PedidoPicos uno = pp;
      uno.periodos = {T};
      return picosDe(escalada, uno)[0].valor;
    };
    const ResultadoAjuste a = ajustar(semilla, p);
    corregirLineaBase(escalada.cm[0], escalada.dt);
    EXPECT_NEAR(a.factor, f, 1e-12 * f);
    EXPECT_EQ(a.iteraciones, 0);
    ASSERT_EQ(a.registro.cm[0].size(), escalada.cm[0].size());
    for (std::size_t k = 0; k < escalada.cm[0].size(); ++k)
      EXPECT_NEAR(a.registro.cm[0][k], escalada.cm[0][k], 1e-12 * f * 400.0);
    EXPECT_LT(a.despues.maximo, 1e-2);
  }
}

double psaExacta(const std::vector<double>& cm, double dt, double T, double xi) {
  std::vector<double> m(cm.size());
  for (std::size_t i = 0; i < cm.size(); ++i) m[i] = cm[i] / 100.0;
  const OsciladorBilineal o(m.data(), static_cast<int>(m.size()), dt, T, xi, 0.0);
  return o.rigidez() * o.desplazamientoMaximo(INFINITY) / 9.80665;
}

double d595(const std::vector<double>& cm, double dt) {
  std::vector<double> m(cm.size());
  for (std::size_t i = 0; i < cm.size(); ++i) m[i] = cm[i] / 100.0;
  const int n = static_cast<int>(m.size());
  const std::vector<double> c = integralDelCuadrado(m.data(), n, dt);
  return tiempoDeFraccion(m.data(), n, dt, c, 0.95) - tiempoDeFraccion(m.data(), n, dt, c, 0.05);
}

// ASCE 7-16 with SDS = 1 g and SD1 = 0.6 g, over 0.05 to 6 s.
Objetivo asce7() {
  Objetivo objetivo;
  std::string error;
  EXPECT_TRUE(leerObjetivo("asce7:SDS=1,SD1=0.6,TL=8", objetivo, error)) << error;
  return objetivo;
}

PedidoAjuste pedidoA(const Objetivo& objetivo) {
  PedidoAjuste p;
  p.periodos = periodosDeAjuste(0.05, 6.0, 0.05);
  for (double T : p.periodos) p.objetivo.push_back(objetivo.sa(T));
  p.objetivoEn = objetivo.sa;
  return p;
}

// One component of a network's file, as convertir-registro gives it.
Acelerograma convertido(const Carpeta& carpeta, const std::string& archivo,
                        const std::string& componente, const std::string& nombre) {
  const std::string orden =
      citado(CONVERTIR_REGISTRO_EXE) + " " + (componente.empty() ? "" : "-c " + componente + " ") +
      citado(std::string(REGISTROS_DIR) + "/" + archivo) + " " + nombre + " 2> /dev/null";
  EXPECT_EQ(carpeta.ejecutarOrden(orden).estado, 0) << orden;
  return leer(carpeta.ruta() + "/" + nombre);
}

double correlacion(const std::vector<double>& a, const std::vector<double>& b) {
  double ab = 0.0, aa = 0.0, bb = 0.0;
  for (std::size_t k = 0; k < b.size(); ++k) {
    ab += a[k] * b[k];
    aa += a[k] * a[k];
    bb += b[k] * b[k];
  }
  return ab / std::sqrt(aa * bb);
}

// A seed matched to ASCE 7-16 (SDS = 1 g, SD1 = 0.6 g) over 0.05 to 6 s, as
// a check measures it: an exact oscillator at 400 periods that fall
// between the grid's, within 10 % at every one and 2 % on average; the
// record still itself (its interval and samples, D5-95 within 60 %, its
// acceleration correlated with the seed's at `correlacionMinima` at least)
// and at rest at its end.
void comprobarAjusteAASCE7(const Acelerograma& r, double correlacionMinima = 0.78) {
  const Objetivo objetivo = asce7();
  Componentes semilla;
  semilla.cm = {enCentimetros(r)};
  semilla.dt = r.DeltatAg;
  const ResultadoAjuste a = ajustar(semilla, pedidoA(objetivo));
  const std::vector<double>& b = a.registro.cm[0];
  ASSERT_EQ(b.size(), semilla.cm[0].size());
  double maximo = 0.0, suma = 0.0;
  const int n = 400;
  for (int k = 0; k < n; ++k) {
    const double T = 0.05 * std::pow(6.0 / 0.05, (k + 0.5) / n);
    const double e = std::fabs(psaExacta(b, r.DeltatAg, T, 0.05) / objetivo.sa(T) - 1.0);
    maximo = std::max(maximo, e);
    suma += e;
  }
  EXPECT_LT(maximo, 0.10);
  EXPECT_LT(suma / n, 0.02);
  const double antes = d595(semilla.cm[0], r.DeltatAg), despues = d595(b, r.DeltatAg);
  EXPECT_LT(std::fabs(despues / antes - 1.0), 0.6);
  EXPECT_GT(correlacion(semilla.cm[0], b), correlacionMinima);
  std::vector<double> m(b.size());
  for (std::size_t k = 0; k < b.size(); ++k) m[k] = b[k] / 100.0;
  const Historias h = historiasDe(m.data(), static_cast<int>(m.size()), r.DeltatAg);
  EXPECT_LT(std::fabs(h.v.back()), 0.01 * picoDeVelocidad(h).valor);
  EXPECT_LT(std::fabs(h.d.back()), 0.05 * picoDeDesplazamiento(h).valor);
  // At rest at the start, as the seed scaled; no displacement the target
  // does not ask for: at most twice the larger of the scaled seed's PGD and
  // the target's Sd at 6 s (0.1 g (6 / 2 pi)^2 = 0.8943 m).
  std::vector<double> escalada(semilla.cm[0].size());
  double pico = 0.0;
  for (std::size_t k = 0; k < b.size(); ++k) {
    escalada[k] = semilla.cm[0][k] * a.factor / 100.0;
    pico = std::max(pico, std::fabs(b[k]));
  }
  EXPECT_LE(std::fabs(b[0]), std::max(2.0 * std::fabs(100.0 * escalada[0]), 0.01 * pico));
  const Historias hs = historiasDe(escalada.data(), static_cast<int>(escalada.size()), r.DeltatAg);
  EXPECT_LE(picoDeDesplazamiento(h).valor, 2.0 * std::max(picoDeDesplazamiento(hs).valor, 0.8943));
}

TEST(Ajuste, ElCentroAlEspectroDeASCE7) {
  comprobarAjusteAASCE7(leer(std::string(CASOS_DIR) + "/elcentro/Aceleracion.dat"));
}

// A weak record scaled 26 times (AFAD, Germencik N-S, 2017: 28,683 samples
// at 0.01 s), some of whose short periods peak long after its strong
// motion: the wavelets kept within it cannot reach those peaks, and left
// undamped they once drove the match away from the target.
TEST(Ajuste, UnaSemillaCuyosPicosQuedanFueraDeSuMovimientoFuerte) {
  Carpeta carpeta;
  comprobarAjusteAASCE7(convertido(carpeta, "20170720223109_0921.txt", "N-S", "Aceleracion.dat"));
}

// Seeds far from the target's shape, matched and still themselves: Big
// Tujunga 1994 (USC, N08W, 1,887 samples at 0.02 s), scaled 4.7 times, is
// 3.6 times the target at 0.16 s and a fifth of it at 2.7 s; Loma Prieta
// 1989 at San Francisco (SMC, 360) is scaled 7.2 times. Matched by wavelets
// alone they kept 0.71 and 0.79 of themselves; REQPY's matches of them,
// which stop 16 and 19 % off, correlate 0.73 and 0.84 with them (make
// bench-rivales), and a match is held to the larger of 0.78 and that less
// 0.02.
TEST(Ajuste, SemillasLejosDeLaFormaDelObjetivoSiguenSiendoEllas) {
  {
    SCOPED_TRACE("Big Tujunga");
    Carpeta carpeta;
    comprobarAjusteAASCE7(convertido(carpeta, "017m30bt.s0a", "N08W", "Aceleracion.dat"));
  }
  {
    SCOPED_TRACE("Loma Prieta");
    Carpeta carpeta;
    comprobarAjusteAASCE7(convertido(carpeta, "0111a.smc", "360", "Aceleracion.dat"), 0.817);
  }
}

// A seed whose short periods peak, once its bands above the target are
// lowered, outside its strong motion (CWA EAS, Hualien 2018, E, 6,000
// samples at 0.01 s, scaled 316 times): the wavelets held within it,
// damped by their effect on those far peaks alone, made peaks of their own
// two hundred thousand times the target where they went, and the match
// stopped 60 to 70 % off.
TEST(Ajuste, OndiculasLejosDeSusPicosNoHacenPicosPropios) {
  Carpeta carpeta;
  comprobarAjusteAASCE7(convertido(carpeta, "1-EAS.dat", "E", "Aceleracion.dat"));
}

// A match that does not reach the target (Acapulco 2017, N90E, scaled 23
// times: two to three times the target at its short periods, a quarter to
// an eighth of it from 3 s on; stopped after two iterations) is given back
// no further from it than the seed scaled, its state before anything was
// done to its shape, whatever the steps it took.
TEST(Ajuste, UnaSemillaQueNoSeAjustaNoQuedaPeorQueEscalada) {
  Carpeta carpeta;
  const Acelerograma r = convertido(carpeta, "ACAC1709.191", "N90E", "Aceleracion.dat");
  Componentes semilla;
  semilla.cm = {enCentimetros(r)};
  semilla.dt = r.DeltatAg;
  PedidoAjuste p = pedidoA(asce7());
  p.iteraciones = 2;
  const ResultadoAjuste a = ajustar(semilla, p);
  Componentes escalada = semilla;
  for (double& x : escalada.cm[0]) x *= a.factor;
  corregirLineaBase(escalada.cm[0], escalada.dt);
  PedidoPicos pp;
  pp.periodos = p.periodos;
  std::vector<double> espectro;
  for (const PicoAjuste& pk : picosDe(escalada, pp)) espectro.push_back(pk.valor);
  const Desajuste deLaEscalada = desajusteDe(espectro, p.objetivo);
  EXPECT_GT(a.despues.maximo, 0.10);
  EXPECT_LE(a.despues.maximo, deLaEscalada.maximo);
}

// K-NET AOM001 (NS and EW, 10,200 samples at 0.01 s, scaled some 120
// times) matched jointly to ASCE 7 as its RotD50: the pair's RotD50, by the
// reference engine (every angle at every point) at twice the match's
// precision at 60 periods between the grid's, within 10 % and 2 % on
// average; each component still itself. Moved through RotD100, each
// wavelet polarising the pair toward its own direction, it stopped at 6.9
// and 2.1 % on the grid.
TEST(Ajuste, UnParASuRotD50) {
  Carpeta carpeta;
  const Acelerograma h1 = convertido(carpeta, "AOM0011801241951.NS", "", "H1.dat"),
                     h2 = convertido(carpeta, "AOM0011801241951.EW", "", "H2.dat");
  const Objetivo objetivo = asce7();
  Componentes semilla;
  semilla.cm = {enCentimetros(h1), enCentimetros(h2)};
  semilla.dt = h1.DeltatAg;
  PedidoAjuste p = pedidoA(objetivo);
  p.medida = Medida::kRotD50;
  const ResultadoAjuste a = ajustar(semilla, p);
  const std::size_t n = static_cast<std::size_t>(a.registro.muestras());
  DatosEspectro d;
  d.amortiguamiento = 0.05;
  d.precision = 20.0;
  for (int k = 0; k < 60; ++k) d.periodos.push_back(0.05 * std::pow(6.0 / 0.05, (k + 0.5) / 60));
  d.numPeriodos = static_cast<int>(d.periodos.size());
  std::vector<PeriodoRotD> rotd(d.periodos.size());
  calcularRotD(d, acelerogramaEnCm(a.registro.cm[0], semilla.dt, n),
               acelerogramaEnCm(a.registro.cm[1], semilla.dt, n), MotorRotD::kReferencia, 0,
               rotd.data());
  double maximo = 0.0, suma = 0.0;
  for (std::size_t i = 0; i < rotd.size(); ++i) {
    const double e = std::fabs(percentilRotD(rotd[i], 50.0) / objetivo.sa(d.periodos[i]) - 1.0);
    maximo = std::max(maximo, e);
    suma += e;
  }
  EXPECT_LT(maximo, 0.10);
  EXPECT_LT(suma / rotd.size(), 0.02);
  for (std::size_t k = 0; k < 2; ++k) {
    const std::vector<double>&s0 = semilla.cm[k], &b = a.registro.cm[k];
    ASSERT_EQ(b.size(), s0.size());
    EXPECT_LT(std::fabs(d595(b, semilla.dt) / d595(s0, semilla.dt) - 1.0), 0.6);
    EXPECT_GT(correlacion(s0, b), 0.78);
  }
}

}  // namespace
