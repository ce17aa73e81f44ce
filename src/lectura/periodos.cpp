#include "lectura/periodos.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "archivos/lineas.h"
#include "formato/texto.h"

namespace {

// Longer than any period a person writes; the rest of a longer line is
// only noted, so that a file that is not a list cannot take the memory.
constexpr std::size_t kLargoMaximo = 256;

std::string sinBlancos(const std::string& texto) {
  const std::size_t inicio = texto.find_first_not_of(" \t");
  if (inicio == std::string::npos) return "";
  return texto.substr(inicio, texto.find_last_not_of(" \t") + 1 - inicio);
}

// The whole text as one double, or nothing: "0,5" and "1 s" are refused
// rather than read in part.
bool numeroEntero(const std::string& texto, double& valor) {
  if (texto.empty()) return false;
  char* fin = nullptr;
  errno = 0;
  valor = std::strtod(texto.c_str(), &fin);
  return *fin == '\0' && fin != texto.c_str();
}

// A count too large for a long is held at the largest, for the range check
// to refuse it as too many periods.
bool cuentaEntera(const std::string& texto, long& valor) {
  if (texto.empty()) return false;
  char* fin = nullptr;
  valor = std::strtol(texto.c_str(), &fin, 10);
  return *fin == '\0';
}

// "T1:T2:N", when the argument has that shape; `esRango` tells whether it did.
bool leerRango(const std::string& argumento, ListaPeriodos& lista, std::string& error,
               bool& esRango) {
  const std::size_t a = argumento.find(':');
  const std::size_t b = a == std::string::npos ? a : argumento.find(':', a + 1);
  double T1 = 0.0, T2 = 0.0, cuenta = 0.0;
  long N = 0;
  const std::string textoN = b == std::string::npos ? "" : argumento.substr(b + 1);
  esRango = b != std::string::npos && argumento.find(':', b + 1) == std::string::npos &&
            numeroEntero(argumento.substr(0, a), T1) &&
            numeroEntero(argumento.substr(a + 1, b - a - 1), T2) && numeroEntero(textoN, cuenta);
  if (!esRango) return false;
  const char* forma = "--periodos=T1:T2:N";
  // 2.5 or 1e3 periods is a slip in the count, not the name of a file.
  if (!cuentaEntera(textoN, N)) {
    error = formato("%s: en '%s' N, la cantidad de periodos, debe ser un numero entero escrito "
                    "con cifras (como 111), y es '%s'",
                    forma, textoVisible(argumento).c_str(), textoVisible(textoN).c_str());
    return false;
  }
  if (!(T1 > 0.0) || !std::isfinite(T2) || !(T2 > T1)) {
    error = formato("%s: '%s' pide 0 < T1 < T2, y T1=%g, T2=%g", forma,
                    textoVisible(argumento).c_str(), T1, T2);
    return false;
  }
  if (N < 2 || N > kMaxPeriodosSinLimites) {
    error = formato("%s: '%s' pide de 2 a %d periodos, y N=%ld", forma,
                    textoVisible(argumento).c_str(), kMaxPeriodosSinLimites, N);
    return false;
  }
  lista.origen =
      formato("%s, %ld periodos espaciados logaritmicamente", textoVisible(argumento).c_str(), N);
  lista.periodos.resize(static_cast<std::size_t>(N));
  const double razon = T2 / T1;
  for (long i = 0; i < N; ++i) {
    lista.periodos[static_cast<std::size_t>(i)] =
        T1 * std::pow(razon, static_cast<double>(i) / static_cast<double>(N - 1));
  }
  // The ends exactly as given, whatever the rounding of the powers.
  lista.periodos.front() = T1;
  lista.periodos.back() = T2;
  return true;
}

// One line of a list file: a period, or nothing (a comment, a blank line).
bool leerLinea(const std::string& cruda, bool larga, const std::string& donde,
               std::vector<double>& periodos, std::string& error) {
  const std::string linea = sinBlancos(cruda);
  if (linea.empty() || linea[0] == '%') return true;
  double T;
  if (larga || !numeroEntero(linea, T)) {
    error = formato(
        "%s: '%s' no es un periodo: se espera un numero en segundos por linea "
        "(con punto decimal), o un comentario que empiece con '%%'",
        donde.c_str(), textoVisible(linea.substr(0, 40)).c_str());
    return false;
  }
  if (!std::isfinite(T)) {
    error = formato("%s: el periodo '%s' no es un numero finito", donde.c_str(),
                    textoVisible(linea).c_str());
    return false;
  }
  if (T < 0.0) {
    error = formato("%s: el periodo %g s es negativo; los periodos no pueden ser negativos",
                    donde.c_str(), T);
    return false;
  }
  if (periodos.size() == static_cast<std::size_t>(kMaxPeriodosSinLimites)) {
    error = formato("%s: la lista tiene mas de %d periodos, el limite", donde.c_str(),
                    kMaxPeriodosSinLimites);
    return false;
  }
  periodos.push_back(T);
  return true;
}

// Where a relative name was read: in a suite every folder takes the list
// from the directory the command ran in, not from its own.
std::string carpetaDeLectura(const std::string& nombre) {
  if (!nombre.empty() && nombre[0] == '/') return "";
  char carpeta[4096];
  if (getcwd(carpeta, sizeof carpeta) == nullptr) return "";
  return ", leido en '" + textoVisible(carpeta) + "'";
}

bool leerArchivo(std::FILE* archivo, const std::string& nombre, ListaPeriodos& lista,
                 std::string& error) {
  std::string cruda;
  bool larga = false;
  int numero = 0;
  errno = 0;
  while (leerLineaAcotada(archivo, cruda, kLargoMaximo, larga)) {
    // A byte-order mark, as an editor may write it, is not part of the text.
    if (++numero == 1 && cruda.compare(0, 3, "\xEF\xBB\xBF") == 0) cruda.erase(0, 3);
    const std::string donde = formato("'%s', linea %d", nombre.c_str(), numero);
    if (!leerLinea(cruda, larga, donde, lista.periodos, error)) return false;
  }
  if (std::ferror(archivo)) {
    error = formato("fallo la lectura de la lista de periodos '%s' despues de la linea %d (%s)",
                    nombre.c_str(), numero, std::strerror(errno != 0 ? errno : EIO));
    return false;
  }
  if (lista.periodos.empty()) {
    error = formato("la lista de periodos '%s' no tiene ningun periodo", nombre.c_str());
    return false;
  }
  lista.origen = "'" + nombre + "'" + carpetaDeLectura(nombre);
  return true;
}

}  // namespace

bool leerListaPeriodos(const std::string& argumento, ListaPeriodos& lista, std::string& error) {
  lista = ListaPeriodos();
  lista.argumento = argumento;
  bool esRango = false;
  if (leerRango(argumento, lista, error, esRango)) return true;
  if (esRango) return false;
  const std::string nombre = textoVisible(argumento);
  std::FILE* archivo = std::fopen(argumento.c_str(), "r");
  if (archivo == nullptr) {
    error = formato(
        "no se pudo abrir la lista de periodos '%s' (%s); --periodos pide un "
        "archivo o T1:T2:N",
        nombre.c_str(), std::strerror(errno));
    return false;
  }
  const bool leida = leerArchivo(archivo, nombre, lista, error);
  std::fclose(archivo);
  lista.archivo = argumento;
  return leida;
}
