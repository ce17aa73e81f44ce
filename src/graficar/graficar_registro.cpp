// graficar-registro: the picture of a record. Usage:
//   graficar-registro CARPETA|ARCHIVO [--konno-ohmachi=B] [-o SALIDA.svg]
#include <sys/stat.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "archivos/identidad.h"
#include "archivos/reemplazo.h"
#include "formato/ordenes.h"
#include "formato/texto.h"
#include "graficar/registro.h"
#include "medidas/energia.h"
#include "medidas/konno_ohmachi.h"
#include "medidas/lectura.h"

#ifndef ESPECTRO_VERSION
#define ESPECTRO_VERSION "desconocida"
#endif

namespace {

const char* const kUso =
    "uso: graficar-registro CARPETA|ARCHIVO [--konno-ohmachi=B] [--comparar=CARPETA|ARCHIVO]\n"
    "                       [-o SALIDA.svg]\n";

const char* const kAyuda =
    "\n"
    "Dibuja en SVG un registro (el Aceleracion.dat de la carpeta, o el H1.dat de un\n"
    "par, o el archivo dado): aceleracion, velocidad y desplazamiento, la curva de\n"
    "Husid con la duracion significativa, y el espectro de Fourier, en bruto y\n"
    "suavizado; por omision en 'registro.svg'.\n"
    "\n"
    "  --konno-ohmachi=B  el ancho de banda del suavizado (40 por omision)\n"
    "  --comparar=C       ademas, en gris, el registro de antes (el original de uno\n"
    "                     procesado), en el tiempo del procesado\n"
    "  -o SALIDA          el dibujo, un nombre que termine en .svg\n"
    "  -h, --help         esta ayuda\n"
    "  --version          la version\n"
    "Manual: man graficar-registro\n";

struct Orden {
  std::string entrada, destino = "registro.svg", antes;
  double b = 40.0;
};

int fallar(const std::string& mensaje) {
  std::fprintf(stderr, "graficar-registro: %s\n", mensaje.c_str());
  return EXIT_FAILURE;
}

int errorDeUso(const std::string& mensaje) {
  std::fprintf(stderr, "graficar-registro: %s\n%s", mensaje.c_str(), kUso);
  return 2;
}

bool terminaEn(const std::string& texto, const char* final) {
  const std::size_t n = std::strlen(final);
  return texto.size() >= n && texto.compare(texto.size() - n, n, final) == 0;
}

// -1 to go on; otherwise the exit status.
int leerOrden(int argc, char** argv, Orden& o) {
  enum { kKonnoOhmachi, kSalida, kComparar };
  const std::vector<OpcionDeOrden> opciones = {
      {"konno-ohmachi", 0, true}, {nullptr, 'o', true}, {"comparar", 0, true}};
  const LecturaDeOrden l =
      leerLineaDeOrdenes(argc, argv, opciones, [&](std::size_t k, const std::string& v) {
        if (k == kSalida) {
          o.destino = v;
          return std::string();
        }
        if (k == kComparar) {
          if (v.empty()) return std::string("--comparar: falta el registro de antes");
          o.antes = v;
          return std::string();
        }
        char* fin = nullptr;
        o.b = numeroDecimal(v.c_str(), &fin);
        if (v.empty() || *fin != '\0' || !(o.b > 0.0 && o.b <= kAnchoDeBandaMaximo)) {
          return formato("--konno-ohmachi=%s: un numero mayor que 0 y hasta %g (40 por omision)",
                         v.c_str(), kAnchoDeBandaMaximo);
        }
        return std::string();
      });
  const int fin = finDeLectura(l, "graficar-registro", ESPECTRO_VERSION, kUso, kAyuda);
  if (fin >= 0) return fin;
  if (l.operandos.size() > 1) return errorDeUso("un registro a la vez");
  if (!l.operandos.empty()) o.entrada = l.operandos[0];
  if (o.entrada.empty()) return errorDeUso("falta la carpeta o el archivo del registro");
  if (!terminaEn(o.destino, ".svg")) {
    return errorDeUso("el dibujo es SVG: de un nombre que termine en .svg, no '" + o.destino + "'");
  }
  return -1;
}

// The record the argument names: a file, or a folder's record.
bool rutaDelRegistro(const std::string& entrada, std::string& ruta, std::string& error) {
  struct stat info;
  if (stat(entrada.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    ruta = entrada;
    return true;
  }
  const std::vector<std::string> componentes = componentesDe(entrada);
  if (componentes.empty()) {
    error = "'" + entrada + "' no tiene 'Aceleracion.dat' ni 'H1.dat' y 'H2.dat'";
    return false;
  }
  ruta = enCarpeta(entrada, componentes.front());
  if (componentes.size() > 1) {
    std::fprintf(stderr,
                 "graficar-registro: aviso: '%s' es un par: se dibuja '%s'; para el otro, de su "
                 "archivo\n",
                 entrada.c_str(), componentes.front().c_str());
  }
  return true;
}

// Reads the record `entrada` names, its warnings said; false with the
// reason in `error`.
bool leer(const std::string& entrada, const std::string& destino, std::string& ruta,
          Acelerograma& registro, std::string& error) {
  if (!rutaDelRegistro(entrada, ruta, error)) return false;
  if (mismoDestino(destino, ruta)) {
    error = "'" + destino + "' es el mismo archivo que el registro '" + ruta +
            "': el dibujo lo borraria; no se modifico ningun archivo";
    return false;
  }
  std::vector<std::string> avisos;
  const std::size_t barra = ruta.rfind('/');
  const std::string nombre = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
  const bool leido = leerRegistroCompleto(ruta, nombre, registro, avisos, error);
  for (const std::string& aviso : avisos)
    std::fprintf(stderr, "graficar-registro: aviso: %s\n", aviso.c_str());
  if (!leido) error = ruta + ": " + error;
  return leido;
}

// The record before, on the processed one's time axis: its samples after
// the zeros the processing put before them.
DibujoRegistro::Antes antesDe(const std::string& ruta, const Acelerograma& r, double desfase,
                              double b) {
  DibujoRegistro::Antes a;
  a.nombre = ruta;
  a.historias = historiasDe(r.muestras.data(), r.numPuntos, r.DeltatAg);
  for (double& t : a.historias.t) t += desfase;
  a.fourier = espectroDeFourier(r.muestras.data(), r.numPuntos, r.DeltatAg);
  a.suavizada = suavizadoKonnoOhmachi(a.fourier.amplitud, b);
  return a;
}

int graficar(const Orden& o) {
  std::string ruta, error;
  Acelerograma registro;
  if (!leer(o.entrada, o.destino, ruta, registro, error)) return fallar(error);
  DibujoRegistro d;
  if (!medirRegistro(registro, kUmbralAcotadaG, 0, d.medidas, error)) {
    return fallar(ruta + ": " + error);
  }
  d.identificacion = registro.identificacion;
  while (!d.identificacion.empty() && std::strchr("\r\n ", d.identificacion.back()) != nullptr) {
    d.identificacion.pop_back();
  }
  const double* a = registro.muestras.data();
  d.historias = historiasDe(a, registro.numPuntos, registro.DeltatAg);
  d.husid = integralDelCuadrado(a, registro.numPuntos, registro.DeltatAg);
  const double total = d.husid.back();
  for (double& x : d.husid) x /= total;
  d.fourier = espectroDeFourier(a, registro.numPuntos, registro.DeltatAg);
  d.suavizada = suavizadoKonnoOhmachi(d.fourier.amplitud, o.b);
  d.b = o.b;
  if (!o.antes.empty()) {
    std::string rutaAntes;
    Acelerograma antes;
    if (!leer(o.antes, o.destino, rutaAntes, antes, error)) return fallar(error);
    d.antes = antesDe(rutaAntes, antes, registro.lectura.relleno, o.b);
  }
  ArchivoReemplazo salida;
  if (!salida.abrir(o.destino, error)) return fallar("no se pudo crear '" + o.destino + "': " + error);
  dibujarRegistro(salida.get(), d);
  if (!salida.confirmar(error)) return fallar("no se pudo escribir '" + o.destino + "': " + error);
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  Orden o;
  const int estado = leerOrden(argc, argv, o);
  if (estado >= 0) return estado;
  std::signal(SIGXFSZ, SIG_IGN);
  limpiarTemporalesAlTerminar();
  try {
    return graficar(o);
  } catch (const std::bad_alloc&) {
    return fallar("no hay memoria suficiente");
  }
}
