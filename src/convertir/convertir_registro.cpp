// convertir-registro: the accelerogram file of espectro from a record file
// as a network distributes it. Usage: convertir-registro [-f] [-c
// COMPONENTE] ARCHIVO [DESTINO]; the format is recognised from the content.
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "archivos/reemplazo.h"
#include "convertir/at2.h"
#include "convertir/conversion_at2.h"
#include "convertir/destino.h"
#include "convertir/orden.h"
#include "convertir/registro.h"
#include "formato/salida_dat.h"
#include "formato/texto.h"

#ifndef ESPECTRO_VERSION
#define ESPECTRO_VERSION "desconocida"
#endif

namespace {

const char* const kUso = "uso: convertir-registro [-f] [-c COMPONENTE] ARCHIVO [DESTINO]\n";

const char* const kAyuda =
    "\n"
    "Escribe el 'Aceleracion.dat' de espectro (o DESTINO) con una componente de un\n"
    "registro, en cm/s2. El formato se reconoce por el contenido: PEER AT2, K-NET y\n"
    "KiK-net ASCII, ESM/ITACA ASCII, COSMOS V1 y V2, CSMIP V1 y V2, GeoNet V1A y V2A,\n"
    "el archivo estandar de aceleracion 2.0 de Mexico (UNAM, CICESE), RENADIC v1.\n"
    "\n"
    "  -c N|NOMBRE|todas  la componente (numero en el archivo, o su nombre); todas:\n"
    "                     una carpeta por componente junto a DESTINO\n"
    "  -f                 reemplaza DESTINO si existe (nunca un registro)\n"
    "  --                 lo que sigue son archivos, aunque empiece con '-'\n"
    "  -h, --help         esta ayuda\n"
    "  --version          la version\n"
    "Manual: man convertir-registro\n";

int fallar(const std::string& mensaje) {
  std::fprintf(stderr, "convertir-registro: %s\n", mensaje.c_str());
  return EXIT_FAILURE;
}

void avisar(const std::string& mensaje) {
  std::fprintf(stderr, "convertir-registro: aviso: %s\n", mensaje.c_str());
}

struct Orden {
  bool reemplazar = false;
  std::string componente;  // empty: the only one
  std::string origen, destino = kArchivoRegistro;
};

// What the conversion found that the user should know, said after it.
void avisarDe(const std::string& origen, const Componente& c, const ResultadoConversion& r) {
  if (c.restarMedia) {
    avisar(origen + ", " + c.nombre + ": " +
           formato("se resto la media del registro, %.6g cuentas (%.6g cm/s2), como prescribe "
                   "la red",
                   r.media, r.media * c.escala));
  }
  if (r.valores > kMaxMuestras) {
    avisar(origen + ", " + c.nombre + ": " +
           formato("el registro tiene %ld muestras; espectro usa solo las primeras %d, y espectro "
                   "--sin-limites el registro entero.",
                   r.valores, kMaxMuestras));
  }
  if (r.sobrantes > 0) {
    avisar(origen + ", " + c.nombre + ": " +
           formato("hay %ld valores mas que los %ld que declara el encabezado; se usan los "
                   "declarados",
                   r.sobrantes, c.npts));
  }
  if (c.picoCmS2 >= 0.0 &&
      std::fabs(r.picoCmS2 - c.picoCmS2) > 0.01 * c.picoCmS2 + c.resolucionPico) {
    avisar(origen + ", " + c.nombre + ": " +
           formato("el pico convertido, %.6g cm/s2, difiere en mas del 1 %% del que declara el "
                   "encabezado, %.6g cm/s2: revise las unidades o el factor",
                   r.picoCmS2, c.picoCmS2));
  }
}

int convertirUna(std::FILE* entrada, const Orden& o, const RegistroLeido& r, const Componente& c,
                 const std::string& destino) {
  const std::string prohibido = destinoProhibido(o.origen, destino);
  if (!prohibido.empty()) return fallar(prohibido);
  struct stat info;
  if (!o.reemplazar && stat(destino.c_str(), &info) == 0) {
    return fallar("'" + destino + "' ya existe; use -f para reemplazarlo");
  }
  ArchivoReemplazo salida;
  std::string error;
  const auto modo =
      o.reemplazar ? ArchivoReemplazo::Modo::kReemplazar : ArchivoReemplazo::Modo::kSoloNuevo;
  if (!salida.abrir(destino, error, modo)) {
    return fallar("no se pudo crear un archivo junto a '" + destino + "': " + error);
  }
  salida.sincronizar();
  ResultadoConversion resultado;
  if (!convertirComponente(entrada, o.origen, r, c, salida.get(), resultado, error)) {
    return fallar(o.origen + ": " + error);
  }
  if (!salida.confirmar(error)) {
    return fallar(error == std::strerror(EEXIST)
                      ? "'" + destino + "' ya existe; use -f para reemplazarlo"
                      : "no se pudo escribir '" + destino + "': " + error);
  }
  avisarDe(o.origen, c, resultado);
  return EXIT_SUCCESS;
}

std::string carpetaDe(const std::string& ruta) {
  const std::size_t barra = ruta.rfind('/');
  return barra == std::string::npos ? "" : ruta.substr(0, barra + 1);
}

std::string baseDe(const std::string& ruta) {
  std::string base = ruta.substr(ruta.rfind('/') + 1);
  const std::size_t punto = base.find('.');
  return punto == std::string::npos || punto == 0 ? base : base.substr(0, punto);
}

// One folder a component beside the destination, named after the file and
// the component, each with its accelerogram file.
int convertirTodas(std::FILE* entrada, const Orden& o, const RegistroLeido& r) {
  for (const Componente& c : r.componentes) {
    std::string nombre = asciiLimpio(c.nombre);
    for (char& ch : nombre) {
      if (ch == '/' || ch == ' ') ch = '_';
    }
    const std::string carpeta = carpetaDe(o.destino) + baseDe(o.origen) + "-" + nombre;
    if (mkdir(carpeta.c_str(), 0777) != 0 && errno != EEXIST) {
      return fallar("no se pudo crear la carpeta '" + carpeta + "': " + std::strerror(errno));
    }
    const int estado = convertirUna(entrada, o, r, c, carpeta + "/" + kArchivoRegistro);
    if (estado != EXIT_SUCCESS) return estado;
    std::printf("%s\n", carpeta.c_str());
  }
  return EXIT_SUCCESS;
}

int convertir(const Orden& o) {
  std::FILE* entrada = std::fopen(o.origen.c_str(), "r");
  if (entrada == nullptr) {
    return fallar("no se pudo abrir '" + o.origen + "': " + std::strerror(errno));
  }
  RegistroLeido r;
  std::string error;
  const bool leido = leerRegistro(entrada, r, error);
  int estado = EXIT_FAILURE;
  if (!leido) {
    estado = fallar(o.origen + ": " + error);
  } else if (o.componente == "todas") {
    estado = convertirTodas(entrada, o, r);
  } else if (o.componente.empty() && r.componentes.size() > 1) {
    std::fprintf(stderr,
                 "convertir-registro: %s (%s) tiene %zu componentes: %s; elija una con -c "
                 "(su numero o su nombre), o -c todas\n",
                 o.origen.c_str(), r.formato.c_str(), r.componentes.size(),
                 listaDeComponentes(r).c_str());
    estado = 2;
  } else {
    const int k = o.componente.empty() ? 0 : componentePedida(r, o.componente);
    if (k < 0) {
      estado = fallar(o.origen + ": no tiene la componente '" + o.componente + "'; tiene " +
                      listaDeComponentes(r));
    } else {
      estado = convertirUna(entrada, o, r, r.componentes[static_cast<std::size_t>(k)], o.destino);
    }
  }
  std::fclose(entrada);
  return estado;
}

bool esAT2(const std::string& ruta) {
  std::FILE* archivo = std::fopen(ruta.c_str(), "r");
  if (archivo == nullptr) return false;
  const bool at2 = empiezaComoAT2(archivo);
  std::fclose(archivo);
  return at2;
}

}  // namespace

int main(int argc, char** argv) {
  OrdenConversion orden;
  const TextosPrograma textos = {"convertir-registro", kUso, kAyuda, ESPECTRO_VERSION, true};
  const int estado = leerOrdenConversion(argc, argv, textos, orden);
  if (estado >= 0) return estado;
  Orden o;
  o.reemplazar = orden.reemplazar;
  o.componente = orden.componente;
  o.origen = orden.nombres[0];
  if (orden.nombres.size() == 2) o.destino = orden.nombres[1];
  std::signal(SIGXFSZ, SIG_IGN);
  limpiarTemporalesAlTerminar();
  try {
    // An AT2 record is converted as convertir-at2 converts it.
    if (esAT2(o.origen))
      return convertirAT2(o.origen, o.destino, o.reemplazar, "convertir-registro");
    return convertir(o);
  } catch (const std::bad_alloc&) {
    return fallar("no hay memoria suficiente");
  }
}
