/*
 * Turns the command line into an OrdenAjuste, or into an exit status with its message. One pass
 * over the arguments checks each numeric value as it is read and stops at the first bad one; what
 * is missing can be known only after the pass, so those checks come last. Options not given keep
 * the defaults already in the structure, while folders accumulate in the order written.
 */
#include "ajuste/orden.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "formato/texto.h"

#ifndef ESPECTRO_VERSION
#define ESPECTRO_VERSION "desconocida"
#endif

namespace {

const char* const kUso =
    "uso: ajustar-registro --objetivo=OBJETIVO --rango=T1:T2 [--amortiguamiento=XI]\n"
    "                      [--medida=psa|rotd100|rotd50] [--iteraciones=N] CARPETA...\n";

const char* const kAyuda =
    "\n"
    "Ajusta el espectro de un registro (o el RotD100 o RotD50 de un par) al espectro\n"
    "objetivo en el rango de periodos, con ondiculas en el tiempo (Al Atik y\n"
    "Abrahamson 2010): escribe junto a 'Aceleracion.dat' de cada carpeta\n"
    "'Aceleracion_ajustada.dat' (o 'H1_ajustada.dat' y 'H2_ajustada.dat' de un par)\n"
    "y 'ajuste.csv', el objetivo y el espectro antes y despues.\n"
    "\n"
    "  --objetivo=OBJETIVO  un archivo de dos columnas, periodo [s] y Sa [g], o el\n"
    "                       espectro de una norma, como en escalar-registros\n"
    "  --rango=T1:T2        los periodos del ajuste, en s (T1 de 2 dt en adelante)\n"
    "  --amortiguamiento=XI la fraccion del critico, mayor que 0 y menor que 1 (0.05)\n"
    "  --medida=M           psa (Aceleracion.dat), rotd100 o rotd50 (H1.dat y H2.dat)\n"
    "  --iteraciones=N      a lo sumo N iteraciones (30)\n"
    "  -h, --help           esta ayuda\n"
    "  --version            la version\n"
    "Manual: man ajustar-registro\n";

int usoIncorrecto(const std::string& mensaje) {
  std::fprintf(stderr, "ajustar-registro: %s\n%s", mensaje.c_str(), kUso);
  return 2;
}

// The whole text has to be a finite number: "0.5s" leaves fin on the 's' and fails. x is written
// even on failure, so callers use it only after a true result.
bool numero(const std::string& texto, double& x) {
  char* fin = nullptr;
  x = numeroDecimal(texto.c_str(), &fin);
  return !texto.empty() && *fin == '\0' && std::isfinite(x);
}

// Split at the first colon: "0.1:2" gives 0.1 and 2. In "0.1:2:3" the second part is "2:3", which
// numero() refuses. The limits are strict, so a range of a single period fails too.
bool leerRango(const std::string& texto, double& desde, double& hasta) {
  const std::size_t dos = texto.find(':');
  return dos != std::string::npos && numero(texto.substr(0, dos), desde) &&
         numero(texto.substr(dos + 1), hasta) && desde > 0.0 && hasta > desde;
}

}  // namespace

const char* nombreDeMedida(Medida m) {
  switch (m) {
    case Medida::kRotD100:
      return "rotd100";
    case Medida::kRotD50:
      return "rotd50";
    default:
      return "psa";
  }
}

int leerOrdenAjuste(int argc, char** argv, OrdenAjuste& o) {
  bool soloCarpetas = false, conRango = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    std::string v;
    // After "--" even a name that starts with a dash is a folder. Before it, a lone "-" is not
    // one: it falls through to the unknown option.
    if (soloCarpetas || a.empty() || a[0] != '-') {
      o.carpetas.push_back(a);
    } else if (a == "--") {
      soloCarpetas = true;
    } else if (a == "-h" || a == "--help") {
      std::printf("%s%s", kUso, kAyuda);
      // Returning here skips the checks for missing options, so --help works alone. The flush
      // brings out a failed write, such as on a full disk, as a failure status.
      return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    } else if (a == "--version") {
      std::printf("ajustar-registro %s\n", ESPECTRO_VERSION);
      return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    } else if (valorDe(a, "--objetivo", o.objetivo)) {
    } else if (valorDe(a, "--rango", v)) {
      if (!leerRango(v, o.desde, o.hasta))
        return usoIncorrecto("--rango=" + v + ": se escribe T1:T2, con 0 < T1 < T2, en s");
      conRango = true;
    } else if (valorDe(a, "--amortiguamiento", v)) {
      if (!numero(v, o.amortiguamiento) || !(o.amortiguamiento > 0.0 && o.amortiguamiento < 1.0))
        return usoIncorrecto("--amortiguamiento=" + v +
                             ": la fraccion del critico, mayor que 0 y menor que 1 (0.05)");
    } else if (valorDe(a, "--medida", v)) {
      if (v == "psa") {
        o.medida = Medida::kPsa;
      } else if (v == "rotd100") {
        o.medida = Medida::kRotD100;
      } else if (v == "rotd50") {
        o.medida = Medida::kRotD50;
      } else {
        return usoIncorrecto("--medida=" + v + ": se toman psa, rotd100 y rotd50");
      }
    } else if (valorDe(a, "--iteraciones", v)) {
      double n = 0.0;
      // Read as a double and then tested, so 2.5 is refused rather than cut to 2; the bounds come
      // before the cast, which is undefined for a value that int cannot hold.
      if (!numero(v, n) || n != std::floor(n) || n < 1.0 || n > 1000.0)
        return usoIncorrecto("--iteraciones=" + v + ": un entero de 1 a 1000");
      o.iteraciones = static_cast<int>(n);
    } else {
      return usoIncorrecto("opcion desconocida '" + a + "'");
    }
  }
  if (o.objetivo.empty()) return usoIncorrecto("falta --objetivo");
  if (!conRango) return usoIncorrecto("falta --rango=T1:T2");
  if (o.carpetas.empty()) return usoIncorrecto("faltan las carpetas de los registros");
  // No exit status of this program is negative, so -1 can mean "go on".
  return -1;
}
