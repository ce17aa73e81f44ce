// graficar-espectro: draws results files of espectro as an SVG picture.
// Usage: graficar-espectro [--log | --tripartito] [--media] [ENTRADA...]
// [-o SALIDA.svg]; by default "salida.dat" and "espectro.svg" in the working
// directory, and, as always, graficar-espectro ENTRADA SALIDA.svg.
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "archivos/identidad.h"
#include "archivos/reemplazo.h"
#include "formato/ajuste.h"
#include "formato/ordenes.h"
#include "formato/salida_dat.h"
#include "formato/salida_rotd.h"
#include "formato/texto.h"
#include "graficar/ajuste.h"
#include "graficar/escalamiento.h"
#include "graficar/seleccion.h"
#include "graficar/svg.h"
#include "resultados/resultados.h"

namespace {

#ifndef ESPECTRO_VERSION
#define ESPECTRO_VERSION "desconocida"
#endif

const char* const kUso =
    "uso: graficar-espectro [--log | --loglog | --tripartito] [--media] [ENTRADA...] [-o "
    "SALIDA.svg]\n"
    "     graficar-espectro ENTRADA SALIDA.svg\n"
    "     graficar-espectro [--log | --loglog] --objetivo=OBJETIVO --escalamiento=escalamiento.csv "
    "[-o SALIDA.svg]\n"
    "     graficar-espectro --ajuste=CARPETA [-o SALIDA.svg]\n"
    "     graficar-espectro --seleccion=seleccion.csv [-o SALIDA.svg]\n";

const char* const kAyuda =
    "\n"
    "Dibuja en SVG los archivos de resultados de espectro (por omision 'salida.dat'\n"
    "en 'espectro.svg'): Psa y Sa arriba, Sd abajo; varios archivos en un dibujo.\n"
    "\n"
    "  --log         el eje de periodos logaritmico\n"
    "  --loglog      Psa contra el periodo, los dos ejes logaritmicos\n"
    "  --tripartito  Psv con diagonales de Sd y Psa constantes, en log-log\n"
    "  --media       la media y la desviacion de una suite en una misma grilla\n"
    "  --objetivo=OBJETIVO --escalamiento=CSV  el objetivo, los espectros escalados\n"
    "                que da escalar-registros, su media y el rango sombreado\n"
    "  --ajuste=CARPETA  el ajuste de ajustar-registro en la carpeta: el objetivo,\n"
    "                el espectro de la semilla y el ajustado, y sus aceleraciones\n"
    "                (por omision en CARPETA/ajuste.svg)\n"
    "  --seleccion=CSV  la seleccion de seleccionar-registros: el objetivo (y +-sigma),\n"
    "                los espectros escalados, su media y +-una desviacion, en log-log\n"
    "                (por omision en seleccion.svg)\n"
    "  -o SALIDA     el dibujo, un nombre que termine en .svg\n"
    "  --            lo que sigue son archivos, aunque empiece con '-'\n"
    "  -h, --help    esta ayuda\n"
    "      --version la version\n"
    "Manual: man graficar-espectro\n";

int fallar(const std::string& mensaje) {
  std::fprintf(stderr, "graficar-espectro: %s\n", mensaje.c_str());
  return EXIT_FAILURE;
}

int errorDeUso(const std::string& mensaje) {
  std::fprintf(stderr, "graficar-espectro: %s\n%s", mensaje.c_str(), kUso);
  return 2;
}

struct Orden {
  enum class Accion { kDibujar, kAyuda, kVersion };
  Accion accion = Accion::kDibujar;
  OpcionesDibujo opciones;
  std::vector<std::string> entradas;
  std::string destino;
  std::string objetivo, escalamiento;  // a scaling's picture
  std::string ajuste;                  // a match's folder
  std::string seleccion;               // a selection's seleccion.csv
};

bool terminaEn(const std::string& texto, const char* final) {
  const std::size_t n = std::strlen(final);
  return texto.size() >= n && texto.compare(texto.size() - n, n, final) == 0;
}

// Returns the usage error, or empty when the command line is good.
// The picture is SVG whatever it is called: a name ending otherwise would
// mislead whoever opens it, unless it is a device or a FIFO.
// A link is written through, so the name it leads to is the one that counts
// (d.svg -> Datos.dat would overwrite the data file).
std::string destinoMalNombrado(const std::string& destino) {
  struct stat info;
  const bool existe = stat(destino.c_str(), &info) == 0;
  if (existe && (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))) return "";
  if (!terminaEn(destino, ".svg")) {
    return "el dibujo es SVG: de un nombre que termine en .svg, no '" + destino + "'";
  }
  char* real = existe ? realpath(destino.c_str(), nullptr) : nullptr;
  const std::string destinoReal = real != nullptr ? real : destino;
  std::free(real);
  if (terminaEn(destinoReal, ".svg")) return "";
  return "'" + destino + "' es un enlace a '" + destinoReal +
         "', que no es un .svg: el dibujo lo borraria; de otro nombre";
}

std::string leerOrden(int argc, char** argv, Orden& orden) {
  enum {
    kLog,
    kLogLog,
    kTripartito,
    kMedia,
    kObjetivo,
    kEscalamiento,
    kAjuste,
    kSalida,
    kSeleccion
  };
  const std::vector<OpcionDeOrden> opciones = {
      {"log", 0, false},   {"loglog", 0, false},  {"tripartito", 0, false},
      {"media", 0, false}, {"objetivo", 0, true}, {"escalamiento", 0, true},
      {"ajuste", 0, true}, {nullptr, 'o', true},  {"seleccion", 0, true}};
  bool vista = false;
  const LecturaDeOrden l =
      leerLineaDeOrdenes(argc, argv, opciones, [&](std::size_t k, const std::string& v) {
        switch (k) {
          case kLog:
          case kLogLog:
          case kTripartito:
            if (vista) return std::string("--log, --loglog y --tripartito no van juntos");
            vista = true;
            orden.opciones.vista = k == kLog      ? Vista::kLog
                                   : k == kLogLog ? Vista::kLogLog
                                                  : Vista::kTripartito;
            break;
          case kMedia:
            orden.opciones.media = true;
            break;
          case kObjetivo:
            orden.objetivo = v;
            break;
          case kEscalamiento:
            orden.escalamiento = v;
            break;
          case kAjuste:
            orden.ajuste = v;
            break;
          case kSeleccion:
            orden.seleccion = v;
            break;
          default:
            orden.destino = v;
        }
        return std::string();
      });
  switch (l.fin) {
    case LecturaDeOrden::Fin::kAyuda:
      orden.accion = Orden::Accion::kAyuda;
      return "";
    case LecturaDeOrden::Fin::kVersion:
      orden.accion = Orden::Accion::kVersion;
      return "";
    case LecturaDeOrden::Fin::kError:
      return l.error;
    case LecturaDeOrden::Fin::kSeguir:
      break;
  }
  orden.entradas = l.operandos;
  if (!orden.ajuste.empty()) {
    if (!orden.entradas.empty() || !orden.escalamiento.empty() || vista || orden.opciones.media) {
      return "--ajuste se dibuja solo: sin otros archivos ni vistas";
    }
    if (orden.destino.empty()) orden.destino = orden.ajuste + "/ajuste.svg";
    return destinoMalNombrado(orden.destino);
  }
  if (!orden.seleccion.empty()) {
    if (!orden.entradas.empty() || !orden.escalamiento.empty() || !orden.objetivo.empty() ||
        (vista && orden.opciones.vista != Vista::kLogLog) || orden.opciones.media) {
      return "--seleccion se dibuja solo, en log-log: sin otros archivos ni vistas";
    }
    if (orden.destino.empty()) orden.destino = "seleccion.svg";
    return destinoMalNombrado(orden.destino);
  }
  if (orden.objetivo.empty() != orden.escalamiento.empty()) {
    return "--objetivo y --escalamiento van juntos";
  }
  if (!orden.escalamiento.empty()) {
    if (!orden.entradas.empty()) return "con --escalamiento, los archivos son los que nombra";
    if (orden.opciones.media || orden.opciones.vista == Vista::kTripartito) {
      return "el escalamiento se dibuja en la vista lineal, en --log o en --loglog";
    }
    if (orden.destino.empty()) orden.destino = "escalamiento.svg";
    return destinoMalNombrado(orden.destino);
  }
  // The two-name form of old: the second name is the picture. A results
  // file given there by mistake would be overwritten, so it is refused.
  struct stat info;
  if (orden.destino.empty() && orden.entradas.size() == 2) {
    const std::string& segundo = orden.entradas[1];
    if (!terminaEn(segundo, ".svg") && stat(segundo.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      return "'" + segundo +
             "' ya existe y no es un .svg: para varios archivos, de el dibujo "
             "con -o";
    }
    orden.destino = segundo;
    orden.entradas.pop_back();
  }
  if (orden.entradas.empty()) orden.entradas.push_back(kArchivoResultados);
  if (orden.destino.empty()) orden.destino = "espectro.svg";
  return destinoMalNombrado(orden.destino);
}

// One results file: a spectrum, or the curves of a pair's results, which
// are drawn alone.
bool leerUno(const std::string& entrada, std::size_t cuantos, std::vector<Resultados>& espectros,
             std::string& error) {
  std::FILE* archivo = std::fopen(entrada.c_str(), "r");
  if (archivo == nullptr) {
    error = "no se pudo abrir '" + entrada + "': " + std::strerror(errno);
    return false;
  }
  bool leido = false;
  if (esResultadoDePar(archivo)) {
    leido = cuantos == 1 && leerResultadosDePar(archivo, espectros, error);
    if (cuantos != 1) error = "es de un par (espectro --rotd), y se dibuja solo";
  } else {
    espectros.emplace_back();
    leido = leerResultados(archivo, espectros.back(), error);
    espectros.back().origen = entrada;
  }
  std::fclose(archivo);
  if (!leido) error = entrada + ": " + error;
  return leido;
}

// A suite is drawn as one: every file must have the first one's periods
// and damping, or its mean would mean nothing.
bool mismaGrilla(const std::vector<Resultados>& espectros, const std::vector<std::string>& nombres,
                 std::string& error) {
  for (std::size_t k = 1; k < espectros.size(); ++k) {
    if (espectros[k].amortiguamiento != espectros[0].amortiguamiento) {
      error = formato(
          "--media pide un mismo amortiguamiento, y el de '%s' (%g) no es el de '%s' "
          "(%g)",
          nombres[k].c_str(), espectros[k].amortiguamiento, nombres[0].c_str(),
          espectros[0].amortiguamiento);
      return false;
    }
    bool igual = espectros[k].filas.size() == espectros[0].filas.size();
    for (std::size_t i = 0; igual && i < espectros[0].filas.size(); ++i) {
      igual = espectros[k].filas[i].T == espectros[0].filas[i].T;
    }
    if (!igual) {
      error = "--media pide una misma grilla de periodos, y la de '" + nombres[k] +
              "' no es la de '" + nombres[0] + "'";
      return false;
    }
  }
  return true;
}

// The picture replaces the destination only once complete: a failure
// leaves whatever stood there, and never removes a file it did not make.
// The picture `dibujo` writes, put in place of `destino` only once complete.
int escribirSvg(const std::string& destino, const std::function<void(std::FILE*)>& dibujo) {
  std::string error;
  ArchivoReemplazo salida;
  if (!salida.abrir(destino, error)) return fallar("no se pudo crear '" + destino + "': " + error);
  dibujo(salida.get());
  if (!salida.confirmar(error)) return fallar("no se pudo escribir '" + destino + "': " + error);
  return EXIT_SUCCESS;
}

int escribirDibujo(const std::string& destino, const std::vector<Resultados>& espectros,
                   const OpcionesDibujo& opciones) {
  std::string error;
  if (!dibujable(espectros, opciones, error)) return fallar(error);
  return escribirSvg(destino, [&](std::FILE* s) { dibujar(s, espectros, opciones); });
}

int graficar(const Orden& orden) {
  // Through a link the picture could be written over a file it draws, or
  // over any other input: compared as files, not as names.
  std::vector<std::string> entradas = orden.entradas;
  if (!orden.ajuste.empty()) {
    for (const char* n :
         {kArchivoAjusteCsv, kArchivoRegistro, kArchivoAjustado, kArchivoComponente1,
          kArchivoAjustado1, kArchivoComponente2, kArchivoAjustado2}) {
      entradas.push_back(orden.ajuste + "/" + n);
    }
  }
  if (!orden.escalamiento.empty()) {
    for (const std::string& e :
         {orden.objetivo, orden.escalamiento, informeJunto(orden.escalamiento)}) {
      entradas.push_back(e);
    }
  }
  if (!orden.seleccion.empty()) {
    entradas.push_back(orden.seleccion);
    entradas.push_back(espectrosJunto(orden.seleccion));
  }
  const std::string entrada = entradaEnDestino(orden.destino, entradas);
  if (!entrada.empty()) {
    return fallar("'" + orden.destino + "' es el mismo archivo que '" + entrada +
                  "' (un enlace u otro nombre del mismo archivo): el dibujo lo borraria; no se "
                  "modifico ningun archivo");
  }
  std::vector<Resultados> espectros;
  std::string error;
  OpcionesDibujo opciones = orden.opciones;
  if (!orden.ajuste.empty()) {
    DibujoAjuste d;
    if (!leerAjuste(orden.ajuste, d, error)) return fallar(error);
    return escribirSvg(orden.destino, [&](std::FILE* s) { dibujarAjuste(s, d); });
  }
  if (!orden.seleccion.empty()) {
    if (!curvasDeSeleccion(orden.seleccion, espectros, opciones, error)) return fallar(error);
    return escribirDibujo(orden.destino, espectros, opciones);
  }
  if (!orden.escalamiento.empty()) {
    Objetivo objetivo;
    if (!leerObjetivo(orden.objetivo, objetivo, error)) return fallar("--objetivo: " + error);
    for (const std::string& aviso : objetivo.avisos)
      std::fprintf(stderr, "graficar-espectro: aviso: --objetivo: %s\n", aviso.c_str());
    if (!curvasDeEscalamiento(orden.escalamiento, objetivo, espectros, opciones, error)) {
      return fallar(error);
    }
    return escribirDibujo(orden.destino, espectros, opciones);
  }
  for (const std::string& entrada : orden.entradas) {
    if (!leerUno(entrada, orden.entradas.size(), espectros, error)) return fallar(error);
  }
  const bool par = espectros.size() != orden.entradas.size();
  if (orden.opciones.media && par) {
    return fallar(orden.entradas[0] + ": --media es para una suite de registros, no para un par");
  }
  if (orden.opciones.media && !mismaGrilla(espectros, orden.entradas, error)) return fallar(error);
  if (!dibujable(espectros, orden.opciones, error)) {
    return fallar(espectros.size() == 1 ? orden.entradas[0] + ": " + error : error);
  }
  return escribirDibujo(orden.destino, espectros, orden.opciones);
}

}  // namespace

int main(int argc, char** argv) {
  Orden orden;
  const std::string uso = leerOrden(argc, argv, orden);
  if (!uso.empty()) return errorDeUso(uso);
  if (orden.accion != Orden::Accion::kDibujar) {
    if (orden.accion == Orden::Accion::kAyuda) {
      std::fputs(kUso, stdout);
      std::fputs(kAyuda, stdout);
    } else {
      std::fputs("graficar-espectro " ESPECTRO_VERSION "\n", stdout);
    }
    return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
  }
  std::signal(SIGXFSZ, SIG_IGN);
  limpiarTemporalesAlTerminar();
  try {
    return graficar(orden);
  } catch (const std::bad_alloc&) {
    return fallar("no hay memoria suficiente");
  }
}
