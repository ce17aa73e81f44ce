#pragma once

// Helpers shared by the tests: streams over text in memory, and runs.
#include <cstdio>
#include <string>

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
