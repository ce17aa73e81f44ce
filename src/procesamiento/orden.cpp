/*
 * Turns the command line of procesar-registro into an OrdenProcesar. leerOrdenProcesar hands a
 * table of options to leerLineaDeOrdenes, whose callback passes an option's position in that table
 * and its text to tomarOpcion; this checks the text with numero and par, then stores the value or
 * returns a message saying what is wrong. Conditions that span several options are checked only
 * after the whole line has been read. The caller gets -1 with a complete order, or the status to
 * exit with.
 */
#include "procesamiento/orden.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>

#include "archivos/identidad.h"
#include "formato/ordenes.h"
#include "formato/texto.h"

#ifndef ESPECTRO_VERSION
// Used when the build defines no version, so that finDeLectura still has a string to print.
#define ESPECTRO_VERSION "desconocida"
#endif

namespace {

const char* const kUso =
    "uso: procesar-registro [-q] [-f] [--esquinas=F1:F2|snr|magnitud] [--ruido=S]\n"
    "                       [--magnitud=M] [--banda-snr=FA:FB] [--orden=N] [--ahusado=F]\n"
    "                       [--instrumento=T:Z|no] [--recortar] -o DESTINO CARPETA...\n";

// The ranges and defaults in this text are written by hand, as are the ranges in tomarOpcion's
// messages: a change to kOrdenMaximo, kAhusadoPorOmision or the 0.2 and 5 Hz of OrdenProcesar has
// to be repeated here.
const char* const kAyuda =
    "\n"
    "Procesa el registro sin corregir de cada carpeta (Aceleracion.dat, o H1.dat y H2.dat):\n"
    "deshace la respuesta del instrumento, quita la media y la tendencia, ahusa los extremos,\n"
    "rellena con ceros, filtra pasa banda sin fase y corrige la linea base del desplazamiento.\n"
    "Escribe en DESTINO/<carpeta>/ el registro procesado (los mismos nombres, con su\n"
    "Datos.dat) y en DESTINO procesamiento.csv y procesamiento.dat.\n"
    "\n"
    "  -o DESTINO          la carpeta de los resultados\n"
    "  --esquinas=F1:F2    las esquinas del filtro en Hz, 0 < F1 < F2 (a -3 dB)\n"
    "  --esquinas=snr      los bordes de la banda con senal/ruido de 3 o mas que contiene\n"
    "                      --banda-snr; el ruido, los primeros --ruido=S segundos (por omision\n"
    "                      cuando se da --ruido)\n"
    "  --esquinas=magnitud las de la magnitud (--magnitud): 0.5 y 25 Hz bajo M 3.5, 0.3 y\n"
    "                      35 Hz bajo M 5.5, 0.1 y 40 Hz desde M 5.5 (a lo sumo 0.75 de Nyquist)\n"
    "  --ruido=S           los primeros S segundos del registro son ruido (antes del sismo)\n"
    "  --banda-snr=FA:FB   la banda que las esquinas por SNR deben contener, Hz (0.2:5)\n"
    "  --magnitud=M        la magnitud del sismo, de -2 a 10\n"
    "  --orden=N           el orden del filtro, de 1 a 8 (4)\n"
    "  --ahusado=F         la fraccion de la duracion ahusada en cada extremo, 0 a 0.5 (0.05)\n"
    "  --instrumento=T:Z   el periodo (s, hasta 1) y el amortiguamiento (fraccion del critico,\n"
    "                      menor que 1) del instrumento, para deshacer su respuesta; 'no', sin\n"
    "  --recortar          quita los ceros del relleno (bandera 'recortado')\n"
    "  -f                  reemplaza un DESTINO que no es de una corrida de este programa\n"
    "  -q                  sin una linea por componente en la consola\n"
    "  -h, --help          esta ayuda\n"
    "  --version           la version\n"
    "Manual: man procesar-registro\n";

int usoIncorrecto(const std::string& mensaje) {
  std::fprintf(stderr, "procesar-registro: %s\n%s", mensaje.c_str(), kUso);
  return 2;
}

// The whole text must be one finite number: '4x' leaves fin on the x and fails, as do an empty
// text and an infinity. valor is written even on failure, so it means something only after a true.
bool numero(const std::string& texto, double& valor) {
  char* fin = nullptr;
  valor = numeroDecimal(texto.c_str(), &fin);
  return !texto.empty() && *fin == '\0' && std::isfinite(valor);
}

// Splits at the first colon: '0.1:25' gives a = 0.1 and b = 25. No colon, or nothing on one side
// of it, is a failure, and b is left untouched when the first half is wrong.
bool par(const std::string& texto, double& a, double& b) {
  const std::size_t dos = texto.find(':');
  return dos != std::string::npos && numero(texto.substr(0, dos), a) &&
         numero(texto.substr(dos + 1), b);
}

// An empty string means the option was accepted; otherwise the text is the usage error to show.
std::string tomarOpcion(std::size_t k, const std::string& v, OrdenProcesar& o) {
  // Same order as the table in leerOrdenProcesar, because k is an index into it: an option
  // inserted in only one of the two shifts the meaning of those after it.
  enum {
    kSilencioso,
    kForzar,
    kDestino,
    kEsquinas,
    kMagnitud,
    kOrden,
    kAhusado,
    kInstrumento,
    kRecortar,
    kRuido,
    kBandaSnr
  };
  double a = 0.0, b = 0.0;
  switch (k) {
    case kSilencioso:
      o.silencioso = true;
      break;
    case kForzar:
      o.forzar = true;
      break;
    case kDestino:
      if (v.empty()) return "-o: falta la carpeta de los resultados";
      o.destino = v;
      break;
    case kEsquinas:
      // The three ways to give the corners exclude one another, so the earlier choice is cleared
      // first: 'snr' followed by 0.1:25 leaves porSnr false and only the numbers.
      o.porMagnitud = o.porSnr = false;
      o.esquinas.reset();
      if (v == "magnitud") {
        o.porMagnitud = true;
      } else if (v == "snr") {
        o.porSnr = true;
      } else if (par(v, a, b) && a > 0.0 && a < b) {
        o.esquinas = Esquinas{a, b};
      } else {
        return "--esquinas=" + v + ": F1:F2 en Hz con 0 < F1 < F2, 'snr' o 'magnitud'";
      }
      break;
    case kMagnitud:
      if (!numero(v, a) || a < kMagnitudMinima || a > kMagnitudMaxima)
        return "--magnitud=" + v + ": un numero de -2 a 10";
      o.magnitud = a;
      break;
    case kOrden:
      // The range is tested on the double, before the cast to int; 4.0 passes as 4, while 4.5
      // differs from its floor and is refused.
      if (!numero(v, a) || a != std::floor(a) || a < 1 || a > kOrdenMaximo)
        return "--orden=" + v + ": un entero de 1 a 8";
      o.orden = static_cast<int>(a);
      break;
    case kAhusado:
      if (!numero(v, a) || a < 0.0 || a > kAhusadoMaximo)
        return "--ahusado=" + v + ": una fraccion de 0 a 0.5";
      o.ahusado = a;
      break;
    case kInstrumento:
      // 'no' is recorded apart from an absent option, since both leave instrumento empty. The two
      // branches undo each other, so the last one given holds.
      if (v == "no") {
        o.sinInstrumento = true;
        o.instrumento.reset();
      } else if (par(v, a, b) && a > 0.0 && a <= kPeriodoInstrumentoMaximo && b >= 0.0 && b < 1.0) {
        o.instrumento = Instrumento{a, b};
        o.sinInstrumento = false;
      } else {
        return "--instrumento=" + v +
               ": T:Z, el periodo en s (mayor que 0 y hasta 1) y el amortiguamiento (de 0 a "
               "menos de 1), o 'no'";
      }
      break;
    case kRecortar:
      o.recortar = true;
      break;
    case kRuido:
      // A day of pre-event is beyond any logger's buffer.
      if (!numero(v, a) || a <= 0.0 || a > kRuidoMaximo)
        return "--ruido=" + v + ": los segundos de ruido al comienzo, mas de 0 y hasta 86400";
      o.ruido = a;
      break;
    default:
      // kBandaSnr lands here, and so would a new enumerator without a case of its own. The 0.2:5
      // default is overwritten only once both ends have passed.
      if (!par(v, a, b) || a <= 0.0 || a >= b)
        return "--banda-snr=" + v + ": FA:FB en Hz con 0 < FA < FB";
      o.bandaSnrDesde = a;
      o.bandaSnrHasta = b;
  }
  return std::string();
}

}  // namespace

int leerOrdenProcesar(int argc, char** argv, OrdenProcesar& o) {
  // Long name, short letter (nullptr or 0 for none) and whether a value follows.
  const std::vector<OpcionDeOrden> opciones = {
      {"silencioso", 'q', false}, {nullptr, 'f', false},    {nullptr, 'o', true},
      {"esquinas", 0, true},      {"magnitud", 0, true},    {"orden", 0, true},
      {"ahusado", 0, true},       {"instrumento", 0, true}, {"recortar", 0, false},
      {"ruido", 0, true},         {"banda-snr", 0, true}};
  const LecturaDeOrden l =
      leerLineaDeOrdenes(argc, argv, opciones,
                         [&](std::size_t k, const std::string& v) { return tomarOpcion(k, v, o); });
  const int fin = finDeLectura(l, "procesar-registro", ESPECTRO_VERSION, kUso, kAyuda);
  if (fin >= 0) return fin;
  // The options may come in any order, so a missing one can be told only now.
  if (o.destino.empty()) return usoIncorrecto("falta -o DESTINO, la carpeta de los resultados");
  // This asks whether a magnitude was given, not whether it is zero: --magnitud=0 is accepted.
  if (o.porMagnitud && !o.magnitud) return usoIncorrecto("--esquinas=magnitud: falta --magnitud=M");
  for (const std::string& a : l.operandos) {
    if (!esCarpeta(a)) return usoIncorrecto("'" + a + "' no es una carpeta");
    o.carpetas.push_back(a);
  }
  if (o.carpetas.empty()) return usoIncorrecto("faltan las carpetas de los registros");
  return -1;
}
