#include "objetivo/tabla_objetivo.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "archivos/lineas.h"
#include "formato/texto.h"

namespace {

constexpr std::size_t kLargoMaximo = 4096;
constexpr std::size_t kMaximoPuntos = 100000;

bool blanca(const std::string& linea) {
  return linea.find_first_not_of(" \t\r") == std::string::npos;
}

}  // namespace

bool leerTablaObjetivo(const std::string& ruta, Objetivo& objetivo, std::string& error) {
  std::FILE* archivo = std::fopen(ruta.c_str(), "r");
  if (archivo == nullptr) {
    error = "no se pudo abrir el objetivo '" + ruta + "' (" + std::strerror(errno) + ")";
    return false;
  }
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> cerrar(archivo, std::fclose);
  std::vector<double> T, sa;
  std::string linea;
  bool larga = false;
  for (int n = 1; leerLineaAcotada(archivo, linea, kLargoMaximo, larga); ++n) {
    if (linea.empty() || linea[0] == '%' || blanca(linea)) continue;
    char* fin = nullptr;
    const double t = numeroDecimal(linea.c_str(), &fin);
    char* fin2 = nullptr;
    const double s = numeroDecimal(fin, &fin2);
    if (fin == linea.c_str() || fin2 == fin || !blanca(fin2)) {
      error = formato("'%s', linea %d: se esperan dos numeros, el periodo [s] y Sa [g]",
                      ruta.c_str(), n);
      return false;
    }
    if (!(t > 0.0 && s > 0.0) || !std::isfinite(t) || !std::isfinite(s)) {
      error = formato(
          "'%s', linea %d: el periodo y Sa deben ser positivos (se interpola en "
          "escala log-log)",
          ruta.c_str(), n);
      return false;
    }
    if (!T.empty() && !(t > T.back())) {
      error = formato("'%s', linea %d: los periodos deben crecer (%g s tras %g s)", ruta.c_str(), n,
                      t, T.back());
      return false;
    }
    if (T.size() == kMaximoPuntos) {
      error = "'" + ruta + "' tiene mas de " + std::to_string(kMaximoPuntos) + " puntos";
      return false;
    }
    T.push_back(t);
    sa.push_back(s);
  }
  if (std::ferror(archivo)) {
    error = "fallo la lectura del objetivo '" + ruta + "'";
    return false;
  }
  if (!objetivoDeTabla(T, sa, "'" + ruta + "'", objetivo, error)) return false;
  objetivo.archivos = {ruta};
  return true;
}

bool objetivoDeTabla(const std::vector<double>& T, const std::vector<double>& sa,
                     const std::string& nombre, Objetivo& objetivo, std::string& error) {
  if (T.size() != sa.size()) {
    error = formato("el objetivo %s tiene %zu periodos y %zu valores de Sa", nombre.c_str(),
                    T.size(), sa.size());
    return false;
  }
  for (std::size_t i = 0; i < T.size(); ++i) {
    if (!(T[i] > 0.0 && sa[i] > 0.0) || !std::isfinite(T[i]) || !std::isfinite(sa[i])) {
      error = formato(
          "el objetivo %s: el periodo y Sa deben ser positivos y finitos (se "
          "interpola en escala log-log), y en el punto %zu son %g s y %g g",
          nombre.c_str(), i, T[i], sa[i]);
      return false;
    }
    if (i > 0 && !(T[i] > T[i - 1])) {
      error = formato("el objetivo %s: los periodos deben crecer (%g s tras %g s)", nombre.c_str(),
                      T[i], T[i - 1]);
      return false;
    }
  }
  if (T.size() < 2) {
    error = "el objetivo " + nombre + " debe tener al menos dos puntos";
    return false;
  }
  objetivo = Objetivo();
  objetivo.descripcion = nombre;
  objetivo.desde = T.front();
  objetivo.hasta = T.back();
  objetivo.sa = [T, sa](double t) {
    const std::size_t k =
        static_cast<std::size_t>(std::upper_bound(T.begin(), T.end(), t) - T.begin());
    if (k == 0) return sa.front();
    if (T[k - 1] == t || k == T.size()) return sa[k - 1];  // its own points, as written
    const double x = std::log(t / T[k - 1]) / std::log(T[k] / T[k - 1]);
    return std::exp(std::log(sa[k - 1]) + x * std::log(sa[k] / sa[k - 1]));
  };
  return true;
}
