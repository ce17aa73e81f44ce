#pragma once

// Helpers shared by the tests: streams over text in memory, and runs.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "lectura/acelerograma.h"

// AddressSanitizer keeps freed memory in quarantine (a quarter of a
// gigabyte by default), so peak memory says nothing about a leak-free
// stream there: the bounds on it are checked in the plain build only.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kMideMemoria = false;
#else
constexpr bool kMideMemoria = true;
#endif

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

// A read stream over `texto` whose reads fail with EIO once `bytes` bytes
// have been handed out, as a failing disk would.
class EntradaQueFalla {
 public:
  EntradaQueFalla(const std::string& texto, std::size_t bytes) : texto_(texto.substr(0, bytes)) {
    cookie_io_functions_t funciones = {};
    funciones.read = &EntradaQueFalla::leer;
    archivo_ = fopencookie(this, "r", funciones);
  }
  ~EntradaQueFalla() { std::fclose(archivo_); }
  EntradaQueFalla(const EntradaQueFalla&) = delete;
  EntradaQueFalla& operator=(const EntradaQueFalla&) = delete;
  std::FILE* get() const { return archivo_; }

 private:
  static ssize_t leer(void* propio, char* destino, std::size_t pedido) {
    auto* e = static_cast<EntradaQueFalla*>(propio);
    if (e->entregados_ == e->texto_.size()) {
      errno = EIO;
      return -1;
    }
    const std::size_t n = std::min(pedido, e->texto_.size() - e->entregados_);
    std::memcpy(destino, e->texto_.data() + e->entregados_, n);
    e->entregados_ += n;
    return static_cast<ssize_t>(n);
  }
  std::string texto_;
  std::size_t entregados_ = 0;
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
  if (r.muestras.size() < static_cast<std::size_t>(numPuntos) + 1) r.muestras.resize(numPuntos + 1);
  for (int i = 0; i < numPuntos; ++i) r.muestras[i] = ag(i * DeltatAg);
  r.duracion = numPuntos * DeltatAg;
  r.intervalo.fin = r.duracion;
  return r;
}

// A record of one constant value.
inline Acelerograma registroDe(int numPuntos, double DeltatAg, double valor = 0.0) {
  return registroDe(numPuntos, DeltatAg, [valor](double) { return valor; });
}
