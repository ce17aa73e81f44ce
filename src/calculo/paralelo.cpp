#include "calculo/paralelo.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <vector>
#include <thread>

#include "calculo/interrupcion.h"

namespace {

// Starting a thread costs some tens of microseconds: each takes at least
// this many points, a quarter of a millisecond of integration.
constexpr double kTrabajoPorHilo = 2.5e5;

}  // namespace

// Asked at every call, a system call of a microsecond: a Python session may
// change its affinity between two calls.
int nucleos() {
  cpu_set_t mascara;
  if (sched_getaffinity(0, sizeof mascara, &mascara) == 0 && CPU_COUNT(&mascara) > 0) {
    return CPU_COUNT(&mascara);
  }
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

const std::atomic<bool>*& banderaDeInterrupcion() {
  thread_local const std::atomic<bool>* bandera = nullptr;
  return bandera;
}

int hilosPara(double trabajo, int hilos) {
  const int disponibles = hilos > 0 ? hilos : nucleos();
  const double utiles = std::max(1.0, trabajo / kTrabajoPorHilo);
  return static_cast<int>(std::min<double>(disponibles, utiles));
}

void enParalelo(int n, int hilos, const std::function<void(int)>& tarea) {
  const int cuantos = std::min(n, hilos > 0 ? hilos : nucleos());
  if (cuantos <= 1) {
    for (int i = 0; i < n; ++i) tarea(i);
    return;
  }
  std::atomic<int> siguiente{0};
  std::exception_ptr fallo;
  std::mutex cerrojo;
  const std::atomic<bool>* bandera = banderaDeInterrupcion();
  auto trabajar = [&] {
    const ConInterrupcion interrupcion(bandera);
    try {
      for (int i; (i = siguiente++) < n;) tarea(i);
    } catch (...) {
      std::lock_guard<std::mutex> guarda(cerrojo);
      if (!fallo) fallo = std::current_exception();
      siguiente = n;  // the others stop at their next task
    }
  };
  std::vector<std::thread> grupo;
  try {
    for (int k = 1; k < cuantos; ++k) grupo.emplace_back(trabajar);
  } catch (const std::system_error&) {
    // No more threads to be had: those started, and this one, do the rest.
  }
  trabajar();
  for (std::thread& hilo : grupo) hilo.join();
  if (fallo) std::rethrow_exception(fallo);
}
