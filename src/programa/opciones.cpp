#include "programa/opciones.h"

#include <cstring>

#ifndef ESPECTRO_VERSION
#define ESPECTRO_VERSION "desconocida"
#endif

const char* const kTextoVersion = "espectro " ESPECTRO_VERSION "\n";

const char* const kTextoAyuda =
    "uso: espectro [-q]\n"
    "\n"
    "Calcula el espectro de respuesta elastico de un acelerograma por diferencias\n"
    "centrales. Lee del directorio de trabajo 'Datos.dat' (amortiguamiento; T0, DT\n"
    "y TF de la grilla de periodos; precision) y 'Aceleracion.dat' (identificacion;\n"
    "intervalo entre muestras en s; una muestra por linea en cm/s2), y escribe la\n"
    "tabla Sd, Sv, Sa, Psv y Psa en 'salida.dat'.\n"
    "\n"
    "  -q, --silencioso  sin las lineas de avance por periodo\n"
    "  -h, --help        esta ayuda\n"
    "      --version     la version\n"
    "\n"
    "Los avisos sobre datos dudosos y los errores van a la salida de errores.\n"
    "Estado de salida: 0 si se calculo el espectro, 1 si no (salida.dat dice por\n"
    "que), 2 si la linea de ordenes no es valida.\n"
    "Manual: man espectro\n";

Opciones leerOpciones(int argc, const char* const* argv) {
  Opciones opciones;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "-h") == 0 || std::strcmp(a, "--help") == 0) {
      opciones.accion = Opciones::Accion::kAyuda;
      return opciones;
    }
    if (std::strcmp(a, "--version") == 0) {
      opciones.accion = Opciones::Accion::kVersion;
      return opciones;
    }
    if (std::strcmp(a, "-q") == 0 || std::strcmp(a, "--silencioso") == 0) {
      opciones.silencioso = true;
      continue;
    }
    opciones.accion = Opciones::Accion::kErrorDeUso;
    opciones.error = a[0] == '-' ? std::string("opcion desconocida '") + a + "'"
                                 : std::string("argumento inesperado '") + a + "'";
    return opciones;
  }
  return opciones;
}
