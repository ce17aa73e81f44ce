// convertir-registro: the accelerogram file of espectro from a record file
// as a network distributes it. Usage: convertir-registro [-f] [-c
// COMPONENTE] ARCHIVO [DESTINO]; the format is recognised from the content.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
#include "convertir/carpetas.h"
#include "convertir/conversion_at2.h"
#include "convertir/datos_por_omision.h"
#include "convertir/destino.h"
#include "convertir/entrada.h"
#include "convertir/escritura.h"
#include "convertir/orden.h"
#include "formato/salida_dat.h"
#include "formato/texto.h"
#include "procesamiento/corrida.h"
#include "registros/at2.h"
#include "registros/registro.h"

#ifndef ESPECTRO_VERSION
#define ESPECTRO_VERSION "desconocida"
#endif

namespace {

const char* const kUso =
    "uso: convertir-registro [-f] [--quitar-media] [-c COMPONENTE] ARCHIVO [DESTINO]\n"
    "     convertir-registro --procesar [-f] [-c COMPONENTE] ARCHIVO CARPETA\n";

// The formats are listed from the readers' own table, wrapped to the
// width of the rest.
std::string ayuda() {
  std::string texto =
      "\n"
      "Escribe el 'Aceleracion.dat' de espectro (o DESTINO) con una componente de un\n"
      "registro, en cm/s2.";
  std::string linea = "registro, en cm/s2.";
  std::string palabras = " El formato se reconoce por el contenido: " + formatosLeidos() + ".";
  for (std::size_t i = 0; i < palabras.size();) {
    const std::size_t fin = std::min(palabras.find(' ', i + 1), palabras.size());
    const std::string palabra = palabras.substr(i, fin - i);
    if (linea.size() + palabra.size() > 80) {
      texto += "\n" + palabra.substr(1);
      linea = palabra.substr(1);
    } else {
      texto += palabra;
      linea += palabra;
    }
    i = fin;
  }
  return texto +
         "\n\n"
         "  -c N|NOMBRE|todas  la componente (numero en el archivo, o su nombre); todas:\n"
         "                     una carpeta por componente junto a DESTINO\n"
         "  -f                 reemplaza DESTINO si ya es un archivo de aceleraciones\n"
         "                     (nunca un registro ni otro archivo)\n"
         "  --quitar-media     resta a cada valor la media del registro, exactamente en\n"
         "                     las unidades del archivo\n"
         "  --procesar         ademas lo procesa como procesar-registro, con el instrumento,\n"
         "                     el preevento y la magnitud que de el encabezado, en CARPETA:\n"
         "                     su Aceleracion.dat procesado, Datos.dat y procesamiento.csv\n"
         "  --                 lo que sigue son archivos, aunque empiece con '-'\n"
         "  -h, --help         esta ayuda\n"
         "  --version          la version\n"
         "Manual: man convertir-registro\n";
}

int fallar(const std::string& mensaje) {
  std::fprintf(stderr, "convertir-registro: %s\n", mensaje.c_str());
  return EXIT_FAILURE;
}

void avisar(const std::string& mensaje) {
  std::fprintf(stderr, "convertir-registro: aviso: %s\n", mensaje.c_str());
}

struct Orden {
  bool reemplazar = false;
  bool quitarMedia = false;
  bool procesar = false;
  std::string componente;  // empty: the only one
  std::string origen, destino = kArchivoRegistro;
};

// What the conversion found that the user should know, said after it.
void avisarDe(const std::string& origen, const std::string& nombreFormato, const Componente& c,
              const ResultadoConversion& r, bool procesado = false) {
  if (c.sinCorregir && !procesado) {
    avisar(origen + ", " + c.nombre + ": es el volumen sin corregir de la red (" + nombreFormato +
           "): su espectro lleva la linea base y la deriva que tuviera el instrumento; use el "
           "volumen corregido si la red lo publica" +
           (r.mediaQuitada.empty() ? ", o al menos --quitar-media" : ""));
  }
  if (!r.mediaQuitada.empty()) {
    avisar(origen + ", " + c.nombre + ": se resto la media del registro, " + r.mediaQuitada +
           " en las unidades del archivo (--quitar-media)");
  } else if (c.quitarMedia && c.restarMedia) {
    avisar(origen + ", " + c.nombre + ": --quitar-media no resta nada mas: la media ya se resta, "
           "como prescribe la red");
  }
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
           formato("hay %ld %s que los %ld que declara el encabezado; se usan los declarados",
                   r.sobrantes, r.sobrantes == 1 ? "valor mas" : "valores mas", c.npts));
  }
  if (c.picoCmS2 >= 0.0 &&
      std::fabs(r.picoCmS2 - c.picoCmS2) > 0.01 * c.picoCmS2 + c.resolucionPico) {
    avisar(origen + ", " + c.nombre + ": " +
           formato("el pico convertido, %.6g cm/s2, difiere en mas del 1 %% del que declara el "
                   "encabezado, %.6g cm/s2: revise las unidades o el factor",
                   r.picoCmS2, c.picoCmS2));
  }
}

void anunciarDatos(const std::string& ruta) {
  std::fprintf(stderr, "convertir-registro: %s\n", notaDeDatos(ruta).c_str());
}

int convertirUna(std::FILE* entrada, const Orden& o, const RegistroLeido& r, const Componente& c) {
  EscrituraConversion salida("convertir-registro");
  std::string error;
  if (!salida.abrir(o.origen, o.destino, o.reemplazar, error)) return fallar(error);
  ResultadoConversion resultado;
  if (!convertirComponente(entrada, o.origen, r, c, salida.get(), resultado, error)) {
    return fallar(o.origen + ": " + error);
  }
  if (!salida.confirmar(error)) return fallar(error);
  avisarDe(o.origen, r.formato, c, resultado, o.procesar);
  // A processing's own temporary Datos.dat is no news; its copy is.
  if (!salida.datosEscritos().empty() && !o.procesar) anunciarDatos(salida.datosEscritos());
  if (!salida.errorDatos().empty()) avisar(salida.errorDatos());
  return EXIT_SUCCESS;
}

// The folder the destination names: itself when it is one, else the
// folder it would be in ("" for the working directory).
std::string carpetaDeDestino(const std::string& destino) {
  struct stat info;
  if (stat(destino.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    return destino.back() == '/' ? destino : destino + "/";
  }
  const std::size_t barra = destino.rfind('/');
  return barra == std::string::npos ? "" : destino.substr(0, barra + 1);
}

// One folder a component beside the destination, named after the file and
// the component, each with its accelerogram file; all of them, or none.
int convertirTodas(std::FILE* entrada, const Orden& o, const RegistroLeido& r) {
  std::vector<ConversionEnCarpeta> hechas;
  std::string error;
  if (!convertirEnCarpetas(entrada, o.origen, r, carpetaDeDestino(o.destino), o.reemplazar,
                           "convertir-registro", hechas, error)) {
    return fallar(error);
  }
  for (const ConversionEnCarpeta& h : hechas) {
    avisarDe(o.origen, r.formato, *h.componente, h.resultado);
    if (h.datosEscritos) anunciarDatos(h.carpeta + "/" + kArchivoDatos);
  }
  for (const ConversionEnCarpeta& h : hechas) std::printf("%s\n", h.carpeta.c_str());
  return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

int convertir(std::FILE* entrada, const Orden& o) {
  RegistroLeido r;
  std::string error;
  if (!leerRegistro(entrada, r, error)) return fallar(o.origen + ": " + error);
  for (Componente& c : r.componentes) c.quitarMedia = o.quitarMedia;
  if (o.componente == "todas") return convertirTodas(entrada, o, r);
  if (o.componente.empty() && r.componentes.size() > 1) {
    std::fprintf(stderr,
                 "convertir-registro: %s (%s) tiene %zu componentes: %s; elija una con -c "
                 "(su numero o su nombre), o -c todas\n",
                 o.origen.c_str(), r.formato.c_str(), r.componentes.size(),
                 listaDeComponentes(r).c_str());
    return 2;
  }
  const int k = o.componente.empty() ? 0 : componentePedida(r, o.componente);
  if (k < 0) {
    return fallar(o.origen + ": no tiene la componente '" + o.componente + "'; tiene " +
                  listaDeComponentes(r));
  }
  Orden una = o;
  una.destino = destinoDeArchivo(o.destino);
  return convertirUna(entrada, una, r, r.componentes[static_cast<std::size_t>(k)]);
}

// A temporary folder beside `destino` for the record converted before it is
// processed, and its removal, files first.
struct CarpetaTemporal {
  std::string ruta;
  int ranura = -1;
  ~CarpetaTemporal() {
    if (ruta.empty()) return;
    for (const char* n : {kArchivoRegistro, kArchivoDatos}) std::remove(enCarpeta(ruta, n).c_str());
    rmdir(ruta.c_str());
    olvidarTemporal(ranura);
  }
};

int convertirArchivo(const Orden& o);

// The record converted into a temporary folder, then processed from it into
// the folder `o.destino` as procesar-registro processes a folder, with
// the header's instrument, pre-event and magnitude.
int convertirYProcesar(const Orden& o) {
  if (o.componente == "todas") {
    std::fprintf(stderr,
                 "convertir-registro: --procesar: una componente a la vez (para un par, "
                 "conviertalas en una carpeta y use procesar-registro)\n%s",
                 kUso);
    return 2;
  }
  const std::string destino = o.destino;
  // The folder CARPETA is in, where its temporary goes.
  std::string sinBarra = destino;
  while (sinBarra.size() > 1 && sinBarra.back() == '/') sinBarra.pop_back();
  const std::size_t barra = sinBarra.rfind('/');
  const std::string junto = barra == std::string::npos ? "." : sinBarra.substr(0, barra + 1);
  OrdenProcesar po;
  po.programa = "convertir-registro";
  po.forzar = o.reemplazar;
  CarpetaTemporal tmp;
  tmp.ruta = crearCarpetaTemporal(enCarpeta(junto, ".convertir-XXXXXX"), tmp.ranura);
  if (tmp.ruta.empty())
    return fallar("no se pudo crear una carpeta temporal junto a '" + destino + "' (" +
                  std::strerror(errno) + ")");
  const std::vector<CarpetaAProcesar> carpetas = {{tmp.ruta, o.origen, destino, o.origen}};
  const std::string motivo = porQueNoSeProcesa(po, carpetas, destino);
  if (!motivo.empty()) return fallar(motivo);
  Orden una = o;
  una.destino = enCarpeta(tmp.ruta, kArchivoRegistro);
  una.reemplazar = false;
  const int convertido = convertirArchivo(una);
  if (convertido != EXIT_SUCCESS) return convertido;
  std::string error;
  bool creada = false;
  if (!crearCarpeta(destino, error, &creada)) return fallar(error);
  CorridaProcesamiento corrida(po, carpetas, destino);
  const bool bien = corrida.procesar();
  if (!bien || corrida.vacia() || !corrida.confirmar()) {
    if (creada) rmdir(destino.c_str());
    return EXIT_FAILURE;
  }
  return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

// An AT2 record is converted as convertir-at2 converts it.
int convertirArchivo(const Orden& o) {
  std::string error;
  std::FILE* entrada = abrirRegistro(o.origen, error);
  if (entrada == nullptr) return fallar(error);
  const bool at2 = empiezaComoAT2(entrada);
  std::rewind(entrada);
  const int estado = at2 ? convertirAT2(entrada, o.origen, destinoDeArchivo(o.destino),
                                        o.reemplazar, o.quitarMedia, "convertir-registro")
                         : convertir(entrada, o);
  std::fclose(entrada);
  return estado;
}

}  // namespace

int main(int argc, char** argv) {
  OrdenConversion orden;
  const std::string textoAyuda = ayuda();
  const TextosPrograma textos = {"convertir-registro", kUso, textoAyuda.c_str(), ESPECTRO_VERSION,
                                 true};
  const int estado = leerOrdenConversion(argc, argv, textos, orden);
  if (estado >= 0) return estado;
  Orden o;
  o.reemplazar = orden.reemplazar;
  o.quitarMedia = orden.quitarMedia;
  o.componente = orden.componente;
  o.procesar = orden.procesar;
  o.origen = orden.nombres[0];
  if (orden.nombres.size() == 2) o.destino = orden.nombres[1];
  if (o.procesar && orden.nombres.size() != 2) {
    std::fprintf(stderr,
                 "convertir-registro: --procesar: falta la CARPETA del registro procesado\n%s",
                 kUso);
    return 2;
  }
  std::signal(SIGXFSZ, SIG_IGN);
  limpiarTemporalesAlTerminar();
  try {
    return o.procesar ? convertirYProcesar(o) : convertirArchivo(o);
  } catch (const std::bad_alloc&) {
    return fallar("no hay memoria suficiente");
  }
}
