// The threads a run takes by default: one per core the process may run on,
// as its affinity mask says (taskset, a container's cpuset), not per core of
// the machine.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "calculo/paralelo.h"
#include "carpeta.h"

namespace {

// Runs `prueba` in a child whose affinity is one core: its exit status.
template <typename Prueba>
int conUnNucleo(Prueba prueba) {
  const pid_t hijo = fork();
  if (hijo == 0) {
    cpu_set_t mascara;
    if (sched_getaffinity(0, sizeof mascara, &mascara) != 0) _exit(3);
    int primero = 0;
    while (!CPU_ISSET(primero, &mascara)) ++primero;
    CPU_ZERO(&mascara);
    CPU_SET(primero, &mascara);
    if (sched_setaffinity(0, sizeof mascara, &mascara) != 0) _exit(3);
    _exit(prueba() ? 0 : 1);
  }
  int estado = 0;
  waitpid(hijo, &estado, 0);
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

TEST(Paralelo, LosNucleosSonLosDeLaAfinidad) {
  EXPECT_EQ(conUnNucleo([] { return nucleos() == 1 && hilosPara(1e12, 0) == 1; }), 0);
  EXPECT_EQ(hilosPara(1e12, 3), 3);
}

// The program too: a suite on one core takes one worker beside the thread
// that writes its lines in order, and the periods of its folders no more.
TEST(Paralelo, ElProgramaNoPasaDeLaAfinidad) {
  if (std::system("command -v strace > /dev/null && command -v taskset > /dev/null") != 0) {
    GTEST_SKIP() << "sin strace o taskset";
  }
  Carpeta carpeta;
  const std::string caso = citado(CASOS_DIR "/elcentro");
  ASSERT_EQ(carpeta.ejecutarOrden("for d in a b c; do mkdir $d && cp " + caso + "/*.dat $d/; done")
                .estado,
            0);
  const std::string orden = kEspectro + " -q --sin-limites --periodos=0.01:10:200 a b c";
  // LeakSanitizer cannot look for leaks in a traced process: under it the
  // run would end in its error, not the program's.
  const Ejecucion e = carpeta.ejecutarOrden(
      "ASAN_OPTIONS=detect_leaks=0 taskset -c 0 strace -f -qq -o traza.txt -e trace=clone,clone3 " +
      orden + " 2> errores.txt; grep -c clone traza.txt > cuenta.txt; true");
  ASSERT_EQ(e.estado, 0);
  EXPECT_EQ(leerArchivo(carpeta.ruta() + "/cuenta.txt"), "1\n");
}

}  // namespace
