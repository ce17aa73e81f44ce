#include "calculo/paralelo.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "calculo/interrupcion.h"

namespace {

// Starting a thread costs some tens of microseconds: each takes at least
// this many points, a quarter of a millisecond of integration.
constexpr double kTrabajoPorHilo = 2.5e5;

// How long a worker of the pool waits for more work before it ends.
constexpr std::chrono::milliseconds kEspera{100};

// How long a worker that has just finished, and a caller whose tasks are
// all taken, watch for what comes next before they sleep. Waking a thread
// asleep on a futex costs here tens of microseconds, and it is paid once a
// thread, in turn: a call of some hundreds of microseconds, one of the
// hundreds a match makes, waited as long for its threads as it ran.
constexpr std::chrono::microseconds kGiro{200};

void pausa() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// The pool's lock, tried a while before blocking on it: its holders keep it
// for a few instructions, and a thread that blocked would sleep, and be
// woken in turn.
void tomar(std::unique_lock<std::mutex>& guarda) {
  for (int vuelta = 0; vuelta < 2000; ++vuelta) {
    if (guarda.try_lock()) return;
    pausa();
  }
  guarda.lock();
}

// Watches `listo` for up to kGiro; whether it came. Now and then it gives
// way, and on a single core it does not watch: the thread it waits for may
// be the one waiting to run where it spins.
template <typename Listo>
bool girarHasta(Listo listo) {
  if (listo()) return true;
  if (nucleos() < 2) return false;
  const auto fin = std::chrono::steady_clock::now() + kGiro;
  for (int vuelta = 1;; ++vuelta) {
    if (listo()) return true;
    if (vuelta % 64 == 0) {
      if (std::chrono::steady_clock::now() >= fin) return false;
      std::this_thread::yield();
    }
    pausa();
  }
}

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

namespace {

// What a call of enParalelo() offers the pool: up to `plazas` workers may
// join the caller in `trabajar`.
struct Trabajo {
  const std::function<void()>* trabajar = nullptr;
  int plazas = 0;                // not yet taken
  std::atomic<int> enCurso{0};   // workers inside it (changed under the pool's lock)
};

// Threads kept from one call to the next, while calls keep coming: waking
// one that waits costs some microseconds, starting one some tens, and a
// match calls enParalelo hundreds of times. A caller never waits for a slot no worker took (it
// does every task itself if need be), so that a busy pool, a nested call
// or a process forked with the pool's threads left behind only run the
// tasks in fewer threads.
class Piscina {
 public:
  static Piscina& la() {
    // Never destroyed: its threads wait for work until the process ends.
    static Piscina* p = new Piscina;
    return *p;
  }

  void ofrecer(Trabajo& t) {
    std::unique_lock<std::mutex> guarda(cerrojo_, std::defer_lock);
    tomar(guarda);
    cola_.push_back(&t);
    hay_.store(true, std::memory_order_release);
    try {
      while (ociosos_ < t.plazas) {
        std::thread(&Piscina::trabajador, this).detach();
        ++ociosos_;
      }
    } catch (const std::system_error&) {
      // No more threads to be had: those there, and the caller, do the rest.
    }
    hayTrabajo_.notify_all();
  }

  // Takes back the slots no worker took, and waits for those that did.
  void retirar(Trabajo& t) {
    std::unique_lock<std::mutex> guarda(cerrojo_, std::defer_lock);
    tomar(guarda);
    if (t.plazas > 0) {
      cola_.erase(std::find(cola_.begin(), cola_.end(), &t));
      t.plazas = 0;
      hay_.store(!cola_.empty(), std::memory_order_release);
    }
    if (t.enCurso == 0) return;
    guarda.unlock();
    const bool listo = girarHasta([&] { return t.enCurso.load(std::memory_order_acquire) == 0; });
    tomar(guarda);
    if (!listo) terminado_.wait(guarda, [&] { return t.enCurso == 0; });
  }

 private:
  Piscina() {
    pthread_atfork([] { la().cerrojo_.lock(); }, [] { la().cerrojo_.unlock(); },
                   [] { la().despuesDeFork(); });
  }

  // The child has this thread alone: no workers, the lock its own.
  void despuesDeFork() {
    ociosos_ = 0;
    cola_.clear();
    hay_.store(false);
    new (&hayTrabajo_) std::condition_variable();
    new (&terminado_) std::condition_variable();
    cerrojo_.unlock();
  }

  void trabajador() {
    std::unique_lock<std::mutex> guarda(cerrojo_, std::defer_lock);
    tomar(guarda);
    for (;;) {
      if (cola_.empty()) {
        guarda.unlock();
        girarHasta([&] { return hay_.load(std::memory_order_acquire); });
        tomar(guarda);
      }
      // A worker idle for a while ends: the threads last a burst of calls,
      // not the process.
      if (!hayTrabajo_.wait_for(guarda, kEspera, [&] { return !cola_.empty(); })) {
        --ociosos_;
        return;
      }
      Trabajo* t = cola_.front();
      --ociosos_;
      ++t->enCurso;
      if (--t->plazas == 0) {
        cola_.pop_front();
        hay_.store(!cola_.empty(), std::memory_order_release);
      }
      guarda.unlock();
      (*t->trabajar)();
      tomar(guarda);
      ++ociosos_;
      if (--t->enCurso == 0) terminado_.notify_all();
    }
  }

  std::mutex cerrojo_;
  std::condition_variable hayTrabajo_, terminado_;
  std::deque<Trabajo*> cola_;
  std::atomic<bool> hay_{false};  // !cola_.empty(), for those who watch it unlocked
  int ociosos_ = 0;  // workers waiting for work
};

}  // namespace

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
  const std::function<void()> trabajar = [&] {
    const ConInterrupcion interrupcion(bandera);
    try {
      for (int i; (i = siguiente++) < n;) tarea(i);
    } catch (...) {
      std::lock_guard<std::mutex> guarda(cerrojo);
      if (!fallo) fallo = std::current_exception();
      siguiente = n;  // the others stop at their next task
    }
  };
  Trabajo t;
  t.trabajar = &trabajar;
  t.plazas = cuantos - 1;
  Piscina::la().ofrecer(t);
  trabajar();
  Piscina::la().retirar(t);
  if (fallo) std::rethrow_exception(fallo);
}
