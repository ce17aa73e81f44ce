#include "programa/opciones.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "lectura/periodos.h"

#ifndef ESPECTRO_VERSION
#define ESPECTRO_VERSION "desconocida"
#endif

const char* const kTextoVersion = "espectro " ESPECTRO_VERSION "\n";

const char* const kTextoAyuda =
    "uso: espectro [-q] [-j N] [--sin-limites] [--periodos=LISTA] [--csv] [CARPETA...]\n"
    "\n"
    "Calcula el espectro de respuesta elastico de un acelerograma por diferencias\n"
    "centrales. Lee del directorio de trabajo 'Datos.dat' (amortiguamiento; T0, DT\n"
    "y TF de la grilla de periodos; precision) y 'Aceleracion.dat' (identificacion;\n"
    "intervalo entre muestras en s; una muestra por linea en cm/s2), y escribe la\n"
    "tabla Sd, Sv, Sa, Psv y Psa en 'salida.dat'.\n"
    "\n"
    "Con carpetas, corre cada una como si se corriera alli (sus archivos, su propio\n"
    "salida.dat); con varias, en paralelo, y una linea por carpeta al terminar.\n"
    "\n"
    "  -q, --silencioso  sin las lineas de avance\n"
    "  -j N              cuantos registros a la vez (por omision, uno por nucleo)\n"
    "  --sin-limites     todo el registro (no solo 8000 muestras), todos los periodos\n"
    "                    de la grilla (no solo 50) y precision hasta 50 (no solo 5);\n"
    "                    limites: 100000000 muestras (800 MB de memoria), 100000\n"
    "                    periodos, 2000000000 puntos de integracion por periodo\n"
    "  --periodos=LISTA  los periodos en lugar de la grilla de 'Datos.dat': un archivo\n"
    "                    con un periodo por linea en s (comentarios con '%'), o\n"
    "                    T1:T2:N, N periodos espaciados logaritmicamente de T1 a T2\n"
    "  --csv             tambien 'salida.csv', la tabla con todas las cifras\n"
    "  --motor=M         referencia, escalar, sse2 o avx2: como se calcula, siempre\n"
    "                    con los mismos resultados (por omision, el mas rapido)\n"
    "  -h, --help        esta ayuda\n"
    "      --version     la version\n"
    "\n"
    "Los avisos sobre datos dudosos y los errores van a la salida de errores.\n"
    "Estado de salida: 0 si se calcularon todos los espectros, 1 si no (salida.dat\n"
    "dice por que), 2 si la linea de ordenes no es valida.\n"
    "Manual: man espectro\n";

namespace {

bool leerTrabajos(const char* texto, int& trabajos) {
  char* fin = nullptr;
  const long n = std::strtol(texto, &fin, 10);
  if (*texto == '\0' || *fin != '\0' || n < 1 || n > 1024) return false;
  trabajos = static_cast<int>(n);
  return true;
}

bool leerMotor(const char* texto, Motor& motor) {
  const std::pair<const char*, Motor> motores[] = {{"referencia", Motor::kReferencia},
                                                   {"escalar", Motor::kEscalar},
                                                   {"sse2", Motor::kSSE2},
                                                   {"avx2", Motor::kAVX2}};
  for (const auto& [nombre, valor] : motores) {
    if (std::strcmp(texto, nombre) == 0) {
      motor = valor;
      return true;
    }
  }
  return false;
}

bool esCarpeta(const char* ruta) {
  struct stat info;
  return stat(ruta, &info) == 0 && S_ISDIR(info.st_mode);
}

Opciones errorDeUso(Opciones opciones, const std::string& error) {
  opciones.accion = Opciones::Accion::kErrorDeUso;
  opciones.error = error;
  return opciones;
}

}  // namespace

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
    } else if (std::strcmp(a, "-j") == 0) {
      if (i + 1 == argc || !leerTrabajos(argv[++i], opciones.trabajos)) {
        return errorDeUso(opciones, "-j pide un numero de registros a la vez, de 1 a 1024");
      }
    } else if (std::strcmp(a, "--sin-limites") == 0) {
      opciones.ajustes.modo.sinLimites = true;
    } else if (std::strcmp(a, "--csv") == 0) {
      opciones.ajustes.modo.csv = true;
    } else if (std::strncmp(a, "--periodos=", 11) == 0) {
      auto lista = std::make_shared<ListaPeriodos>();
      std::string error;
      if (!leerListaPeriodos(a + 11, *lista, error)) return errorDeUso(opciones, error);
      opciones.ajustes.modo.lista = lista;
    } else if (std::strncmp(a, "--motor=", 8) == 0) {
      if (!leerMotor(a + 8, opciones.ajustes.motor)) {
        return errorDeUso(opciones, std::string("motor desconocido '") + (a + 8) + "'");
      }
      if (!motorDisponible(opciones.ajustes.motor)) {
        return errorDeUso(opciones,
                          std::string("este procesador no tiene el motor '") + (a + 8) + "'");
      }
    } else if (a[0] == '-') {
      return errorDeUso(opciones, std::string("opcion desconocida '") + a + "'");
    } else if (!esCarpeta(a)) {
      return errorDeUso(opciones, std::string("'") + a + "' no es una carpeta");
    } else {
      opciones.carpetas.push_back(a);
    }
  }
  return opciones;
}
