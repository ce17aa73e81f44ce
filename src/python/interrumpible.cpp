#include "python/interrumpible.h"

#include <pybind11/pybind11.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "calculo/interrupcion.h"

namespace py = pybind11;

namespace {

constexpr double kPuntosLargo = 2.0e6;
constexpr auto kVistazo = std::chrono::milliseconds(50);

}  // namespace

void sinGilInterrumpible(const std::function<void()>& calculo, double puntos) {
  if (puntos < kPuntosLargo) {
    py::gil_scoped_release sinGil;
    calculo();
    return;
  }
  std::atomic<bool> parar{false};
  std::exception_ptr fallo;
  std::mutex cerrojo;
  std::condition_variable terminado;
  bool hecho = false;
  std::thread hilo;
  try {
    hilo = std::thread([&] {
      const ConInterrupcion interrupcion(&parar);
      try {
        calculo();
      } catch (...) {
        fallo = std::current_exception();
      }
      std::lock_guard<std::mutex> guarda(cerrojo);
      hecho = true;
      terminado.notify_all();
    });
  } catch (const std::system_error&) {
    py::gil_scoped_release sinGil;
    calculo();
    return;
  }
  bool interrumpido = false;
  for (;;) {
    {
      py::gil_scoped_release sinGil;
      std::unique_lock<std::mutex> guarda(cerrojo);
      if (terminado.wait_for(guarda, kVistazo, [&] { return hecho; })) break;
    }
    if (PyErr_CheckSignals() != 0) {
      parar = true;
      interrumpido = true;
      break;
    }
  }
  {
    py::gil_scoped_release sinGil;
    hilo.join();
  }
  if (interrumpido) throw py::error_already_set();
  if (fallo) std::rethrow_exception(fallo);
}
