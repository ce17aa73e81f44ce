// medidas-registro: the measures of the records of some folders, exact for
// the function linear between their samples. Usage:
//   medidas-registro [-q] [--umbral=G] [--fourier] [--historias] [--konno-ohmachi=B] CARPETA...
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "archivos/identidad.h"
#include "archivos/reemplazo.h"
#include "formato/ordenes.h"
#include "formato/salida_dat.h"
#include "formato/salida_rotd.h"
#include "formato/texto.h"
#include "medidas/energia.h"
#include "medidas/informe.h"
#include "medidas/konno_ohmachi.h"
#include "medidas/lectura.h"

#ifndef ESPECTRO_VERSION
#define ESPECTRO_VERSION "desconocida"
#endif

namespace {

const char* const kUso =
    "uso: medidas-registro [-q] [--umbral=G] [--fourier] [--historias] [--konno-ohmachi=B] "
    "CARPETA...\n";

const char* const kAyuda =
    "\n"
    "Escribe medidas.csv y medidas.dat con las medidas del registro de cada carpeta\n"
    "(su Aceleracion.dat, o su H1.dat y su H2.dat): picos, intensidad de Arias,\n"
    "duraciones, CAV, intensidades espectrales, periodos medio y predominante.\n"
    "\n"
    "  -q                 sin una linea por componente en la consola\n"
    "  --umbral=G         el umbral de la duracion acotada, en g (0.05 por omision)\n"
    "  --fourier          ademas fourier.csv en cada carpeta (fourier_H1.csv...)\n"
    "  --historias        ademas historias.csv en cada carpeta (t, a, v, d, husid)\n"
    "  --konno-ohmachi=B  el ancho de banda del suavizado de Fourier (40 por omision)\n"
    "  -h, --help         esta ayuda\n"
    "  --version          la version\n"
    "Manual: man medidas-registro\n";

// Konno and Ohmachi (1998) smoothed with b = 40.
constexpr double kAnchoDeBanda = 40.0;

struct Orden {
  bool silencioso = false, fourier = false, historias = false;
  double umbral = kUmbralAcotadaG;
  double b = kAnchoDeBanda;
  std::vector<std::string> carpetas;
};

int usoIncorrecto(const std::string& mensaje) {
  std::fprintf(stderr, "medidas-registro: %s\n%s", mensaje.c_str(), kUso);
  return 2;
}

bool positivo(const std::string& texto, double& valor) {
  char* fin = nullptr;
  valor = numeroDecimal(texto.c_str(), &fin);
  return !texto.empty() && *fin == '\0' && valor > 0.0 && std::isfinite(valor);
}

// -1 to go on; otherwise the exit status.
int leerOrden(int argc, char** argv, Orden& o) {
  enum { kSilencioso, kFourier, kHistorias, kUmbral, kKonnoOhmachi };
  const std::vector<OpcionDeOrden> opciones = {{"silencioso", 'q', false},
                                               {"fourier", 0, false},
                                               {"historias", 0, false},
                                               {"umbral", 0, true},
                                               {"konno-ohmachi", 0, true}};
  const LecturaDeOrden l =
      leerLineaDeOrdenes(argc, argv, opciones, [&](std::size_t k, const std::string& v) {
        switch (k) {
          case kSilencioso:
            o.silencioso = true;
            break;
          case kFourier:
            o.fourier = true;
            break;
          case kHistorias:
            o.historias = true;
            break;
          case kUmbral:
            if (!positivo(v, o.umbral)) return "--umbral=" + v + ": un numero positivo, en g";
            break;
          default:
            if (!positivo(v, o.b) || o.b > kAnchoDeBandaMaximo) {
              return formato(
                  "--konno-ohmachi=%s: un numero mayor que 0 y hasta %g (40 por omision)",
                  v.c_str(), kAnchoDeBandaMaximo);
            }
        }
        return std::string();
      });
  const int fin = finDeLectura(l, "medidas-registro", ESPECTRO_VERSION, kUso, kAyuda);
  if (fin >= 0) return fin;
  for (const std::string& a : l.operandos) {
    if (!esCarpeta(a)) return usoIncorrecto("'" + a + "' no es una carpeta");
    o.carpetas.push_back(a);
  }
  if (o.carpetas.empty()) return usoIncorrecto("faltan las carpetas de los registros");
  return -1;
}

// Reads one record, its warnings on standard error naming the folder.
bool leer(const std::string& carpeta, const std::string& nombre, Acelerograma& registro,
          std::string& error) {
  std::vector<std::string> avisos;
  const bool bien = leerRegistroCompleto(enCarpeta(carpeta, nombre), nombre, registro, avisos, error);
  for (const std::string& aviso : avisos) {
    std::fprintf(stderr, "medidas-registro: aviso: '%s': %s\n", carpeta.c_str(), aviso.c_str());
  }
  return bien;
}

template <typename Escritor>
bool escribirEnCarpeta(const std::string& ruta, Escritor escribir, std::string& error) {
  ArchivoReemplazo archivo;
  if (!archivo.abrir(ruta, error)) {
    error = "no se pudo crear '" + ruta + "' (" + error + ")";
    return false;
  }
  escribir(archivo.get());
  if (archivo.confirmar(error)) return true;
  error = "fallo la escritura de '" + ruta + "' (" + error + ")";
  return false;
}

// Measures one component and writes what the folder asked of it.
bool medirComponente(const Orden& o, const std::string& carpeta, const std::string& nombre,
                     std::size_t total, std::vector<FilaMedidas>& filas, std::string& error) {
  Acelerograma registro;
  if (!leer(carpeta, nombre, registro, error)) return false;
  FilaMedidas f;
  f.carpeta = carpeta;
  f.componente = nombre;
  f.identificacion = registro.identificacion;
  while (!f.identificacion.empty() && std::strchr("\r\n ", f.identificacion.back()) != nullptr) {
    f.identificacion.pop_back();
  }
  if (!medirRegistro(registro, o.umbral, 0, f.m, error)) {
    error = "'" + nombre + "' " + error;
    return false;
  }
  const double* a = registro.muestras.data();
  const int n = registro.numPuntos;
  if (o.fourier) {
    const EspectroFourier e = espectroDeFourier(a, n, registro.DeltatAg);
    const std::vector<double> s = suavizadoKonnoOhmachi(e.amplitud, o.b);
    if (!escribirEnCarpeta(enCarpeta(carpeta, nombrePorComponente("fourier", nombre, total)),
                           [&](std::FILE* x) { escribirFourierCsv(x, e, s); }, error)) {
      return false;
    }
  }
  if (o.historias) {
    const Historias h = historiasDe(a, n, registro.DeltatAg);
    std::vector<double> husid = integralDelCuadrado(a, n, registro.DeltatAg);
    const double total2 = husid.back();
    for (double& x : husid) x /= total2;
    if (!escribirEnCarpeta(enCarpeta(carpeta, nombrePorComponente("historias", nombre, total)),
                           [&](std::FILE* x) { escribirHistoriasCsv(x, h, husid); }, error)) {
      return false;
    }
  }
  if (!o.silencioso) {
    std::printf("%s, %s: PGA %.4f g, PGV %.4f m/s, Arias %.4f m/s, D5-95 %.2f s\n",
                carpeta.c_str(), nombre.c_str(), f.m.pga, f.m.pgv, f.m.arias, f.m.d5_95);
  }
  filas.push_back(f);
  return true;
}

// A folder named twice (or by two paths) is measured once: a second row
// would count its record twice in whatever is made of the table.
void sinRepetir(std::vector<std::string>& carpetas) {
  std::vector<std::string> unicas;
  for (const std::string& carpeta : carpetas) {
    const auto antes = std::find_if(unicas.begin(), unicas.end(),
                                    [&](const std::string& u) { return mismoArchivo(u, carpeta); });
    if (antes == unicas.end()) {
      unicas.push_back(carpeta);
    } else {
      std::fprintf(stderr,
                   "medidas-registro: aviso: '%s' es la misma carpeta que '%s': se mide una vez\n",
                   carpeta.c_str(), antes->c_str());
    }
  }
  carpetas = std::move(unicas);
}

// Every file the run would write: the tables, and each folder's own.
std::vector<std::string> destinosDe(const Orden& o) {
  std::vector<std::string> destinos = {kArchivoMedidasCsv, kArchivoMedidasDat};
  for (const std::string& carpeta : o.carpetas) {
    const std::vector<std::string> componentes = componentesDe(carpeta);
    for (const std::string& nombre : componentes) {
      for (const auto& [pedido, base] :
           {std::pair{o.fourier, "fourier"}, {o.historias, "historias"}}) {
        if (pedido)
          destinos.push_back(
              enCarpeta(carpeta, nombrePorComponente(base, nombre, componentes.size())));
      }
    }
  }
  return destinos;
}

// The results of an earlier run a failed one did not replace are named.
void avisarAnteriores() {
  for (const char* nombre : {kArchivoMedidasCsv, kArchivoMedidasDat}) {
    if (!existeArchivo(nombre)) continue;
    std::fprintf(stderr,
                 "medidas-registro: aviso: '%s' es de una corrida anterior: esta no lo "
                 "reemplazo, y no corresponde a lo que se pidio ahora\n",
                 nombre);
  }
}

int escribirMedidas(const Orden& o, const std::vector<FilaMedidas>& filas) {
  ArchivoReemplazo csv, dat;
  std::string razon;
  if (!csv.abrir(kArchivoMedidasCsv, razon) || !dat.abrir(kArchivoMedidasDat, razon)) {
    std::fprintf(stderr, "medidas-registro: no se pudo crear el resultado (%s)\n", razon.c_str());
    return EXIT_FAILURE;
  }
  escribirMedidasCsv(csv.get(), filas);
  escribirMedidasDat(dat.get(), filas, o.umbral);
  const Confirmacion c = confirmarJuntos(csv, dat);
  if (c.primero && c.segundo) return EXIT_SUCCESS;
  std::fprintf(stderr, "medidas-registro: fallo la escritura de '%s' (%s)\n",
               c.errorPrimero.empty() ? kArchivoMedidasDat : kArchivoMedidasCsv,
               (c.errorPrimero.empty() ? c.errorSegundo : c.errorPrimero).c_str());
  return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  Orden o;
  const int estado = leerOrden(argc, argv, o);
  if (estado >= 0) return estado;
  std::signal(SIGXFSZ, SIG_IGN);
  limpiarTemporalesAlTerminar();
  sinRepetir(o.carpetas);
  const std::string sobre = salidaSobreEntrada(destinosDe(o), entradasDeCarpetas(o.carpetas));
  if (!sobre.empty()) {
    std::fprintf(stderr, "medidas-registro: %s\n", sobre.c_str());
    return EXIT_FAILURE;
  }
  std::vector<FilaMedidas> filas;
  bool todas = true;
  for (const std::string& carpeta : o.carpetas) {
    const std::vector<std::string> componentes = componentesDe(carpeta);
    if (componentes.empty()) {
      std::fprintf(stderr, "medidas-registro: '%s': no tiene '%s' ni '%s' y '%s'\n",
                   carpeta.c_str(), kArchivoRegistro, kArchivoComponente1, kArchivoComponente2);
      todas = false;
      continue;
    }
    if (componentes.size() == 1 && existeArchivo(enCarpeta(carpeta, kArchivoComponente1)) &&
        existeArchivo(enCarpeta(carpeta, kArchivoComponente2))) {
      std::fprintf(stderr,
                   "medidas-registro: aviso: '%s' tiene tambien 'H1.dat' y 'H2.dat': se mide "
                   "'Aceleracion.dat'; para el par, de una carpeta que solo lo tenga a el\n",
                   carpeta.c_str());
    }
    for (const std::string& nombre : componentes) {
      std::string error;
      try {
        if (medirComponente(o, carpeta, nombre, componentes.size(), filas, error)) continue;
      } catch (const std::bad_alloc&) {
        error = "no hay memoria suficiente para '" + nombre + "'";
      }
      std::fprintf(stderr, "medidas-registro: '%s': %s\n", carpeta.c_str(), error.c_str());
      todas = false;
    }
  }
  if (filas.empty()) {
    avisarAnteriores();
    return EXIT_FAILURE;
  }
  const int escrito = escribirMedidas(o, filas);
  if (escrito != EXIT_SUCCESS) return escrito;
  if (std::fflush(stdout) != 0) return EXIT_FAILURE;
  return todas ? EXIT_SUCCESS : EXIT_FAILURE;
}
