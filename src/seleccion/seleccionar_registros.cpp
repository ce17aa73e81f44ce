// seleccionar-registros: N records of a library whose scaled spectra follow
// a target, and for a conditional spectrum its dispersion. Usage:
//   seleccionar-registros --objetivo=FORMA --rango=T1:T2 -n N [--factor-maximo=F]
//     [--por-sismo=K] [--magnitud=A:B] [--distancia=A:B] [--vs30=A:B]
//     [--mecanismo=LISTA] [--peso-sigma=W] BIBLIOTECA...
#include <sys/stat.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "archivos/identidad.h"
#include "archivos/reemplazo.h"
#include "formato/ordenes.h"
#include "formato/texto.h"
#include "objetivo/objetivo.h"
#include "seleccion/biblioteca.h"
#include "seleccion/informe.h"
#include "seleccion/seleccion.h"

#ifndef ESPECTRO_VERSION
// Reads the command line into an Orden, loads the target and the library, runs the selection and
// writes three result files as a group. Each option's value is checked alone as it is parsed;
// checks that need the target or the kind of library wait for main. Bad usage ends with status 2,
// while failures in reading the library, selecting or writing go through fallar. Input paths are
// compared with the output names before an output is opened, and the summary is printed only after
// the three files are confirmed.
#define ESPECTRO_VERSION "desconocida"
#endif

namespace {

const char* const kUso =
    "uso: seleccionar-registros --objetivo=FORMA --rango=T1:T2 -n N [--factor-maximo=F]\n"
    "         [--por-sismo=K] [--magnitud=A:B] [--distancia=A:B] [--vs30=A:B]\n"
    "         [--mecanismo=LISTA] [--peso-sigma=W] BIBLIOTECA...\n";

const char* const kAyuda =
    "\n"
    "Elige N registros de una biblioteca (un flatfile de NGA-West2, o carpetas con los\n"
    "resultados de espectro) cuyos espectros, escalados cada uno por su factor de\n"
    "minimos cuadrados, siguen al objetivo en el rango (y su dispersion, si es un\n"
    "espectro condicional): el conjunto de los N mejores solos, y luego cambios de a uno\n"
    "mientras alguno baje el error. Escribe seleccion.csv y seleccion.dat.\n"
    "\n"
    "  --objetivo=FORMA   como en escalar-registros (tambien cms:...)\n"
    "  --rango=T1:T2      los periodos, en s\n"
    "  -n N               cuantos registros, de 1 a 1000\n"
    "  --factor-maximo=F  factores entre 1/F y F (4)\n"
    "  --por-sismo=K      a lo sumo K registros de un sismo (2; 0 sin limite)\n"
    "  --magnitud=A:B, --distancia=A:B (ClstD, km), --vs30=A:B (m/s)\n"
    "                     filtros del flatfile, extremos incluidos\n"
    "  --mecanismo=LISTA  codigos del flatfile: 0 rumbo, 1 normal, 2 inverso,\n"
    "                     3 inverso-oblicuo, 4 normal-oblicuo (p. ej. 0,3)\n"
    "  --peso-sigma=W     el peso de la dispersion (1 con un espectro condicional, si no 0)\n"
    "  -h, --help         esta ayuda\n"
    "  --version          la version\n";

int usoIncorrecto(const std::string& mensaje) {
  std::fprintf(stderr, "seleccionar-registros: %s\n%s", mensaje.c_str(), kUso);
  return 2;
}

// A run that fails names the results of an earlier one it did not replace.
int fallar(const std::string& mensaje) {
  std::fprintf(stderr, "seleccionar-registros: %s\n", mensaje.c_str());
  avisarAnteriores("seleccionar-registros",
                   {kArchivoSeleccionCsv, kArchivoSeleccionDat, kArchivoSeleccionEspectros});
  return EXIT_FAILURE;
}

// The whole text must be consumed, so "4x" fails at the x, and empty, infinite and NaN values are
// refused. v is overwritten even when the result is false.
bool numero(const std::string& t, double& v) {
  char* fin = nullptr;
  v = numeroDecimal(t.c_str(), &fin);
  return !t.empty() && *fin == '\0' && std::isfinite(v);
}

// Splits at the first colon: "5:7:9" leaves "7:9" for the second number, which fails. Equal ends
// pass, so callers that need a real width must check it themselves.
bool intervalo(const std::string& t, std::pair<double, double>& r) {
  const std::size_t dos = t.find(':');
  return dos != std::string::npos && numero(t.substr(0, dos), r.first) &&
         numero(t.substr(dos + 1), r.second) && r.first <= r.second;
}

struct Orden {
  std::string objetivo;
  PedidoSeleccion p;
  // Record that the option was given, so that leerOrden can insist on it whatever p holds by
  // default.
  bool conRango = false, conN = false;
  std::vector<std::string> bibliotecas;
};

// k is the position of the option in the table of leerOrden, so both must keep the same order.
// Returns an empty string when the value is accepted, otherwise the message for the user.
std::string tomar(std::size_t k, const std::string& v, Orden& o) {
  double x = 0.0;
  std::pair<double, double> r;
  switch (k) {
    case 0:
      o.objetivo = v;
      break;
    case 1:
      // Stricter than intervalo: 1:1 passes there but is refused here, as is a range starting at
      // 0.
      if (!intervalo(v, r) || !(r.first > 0.0 && r.first < r.second))
        return "--rango=" + v + ": T1:T2 en s, 0 < T1 < T2";
      o.p.desde = r.first;
      o.p.hasta = r.second;
      o.conRango = true;
      break;
    case 2:
      // Integrality and bounds are tested on the double, before the cast to int; 2.5 fails because
      // its floor is 2. The limit in the message is written by hand and must follow
      // kMaximoRegistros.
      if (!numero(v, x) || x != std::floor(x) || x < 1 || x > kMaximoRegistros)
        return "-n " + v + ": un entero de 1 a 1000";
      o.p.n = static_cast<int>(x);
      o.conN = true;
      break;
    case 3:
      // F below 1 would turn the interval from 1/F to F inside out; F = 4 allows 0.25 to 4.
      if (!numero(v, x) || !(x >= 1.0 && x <= kFactorMaximoTope))
        return "--factor-maximo=" + v + ": de 1 a 100";
      o.p.factorMaximo = x;
      break;
    case 4:
      // Unlike -n, zero is accepted here and means no limit.
      if (!numero(v, x) || x != std::floor(x) || x < 0 || x > kMaximoRegistros)
        return "--por-sismo=" + v + ": un entero de 0 (sin limite) a 1000";
      o.p.porSismo = static_cast<int>(x);
      break;
    case 5:
    case 6:
    case 7: {
      const char* nombre = k == 5 ? "--magnitud" : k == 6 ? "--distancia" : "--vs30";
      if (!intervalo(v, r)) return std::string(nombre) + "=" + v + ": A:B con A <= B";
      (k == 5 ? o.p.filtros.magnitud : k == 6 ? o.p.filtros.distancia : o.p.filtros.vs30) = r;
      break;
    }
    case 8: {
      // A repeated option replaces the earlier list instead of adding to it.
      o.p.filtros.mecanismos.clear();
      std::size_t i = 0;
      // The <= gives a trailing comma its empty last piece, which numero refuses: "0," reads "0",
      // then i = 2 equals the size and the piece is "". An empty list is refused the same way.
      while (i <= v.size()) {
        // Clamping npos to the size lets the last code end the loop; otherwise coma + 1 would wrap
        // to 0 and start again.
        const std::size_t coma = std::min(v.find(',', i), v.size());
        if (!numero(v.substr(i, coma - i), x) || x != std::floor(x) || x < 0 || x > 4)
          return "--mecanismo=" + v + ": codigos de 0 a 4 separados por comas";
        o.p.filtros.mecanismos.push_back(static_cast<int>(x));
        i = coma + 1;
      }
      break;
    }
    default:
      if (!numero(v, x) || x < 0.0) return "--peso-sigma=" + v + ": un numero no negativo";
      // Setting the optional, even to 0, overrides the default that main derives from the target.
      o.p.pesoSigma = x;
  }
  return "";
}

// Returns -1 when the run should go on; a value of 0 or more is the exit status for main.
int leerOrden(int argc, char** argv, Orden& o) {
  const std::vector<OpcionDeOrden> opciones = {{"objetivo", 0, true},  {"rango", 0, true},
                                               {nullptr, 'n', true},   {"factor-maximo", 0, true},
                                               {"por-sismo", 0, true}, {"magnitud", 0, true},
                                               {"distancia", 0, true}, {"vs30", 0, true},
                                               {"mecanismo", 0, true}, {"peso-sigma", 0, true}};
  const LecturaDeOrden l = leerLineaDeOrdenes(
      argc, argv, opciones, [&](std::size_t k, const std::string& v) { return tomar(k, v, o); });
  const int fin = finDeLectura(l, "seleccionar-registros", ESPECTRO_VERSION, kUso, kAyuda);
  if (fin >= 0) return fin;
  if (o.objetivo.empty()) return usoIncorrecto("falta --objetivo");
  if (!o.conRango) return usoIncorrecto("falta --rango=T1:T2");
  if (!o.conN) return usoIncorrecto("falta -n N");
  o.bibliotecas = l.operandos;
  if (o.bibliotecas.empty()) return usoIncorrecto("falta la biblioteca: un flatfile o carpetas");
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  Orden o;
  const int estado = leerOrden(argc, argv, o);
  if (estado >= 0) return estado;
  // With the signal ignored, a write past the file size limit fails with an error that can be
  // reported, instead of killing the process.
  std::signal(SIGXFSZ, SIG_IGN);
  limpiarTemporalesAlTerminar();
  Objetivo objetivo;
  std::string error;
  if (!leerObjetivo(o.objetivo, objetivo, error)) return usoIncorrecto("--objetivo: " + error);
  // An explicit weight of 0 is accepted with any target; only a positive one needs a dispersion to
  // compare with.
  if (o.p.pesoSigma && *o.p.pesoSigma > 0.0 && !objetivo.sigma)
    return usoIncorrecto("--peso-sigma: el objetivo " + objetivo.descripcion +
                         " no tiene dispersion; solo un espectro condicional (cms:...)");
  const double peso = o.p.pesoSigma ? *o.p.pesoSigma : (objetivo.sigma ? 1.0 : 0.0);
  // Tested on the resolved weight, so a conditional target with -n 1 is refused even without
  // --peso-sigma, but passes with --peso-sigma=0.
  if (peso > 0.0 && o.p.n < 2)
    return usoIncorrecto(
        "con la dispersion en el error (--peso-sigma) se necesitan 2 registros o "
        "mas");
  std::size_t carpetas = 0;
  // Counts the folders: none means a flatfile, as many as the operands means all folders, and
  // anything between is a mix, refused below.
  for (const std::string& b : o.bibliotecas) carpetas += esCarpeta(b);
  Biblioteca b;
  if (carpetas == 0) {
    if (o.bibliotecas.size() > 1)
      return usoIncorrecto("un flatfile a la vez (o carpetas de resultados)");
    if (!leerFlatfile(o.bibliotecas[0], b, error)) return fallar(error);
  } else {
    if (carpetas != o.bibliotecas.size())
      return usoIncorrecto("la biblioteca es un flatfile o son carpetas, no ambos");
    if (o.p.filtros.alguno())
      return usoIncorrecto(
          "las carpetas no dicen su magnitud, distancia, Vs30 ni mecanismo: "
          "los filtros son del flatfile");
    if (!leerCarpetas(o.bibliotecas, b, error)) return fallar(error);
  }
  std::vector<std::string> entradas = archivosDeBiblioteca(o.bibliotecas, carpetas == 0);
  // The target may come from files too, and these must not be overwritten either.
  entradas.insert(entradas.end(), objetivo.archivos.begin(), objetivo.archivos.end());
  const std::string sobre = salidaSobreEntrada(
      {kArchivoSeleccionCsv, kArchivoSeleccionDat, kArchivoSeleccionEspectros}, entradas);
  if (!sobre.empty()) return fallar(sobre);
  Seleccion s;
  // Selecting before the outputs are opened means a failed selection has not begun any of them.
  if (!seleccionar(b, objetivo, o.p, s, error)) return fallar(error);
  ArchivoReemplazo csv, dat, espectros;
  if (!csv.abrir(kArchivoSeleccionCsv, error) || !dat.abrir(kArchivoSeleccionDat, error) ||
      !espectros.abrir(kArchivoSeleccionEspectros, error))
    return fallar("no se pudo crear el resultado (" + error + ")");
  escribirSeleccionCsv(csv.get(), b, s);
  escribirSeleccionDat(dat.get(), b, s, objetivo, o.p);
  escribirSeleccionEspectros(espectros.get(), b, s);
  std::vector<std::string> errores;
  // Fewer than three confirmed files is a failure of the run; the first non-empty message gives
  // its cause.
  if (confirmarTodos({&csv, &dat, &espectros}, errores) != 3) {
    for (const std::string& e : errores)
      if (!e.empty()) return fallar("fallo la escritura de la seleccion (" + e + ")");
    return fallar("fallo la escritura de la seleccion");
  }
  std::printf("%zu registros, error %.6g; %s\n", s.elegidos.size(), s.error,
              s.local ? "ningun cambio de un registro lo baja"
                      : "se detuvo en el limite de pasadas, sin saber si un cambio lo baja");
  // A summary that cannot be written makes the status a failure, though the result files are
  // already in place.
  return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
