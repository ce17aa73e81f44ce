#pragma once

#include <atomic>
#include <exception>

// A long computation asked from outside to stop (Ctrl-C in the Python
// module): the computations of a thread look at its flag once a block of
// loads, so that they end within milliseconds; the program never sets one.
struct Interrumpido : std::exception {
  const char* what() const noexcept override { return "calculo interrumpido"; }
};

// The flag the computations of this thread look at; nullptr: none. The
// threads of enParalelo take the one of the thread that started them.
const std::atomic<bool>*& banderaDeInterrupcion();

// Throws Interrumpido once this thread's flag is set.
inline void comprobarInterrupcion() {
  const std::atomic<bool>* bandera = banderaDeInterrupcion();
  if (bandera != nullptr && bandera->load(std::memory_order_relaxed)) throw Interrumpido();
}

// Gives this thread `bandera` for as long as it lives, then the one before.
class ConInterrupcion {
 public:
  explicit ConInterrupcion(const std::atomic<bool>* bandera) : antes_(banderaDeInterrupcion()) {
    banderaDeInterrupcion() = bandera;
  }
  ~ConInterrupcion() { banderaDeInterrupcion() = antes_; }
  ConInterrupcion(const ConInterrupcion&) = delete;
  ConInterrupcion& operator=(const ConInterrupcion&) = delete;

 private:
  const std::atomic<bool>* antes_;
};
