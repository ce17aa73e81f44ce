// escalar-registros: the scale factors of a suite of records to a target
// spectrum, from the results each folder's run of espectro left. Usage:
//   escalar-registros --objetivo=F --rango=T1:T2 [--medida=M] [--criterio=F] CARPETA...
//   escalar-registros --objetivo=F --tabla --periodos=LISTA
#include <sys/stat.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "archivos/identidad.h"
#include "archivos/reemplazo.h"
#include "dominio/escala.h"
#include "escalamiento/escalar.h"
#include "escalamiento/tablas.h"
#include "formato/ordenes.h"
#include "formato/texto.h"
#include "lectura/periodos.h"

#ifndef ESPECTRO_VERSION
// Used when the build defines no version of its own; leerOrden hands the text to finDeLectura.
#define ESPECTRO_VERSION "desconocida"
#endif

namespace {

const char* const kUso =
    "uso: escalar-registros --objetivo=OBJETIVO --rango=T1:T2 [--medida=M] [--criterio=F] "
    "CARPETA...\n"
    "     escalar-registros --objetivo=OBJETIVO --tabla --periodos=LISTA\n";

const char* const kAyuda =
    "\n"
    "Escribe escalamiento.csv y escalamiento.dat con el factor de cada registro, el de\n"
    "minimos cuadrados de logaritmos en el rango de periodos, leido de salida.csv (o\n"
    "salida_rotd.csv) de cada carpeta.\n"
    "\n"
    "  --objetivo=OBJETIVO  un archivo de dos columnas, periodo [s] y Sa [g], o\n"
    "                       asce7:SDS=..,SD1=..,TL=..[,mce] (ASCE 7-16, 11.4.6)\n"
    "  --rango=T1:T2        los periodos del ajuste, en s\n"
    "  --medida=M           psa (salida.csv), rotd50, rotd100, media_geometrica o\n"
    "                       srss (salida_rotd.csv); psa por omision\n"
    "  --criterio=F         ademas un factor comun c >= 1: la media escalada, al menos\n"
    "                       F veces el objetivo en todo el rango\n"
    "  --tabla --periodos=LISTA  solo el objetivo, en objetivo.csv (LISTA: un\n"
    "                       archivo o T1:T2:N, como en espectro)\n"
    "  -h, --help           esta ayuda\n"
    "  --version            la version\n"
    "Manual: man escalar-registros\n";

// What the command line asked for, filled by leerOrden before any file is read. `desde` and
// `hasta` are the two ends of `rango`, set by leerRango and left at zero with --tabla, which uses
// just `objetivo` and `periodos`. A `criterio` of 0 means none was given, since criterioInvalido
// refuses a 0 typed by the user.
struct Orden {
  std::string objetivo, rango, medida = "psa", periodos;
  double desde = 0.0, hasta = 0.0;
  double criterio = 0.0;
  bool tabla = false;
  std::vector<std::string> carpetas;
};

// Status 2 tells a badly written command line from a run that failed, which fallar ends with
// EXIT_FAILURE; the usage text goes along only here.
int usoIncorrecto(const std::string& mensaje) {
  std::fprintf(stderr, "escalar-registros: %s\n%s", mensaje.c_str(), kUso);
  return 2;
}

int fallar(const std::string& mensaje) {
  std::fprintf(stderr, "escalar-registros: %s\n", mensaje.c_str());
  return EXIT_FAILURE;
}

// Splits "T1:T2" by letting each number stop where its text ends: in "0.2:1.5" the first must stop
// at the colon and the second at the end of the text, so "0.2:1.5s" and "0.2" are refused. The
// comparisons also turn away NaN, and a finite `hasta` above `desde` keeps both finite. The
// outputs may be changed even when it returns false.
bool leerRango(const std::string& texto, double& desde, double& hasta) {
  char* fin = nullptr;
  desde = numeroDecimal(texto.c_str(), &fin);
  if (fin == texto.c_str() || *fin != ':') return false;
  const char* resto = fin + 1;
  hasta = numeroDecimal(resto, &fin);
  return fin != resto && *fin == '\0' && desde > 0.0 && hasta > desde && std::isfinite(hasta);
}

// -1 to go on; otherwise the exit status.
int leerOrden(int argc, char** argv, Orden& o) {
  // These values are positions in `opciones` below, because the callback receives an option's
  // index and not its name. A new option must take the same place in both lists, or its value
  // lands in another field.
  enum { kObjetivo, kRango, kMedida, kPeriodos, kCriterio, kTabla };
  const std::vector<OpcionDeOrden> opciones = {{"objetivo", 0, true}, {"rango", 0, true},
                                               {"medida", 0, true},   {"periodos", 0, true},
                                               {"criterio", 0, true}, {"tabla", 0, false}};
  const LecturaDeOrden l =
      leerLineaDeOrdenes(argc, argv, opciones, [&](std::size_t k, const std::string& v) {
        switch (k) {
          case kObjetivo:
            o.objetivo = v;
            break;
          case kRango:
            o.rango = v;
            break;
          case kMedida:
            o.medida = v;
            break;
          case kPeriodos:
            o.periodos = v;
            break;
          case kTabla:
            o.tabla = true;
            break;
          // The case left over is kCriterio. It is checked while the line is being read, so a bad
          // value is refused even in a run with --tabla.
          default: {
            char* fin = nullptr;
            o.criterio = numeroDecimal(v.c_str(), &fin);
            // The empty text needs its own test: there `fin` already points at the terminating
            // NUL, so the check for leftover characters would let it pass as a number.
            if (v.empty() || *fin != '\0' || !std::isfinite(o.criterio)) {
              return "--criterio=" + v + ": debe ser un numero (0.9, 1.3)";
            }
            const std::string invalido = criterioInvalido(o.criterio);
            if (!invalido.empty()) return "--criterio=" + v + ": " + invalido;
          }
        }
        // An empty string accepts the option; the other returns carry the reason for refusing it.
        return std::string();
      });
  // Comes before the checks for missing options, so that asking for the help or the version does
  // not also require --objetivo.
  const int fin = finDeLectura(l, "escalar-registros", ESPECTRO_VERSION, kUso, kAyuda);
  if (fin >= 0) return fin;
  o.carpetas = l.operandos;
  if (o.objetivo.empty()) return usoIncorrecto("falta --objetivo");
  // The table needs neither range, measure nor folders, so this branch returns before those are
  // checked.
  if (o.tabla) {
    if (o.periodos.empty()) return usoIncorrecto("--tabla pide --periodos=LISTA");
    if (!o.carpetas.empty()) return usoIncorrecto("--tabla no toma carpetas");
    return -1;
  }
  if (o.rango.empty()) return usoIncorrecto("falta --rango=T1:T2");
  if (!leerRango(o.rango, o.desde, o.hasta)) {
    return usoIncorrecto("--rango=" + o.rango + ": se escribe T1:T2, con 0 < T1 < T2, en s");
  }
  if (o.carpetas.empty()) return usoIncorrecto("faltan las carpetas de los registros");
  if (!medidaConocida(o.medida)) {
    return usoIncorrecto("--medida=" + o.medida +
                         ": se toman psa, rotd50, rotd100, media_geometrica y srss");
  }
  return -1;
}

// Both files, or neither.
int escribir(const Escalamiento& e) {
  // Both outputs are opened before either is written, so that a failure to create the second is
  // found while neither has been confirmed.
  ArchivoReemplazo dat, csv;
  std::string razon;
  if (!dat.abrir(kArchivoEscalamientoDat, razon) || !csv.abrir(kArchivoEscalamientoCsv, razon)) {
    return fallar("no se pudo crear el resultado (" + razon + ")");
  }
  escribirEscalamientoDat(dat.get(), e);
  escribirEscalamientoCsv(csv.get(), e);
  const Confirmacion c = confirmarJuntos(dat, csv);
  if (!c.errorPrimero.empty())
    return fallar("fallo la escritura de 'escalamiento.dat' (" + c.errorPrimero + ")");
  // `c.primero` says whether the first file was already in place when the second failed. The
  // message then adds it, because the two files on disk may come from different runs.
  if (!c.segundo)
    return fallar("fallo la escritura de 'escalamiento.csv' (" + c.errorSegundo + ")" +
                  (c.primero ? "; 'escalamiento.dat' ya se habia escrito" : ""));
  return EXIT_SUCCESS;
}

// The results of an earlier run that a failed one did not replace are
// not its results: kept, since they may be worth something, but named.
int fallarAnteriores(const std::string& mensaje, std::initializer_list<const char*> resultados) {
  const int estado = fallar(mensaje);
  avisarAnteriores("escalar-registros",
                   std::vector<std::string>(resultados.begin(), resultados.end()));
  return estado;
}

int fallarSuite(const std::string& mensaje) {
  return fallarAnteriores(mensaje, {kArchivoEscalamientoCsv, kArchivoEscalamientoDat});
}

// The same record twice counts twice in the suite's mean: the same folder
// under two names, or two folders whose spectra are the same, value for value.
bool sinRepetidos(const std::vector<EspectroRegistro>& suite, std::string& error) {
  // Compares each folder with those before it and stops at the first match: for A, B, A it tries A
  // with B, then finds the third equal to the first.
  for (std::size_t j = 1; j < suite.size(); ++j) {
    for (std::size_t i = 0; i < j; ++i) {
      const EspectroRegistro &a = suite[i], &b = suite[j];
      const bool misma = mismoArchivo(a.carpeta, b.carpeta);
      // Different folders count as repeated only when both periods and ordinates are exactly
      // equal; a difference in one value is enough to keep them apart.
      if (!misma && (a.periodos != b.periodos || a.sa != b.sa)) continue;
      error = "'" + a.carpeta + "' y '" + b.carpeta + "' " +
              (misma ? "son la misma carpeta" : "tienen el mismo espectro, valor por valor") +
              ": el mismo registro contaria dos veces en la suite y en su media; de cada "
              "registro, una carpeta";
      return false;
    }
  }
  return true;
}

// A target is a spectrum of one damping, and the suite's mean is taken
// across its records: spectra of different dampings do not mix.
bool unAmortiguamiento(const std::vector<EspectroRegistro>& suite, double& amortiguamiento,
                       std::string& error) {
  const EspectroRegistro* primero = nullptr;
  for (const EspectroRegistro& r : suite) {
    // A record with a negative damping takes no part in the comparison. If that holds for all of
    // them, `amortiguamiento` keeps the value the caller gave it.
    if (r.amortiguamiento < 0.0) continue;
    if (primero == nullptr) {
      primero = &r;
      amortiguamiento = r.amortiguamiento;
    } else if (r.amortiguamiento != primero->amortiguamiento) {
      error = formato("'%s' se calculo con un amortiguamiento de %g y '%s' con uno de %g: el "
                      "objetivo es de un amortiguamiento, y la suite se escala y promedia en "
                      "uno; calcule todas las carpetas con el mismo",
                      primero->carpeta.c_str(), primero->amortiguamiento, r.carpeta.c_str(),
                      r.amortiguamiento);
      return false;
    }
  }
  return true;
}

// The common factor's line: where the criterion binds, or that it does not
// and how far above it the mean stays.
void decirCriterio(const Escalamiento& e) {
  if (e.comun.obliga) {
    std::printf("factor comun %.4f: la media escalada es %g veces el objetivo en T = %g s, donde "
                "el criterio obliga\n",
                e.comun.c, e.criterio, e.comun.periodo);
  } else {
    std::printf("factor comun 1: el criterio (%g veces el objetivo) no obliga; la media es al "
                "menos %.4g veces el objetivo, en T = %g s\n",
                e.criterio, e.comun.razonMinima, e.comun.periodo);
  }
}

int escalarSuite(const Orden& o, const Objetivo& objetivo) {
  // Gathers every file the run will read, the target's and each folder's, so that an output that
  // would overwrite one of them is refused before anything is opened for writing.
  std::vector<std::string> entradas = objetivo.archivos;
  for (const std::string& carpeta : o.carpetas) {
    for (const std::string& archivo : archivosDeCarpeta(carpeta, o.medida)) entradas.push_back(archivo);
  }
  const std::string sobre =
      salidaSobreEntrada({kArchivoEscalamientoDat, kArchivoEscalamientoCsv}, entradas);
  if (!sobre.empty()) return fallar(sobre);
  Escalamiento e;
  e.desde = o.desde;
  e.hasta = o.hasta;
  e.objetivo = objetivo.descripcion;
  e.medida = o.medida;
  e.criterio = o.criterio;
  std::string error;
  // The suite keeps the order of the command line; the loops below rely on `factores[k]` belonging
  // to `suite[k]`.
  for (const std::string& carpeta : o.carpetas) {
    EspectroRegistro r;
    if (!leerEspectroDeCarpeta(carpeta, o.medida, r, error)) return fallarSuite(error);
    e.suite.push_back(r);
  }
  // The order matters: repeated records and mixed dampings are refused before any factor is
  // computed, and unAmortiguamiento also fills `e.amortiguamiento` on the way. `error` holds the
  // reason of the first check that failed.
  if (!sinRepetidos(e.suite, error) || !unAmortiguamiento(e.suite, e.amortiguamiento, error) ||
      !escalar(objetivo, e, error)) {
    return fallarSuite(error);
  }
  for (std::size_t k = 0; k < e.suite.size(); ++k) {
    // The practice limits apply to what the record is finally multiplied by, its own factor times
    // the common one: 3.2 alone is within 4, but with a common factor of 1.3 it becomes 4.16 and
    // draws the warning. The warning does not change the exit status.
    const double f = e.factores[k].factor * e.comun.c;
    const std::string fuera = factorFueraDeLaPractica(f);
    if (!fuera.empty())
      std::fprintf(stderr, "escalar-registros: aviso: '%s': %s\n", e.suite[k].carpeta.c_str(),
                   fuera.c_str());
  }
  // The files are written before the factors are printed, so standard output never lists factors
  // of a run whose results could not be saved.
  const int estado = escribir(e);
  if (estado != EXIT_SUCCESS) return estado;
  for (std::size_t k = 0; k < e.suite.size(); ++k) {
    std::printf("%s: factor %.4f (ecm %.4f)\n", e.suite[k].carpeta.c_str(),
                e.factores[k].factor * e.comun.c, e.factores[k].ecm);
  }
  if (e.criterio > 0.0) decirCriterio(e);
  // Output is buffered, so a full disk or a closed descriptor may show only at this flush; the
  // status is then a failure although both files are already written.
  return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

int tabular(const Orden& o, const Objetivo& objetivo) {
  std::vector<std::string> entradas = objetivo.archivos;
  // The list may be a file, so it joins the inputs that objetivo.csv must not overwrite; the
  // T1:T2:N form is added in the same way.
  entradas.push_back(o.periodos);
  const std::string sobre = salidaSobreEntrada({kArchivoObjetivoCsv}, entradas);
  if (!sobre.empty()) return fallar(sobre);
  ListaPeriodos lista;
  std::string error;
  if (!leerListaPeriodos(o.periodos, lista, error)) {
    return fallarAnteriores(error, {kArchivoObjetivoCsv});
  }
  // `sigma` grows only if the target provides that function, so it ends either empty or with one
  // value per period, in step with `sa`.
  std::vector<double> sa(lista.periodos.size()), sigma;
  for (std::size_t i = 0; i < sa.size(); ++i) {
    // Every ordinate is computed before the output is opened, so one period the target cannot
    // answer ends the run without touching an earlier objetivo.csv.
    if (!saObjetivo(objetivo, lista.periodos[i], sa[i], error)) {
      return fallarAnteriores(error, {kArchivoObjetivoCsv});
    }
    if (objetivo.sigma) sigma.push_back(objetivo.sigma(lista.periodos[i]));
  }
  ArchivoReemplazo csv;
  if (!csv.abrir(kArchivoObjetivoCsv, error))
    return fallar("no se pudo crear 'objetivo.csv' (" + error + ")");
  // The null pointer tells the writer that the target has no sigma.
  escribirObjetivoCsv(csv.get(), lista.periodos, sa, objetivo.sigma ? &sigma : nullptr);
  if (!csv.confirmar(error)) return fallar("fallo la escritura de 'objetivo.csv' (" + error + ")");
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  Orden o;
  const int estado = leerOrden(argc, argv, o);
  if (estado >= 0) return estado;
  // By default this signal kills the process when a file passes the size limit. Ignored, the write
  // fails with an error instead, which the writing functions can report.
  std::signal(SIGXFSZ, SIG_IGN);
  limpiarTemporalesAlTerminar();
  Objetivo objetivo;
  std::string error;
  if (!leerObjetivo(o.objetivo, objetivo, error)) {
    // The target is read before the two modes part, so the earlier results to name are chosen here
    // by the mode asked for.
    return fallarAnteriores("--objetivo: " + error,
                            o.tabla ? std::initializer_list<const char*>{kArchivoObjetivoCsv}
                                    : std::initializer_list<const char*>{kArchivoEscalamientoCsv,
                                                                         kArchivoEscalamientoDat});
  }
  for (const std::string& aviso : objetivo.avisos)
    std::fprintf(stderr, "escalar-registros: aviso: --objetivo: %s\n", aviso.c_str());
  return o.tabla ? tabular(o, objetivo) : escalarSuite(o, objetivo);
}
