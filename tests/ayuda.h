#pragma once

// Helpers shared by the tests: streams over text in memory, and runs.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "lectura/acelerograma.h"

// A read stream over a copy of `texto` (which may hold NUL bytes).
class Entrada {
 public:
  explicit Entrada(const std::string& texto) : texto_(texto) {
    archivo_ =
        texto_.empty() ? std::fopen("/dev/null", "r") : fmemopen(&texto_[0], texto_.size(), "r");
  }
  ~Entrada() { std::fclose(archivo_); }
  Entrada(const Entrada&) = delete;
  Entrada& operator=(const Entrada&) = delete;
  std::FILE* get() const { return archivo_; }

 private:
  std::string texto_;
  std::FILE* archivo_;
};

// A write stream whose whole text is returned by texto().
class Salida {
 public:
  Salida() : archivo_(open_memstream(&datos_, &largo_)) {}
  ~Salida() {
    std::fclose(archivo_);
    std::free(datos_);
  }
  Salida(const Salida&) = delete;
  Salida& operator=(const Salida&) = delete;
  std::FILE* get() const { return archivo_; }
  std::string texto() {
    std::fflush(archivo_);
    return std::string(datos_, largo_);
  }

 private:
  char* datos_ = nullptr;
  std::size_t largo_ = 0;
  std::FILE* archivo_;
};

// A record of `numPuntos` samples of `ag(t)` [m/s^2] every `DeltatAg` s, with
// the duration and interval the accelerogram reader would derive.
inline Acelerograma registroDe(int numPuntos, double DeltatAg,
                               const std::function<double(double)>& ag) {
  Acelerograma r;
  r.DeltatAg = DeltatAg;
  r.numPuntos = numPuntos;
  for (int i = 0; i < numPuntos; ++i) r.muestras[i] = ag(i * DeltatAg);
  r.duracion = numPuntos * DeltatAg;
  r.intervalo.fin = r.duracion;
  return r;
}

// A record of one constant value.
inline Acelerograma registroDe(int numPuntos, double DeltatAg, double valor = 0.0) {
  return registroDe(numPuntos, DeltatAg, [valor](double) { return valor; });
}
