#include "programa/opciones.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "calculo/inelastico.h"
#include "formato/ordenes.h"
#include "formato/texto.h"
#include "lectura/periodos.h"

#ifndef ESPECTRO_VERSION
#define ESPECTRO_VERSION "desconocida"
#endif

const char* const kTextoVersion = "espectro " ESPECTRO_VERSION "\n";

const char* const kTextoAyuda =
    "uso: espectro [-q] [-j N] [--sin-limites] [--periodos=LISTA] [--csv]\n"
    "              [--ductilidad=LISTA [--endurecimiento=ALFA]] [CARPETA...]\n"
    "     espectro --rotd [--percentiles=LISTA] [otras opciones] [H1 H2 | CARPETA...]\n"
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
    "  --rotd            el espectro de un par de componentes horizontales, H1 y H2\n"
    "                    (archivos como 'Aceleracion.dat'), girado cada grado:\n"
    "                    RotD00, RotD50 y RotD100 en 'salida_rotd.dat' (y\n"
    "                    'salida_rotd.csv' con --csv); con carpetas, cada una con\n"
    "                    'Datos.dat', 'H1.dat' y 'H2.dat'\n"
    "  --percentiles=L   otros percentiles RotDnn del par, de 0 a 100 (16,84)\n"
    "  --ductilidad=L    tambien el espectro inelastico de ductilidad constante para\n"
    "                    las ductilidades L, de 1 a 1e6 (2,4,6), en\n"
    "                    'salida_inelastica.dat' (y 'salida_inelastica.csv' con --csv)\n"
    "  --endurecimiento=A  la rigidez posterior a la fluencia, A veces la inicial, de\n"
    "                    0 (elastoplastico, por omision) a menos de 1\n"
    "  --motor=M         referencia, escalar, sse2, avx2 o avx512: como se calcula,\n"
    "                    siempre con los mismos resultados (por omision, el mas\n"
    "                    rapido)\n"
    "  --                lo que sigue son carpetas, aunque empiecen con '-'\n"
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
                                                   {"avx2", Motor::kAVX2},
                                                   {"avx512", Motor::kAVX512}};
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

std::string leerPeriodos(const std::string& argumento, Opciones& opciones) {
  auto lista = std::make_shared<ListaPeriodos>();
  std::string error;
  if (!leerListaPeriodos(argumento.c_str(), *lista, error)) return error;
  opciones.ajustes.modo.lista = lista;
  return "";
}

// "0,50,100": numbers from 0 to 100, each once, in the order given.
bool leerPercentiles(const char* texto, std::vector<double>& percentiles) {
  percentiles.clear();
  const char* p = texto;
  while (true) {
    char* fin = nullptr;
    const double nn = numeroDecimal(p, &fin);
    if (fin == p || !(nn >= 0.0 && nn <= 100.0) || (*fin != ',' && *fin != '\0')) return false;
    if (std::find(percentiles.begin(), percentiles.end(), nn) == percentiles.end()) {
      percentiles.push_back(nn);
    }
    if (*fin == '\0') return true;
    p = fin + 1;
  }
}

// "2,4,6": ductilities from 1 on, each once, in the order given.
bool leerDuctilidades(const char* texto, std::vector<double>& ductilidades) {
  ductilidades.clear();
  const char* p = texto;
  while (true) {
    char* fin = nullptr;
    const double mu = numeroDecimal(p, &fin);
    if (fin == p || !(mu >= 1.0 && mu <= kDuctilidadMaxima) || (*fin != ',' && *fin != '\0'))
      return false;
    if (std::find(ductilidades.begin(), ductilidades.end(), mu) == ductilidades.end()) {
      ductilidades.push_back(mu);
    }
    if (*fin == '\0') return true;
    p = fin + 1;
  }
}

bool leerEndurecimiento(const char* texto, double& alfa) {
  char* fin = nullptr;
  const double a = numeroDecimal(texto, &fin);
  if (fin == texto || *fin != '\0' || !(a >= 0.0 && a < 1.0)) return false;
  alfa = a;
  return true;
}

enum Opcion {
  kSilencioso,
  kTrabajos,
  kRotd,
  kPercentiles,
  kDuctilidad,
  kEndurecimiento,
  kSinLimites,
  kCsv,
  kPeriodos,
  kMotor
};

const std::vector<OpcionDeOrden> kOpciones = {
    {"silencioso", 'q', false}, {nullptr, 'j', true},    {"rotd", 0, false},
    {"percentiles", 0, true},   {"ductilidad", 0, true}, {"endurecimiento", 0, true},
    {"sin-limites", 0, false},  {"csv", 0, false},       {"periodos", 0, true},
    {"motor", 0, true}};

// Takes option `k` with value `v`; returns the usage error, or "".
std::string tomarOpcion(std::size_t k, const std::string& v, Opciones& opciones) {
  const char* valor = v.c_str();
  switch (k) {
    case kSilencioso:
      opciones.silencioso = true;
      break;
    case kTrabajos:
      if (!leerTrabajos(valor, opciones.trabajos))
        return "-j pide un numero de registros a la vez, de 1 a 1024";
      break;
    case kRotd:
      opciones.rotd = true;
      break;
    case kPercentiles:
      opciones.conPercentiles = true;
      if (!leerPercentiles(valor, opciones.ajustes.percentiles)) {
        return "--percentiles pide numeros de 0 a 100 separados por comas (16,50,84), no '" + v +
               "'";
      }
      break;
    case kDuctilidad:
      if (!leerDuctilidades(valor, opciones.ajustes.inelastico.ductilidades)) {
        return formato(
            "--ductilidad pide ductilidades de 1 a %.0f separadas por comas (2,4,6), "
            "no '%s'",
            kDuctilidadMaxima, valor);
      }
      break;
    case kEndurecimiento:
      opciones.conEndurecimiento = true;
      if (!leerEndurecimiento(valor, opciones.ajustes.inelastico.endurecimiento)) {
        return "--endurecimiento pide la razon entre la rigidez posterior a la fluencia y la "
               "inicial, de 0 a menos de 1 (0.05), no '" +
               v + "'";
      }
      break;
    case kSinLimites:
      opciones.ajustes.modo.sinLimites = true;
      break;
    case kCsv:
      opciones.ajustes.modo.csv = true;
      break;
    case kPeriodos:
      return leerPeriodos(v, opciones);
    default:
      if (!leerMotor(valor, opciones.ajustes.motor)) return "motor desconocido '" + v + "'";
      if (!motorDisponible(opciones.ajustes.motor))
        return "este procesador no tiene el motor '" + v + "'";
  }
  return "";
}

}  // namespace

namespace {

// With --rotd, two names that are not folders are the files of one pair.
Opciones nombresDeLaCorrida(Opciones opciones, const std::vector<std::string>& nombres) {
  const bool dosArchivos = opciones.rotd && nombres.size() == 2 && !esCarpeta(nombres[0].c_str()) &&
                           !esCarpeta(nombres[1].c_str());
  if (dosArchivos) {
    opciones.par = nombres;
    return opciones;
  }
  for (const std::string& nombre : nombres) {
    if (!esCarpeta(nombre.c_str())) {
      return errorDeUso(opciones, "'" + nombre + "' no es una carpeta" +
                                      (opciones.rotd ? " (--rotd toma los dos archivos de un par, "
                                                       "o carpetas de pares)"
                                                     : ""));
    }
    opciones.carpetas.push_back(nombre);
  }
  return opciones;
}

}  // namespace

Opciones leerOpciones(int argc, const char* const* argv) {
  Opciones opciones;
  opciones.ajustes.percentiles = {0.0, 50.0, 100.0};
  const LecturaDeOrden l = leerLineaDeOrdenes(
      argc, argv, kOpciones,
      [&](std::size_t k, const std::string& v) { return tomarOpcion(k, v, opciones); });
  switch (l.fin) {
    case LecturaDeOrden::Fin::kAyuda:
      opciones.accion = Opciones::Accion::kAyuda;
      return opciones;
    case LecturaDeOrden::Fin::kVersion:
      opciones.accion = Opciones::Accion::kVersion;
      return opciones;
    case LecturaDeOrden::Fin::kError:
      return errorDeUso(opciones, l.error);
    case LecturaDeOrden::Fin::kSeguir:
      break;
  }
  const std::vector<std::string>& nombres = l.operandos;
  // The percentiles are of a pair's angles: on one record they would be
  // silently ignored.
  if (opciones.conPercentiles && !opciones.rotd) {
    return errorDeUso(opciones, "--percentiles es de los espectros de un par: va con --rotd");
  }
  if (opciones.conEndurecimiento && opciones.ajustes.inelastico.ductilidades.empty()) {
    return errorDeUso(opciones, "--endurecimiento es del espectro inelastico: va con --ductilidad");
  }
  if (opciones.rotd && !opciones.ajustes.inelastico.ductilidades.empty()) {
    return errorDeUso(opciones, "--ductilidad es de un registro: no va con --rotd");
  }
  return nombresDeLaCorrida(opciones, nombres);
}
