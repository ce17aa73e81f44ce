/*
 * Turns the command line into an OrdenAjuste, or into the exit status the program should end with.
 * leerOrdenAjuste gives the line reader a table of options and a callback; the callback checks
 * each value, stores it in the order and returns an empty string, or the message that refuses it.
 * What is absent can only be told once the whole line has been read, so those checks come last. A
 * field that no option sets keeps the default it has in OrdenAjuste.
 */
#include "ajuste/orden.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "formato/ordenes.h"
#include "formato/texto.h"

#ifndef ESPECTRO_VERSION
#define ESPECTRO_VERSION "desconocida"
#endif

namespace {

const char* const kUso =
    "uso: ajustar-registro --objetivo=OBJETIVO --rango=T1:T2 [--amortiguamiento=XI]\n"
    "                      [--medida=psa|rotd100|rotd50] [--iteraciones=N] CARPETA...\n";

// The defaults in parentheses are typed text, not taken from OrdenAjuste: a change to its 0.05 or
// 30 must be copied here by hand.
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

// The whole text has to be one finite number: `fin` must have reached the terminator, so trailing
// text is refused. Empty text needs its own test, since there the terminator is the first
// character. `x` is written even when the result is false.
bool numero(const std::string& texto, double& x) {
  char* fin = nullptr;
  x = numeroDecimal(texto.c_str(), &fin);
  return !texto.empty() && *fin == '\0' && std::isfinite(x);
}

// Splits at the first colon: 0.1:2 gives 0.1 and 2, while 0.1:2:3 leaves "2:3" as the second
// number, which numero refuses. On failure the outputs may already be changed.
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
  // In the order of the table below, because the callback receives an option as its index there; a
  // new option must go into both at the same place.
  enum { kObjetivo, kRango, kAmortiguamiento, kMedida, kIteraciones };
  const std::vector<OpcionDeOrden> opciones = {{"objetivo", 0, true},
                                               {"rango", 0, true},
                                               {"amortiguamiento", 0, true},
                                               {"medida", 0, true},
                                               {"iteraciones", 0, true}};
  bool conRango = false;
  const LecturaDeOrden l =
      leerLineaDeOrdenes(argc, argv, opciones, [&](std::size_t k, const std::string& v) {
        switch (k) {
          case kObjetivo:
            o.objetivo = v;
            return std::string();
          case kRango:
            conRango = true;
            return leerRango(v, o.desde, o.hasta)
                       ? std::string()
                       : "--rango=" + v + ": se escribe T1:T2, con 0 < T1 < T2, en s";
          case kAmortiguamiento:
            return numero(v, o.amortiguamiento) && o.amortiguamiento > 0.0 &&
                           o.amortiguamiento < 1.0
                       ? std::string()
                       : "--amortiguamiento=" + v +
                             ": la fraccion del critico, mayor que 0 y menor que 1 (0.05)";
          case kMedida:
            if (v == "psa" || v == "rotd100" || v == "rotd50") {
              o.medida = v == "psa"       ? Medida::kPsa
                         : v == "rotd100" ? Medida::kRotD100
                                          : Medida::kRotD50;
              return std::string();
            }
            return "--medida=" + v + ": se toman psa, rotd100 y rotd50";
          default: {
            // Read as a double and then held to a whole number, so 2.5 is refused; the bounds are
            // checked before the cast, which therefore always fits an int.
            double n = 0.0;
            if (!numero(v, n) || n != std::floor(n) || n < 1.0 || n > 1000.0)
              return "--iteraciones=" + v + ": un entero de 1 a 1000";
            o.iteraciones = static_cast<int>(n);
            return std::string();
          }
        }
      });
  // Comes before the checks for absent options, so that --help alone ends with its own status and
  // not with "falta --objetivo".
  const int fin = finDeLectura(l, "ajustar-registro", ESPECTRO_VERSION, kUso, kAyuda);
  if (fin >= 0) return fin;
  o.carpetas = l.operandos;
  // Also catches an empty --objetivo=, which the callback stores without complaint.
  if (o.objetivo.empty()) return usoIncorrecto("falta --objetivo");
  if (!conRango) return usoIncorrecto("falta --rango=T1:T2");
  if (o.carpetas.empty()) return usoIncorrecto("faltan las carpetas de los registros");
  return -1;
}
