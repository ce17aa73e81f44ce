#include "convertir/orden.h"

#include <cstdio>
#include <cstdlib>

namespace {

int imprimir(const std::string& texto) {
  std::fputs(texto.c_str(), stdout);
  return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int leerOrdenConversion(int argc, char** argv, const TextosPrograma& t, OrdenConversion& orden) {
  bool soloArchivos = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (soloArchivos || a.empty() || a[0] != '-') {
      orden.nombres.push_back(a);
    } else if (a == "--") {
      soloArchivos = true;
    } else if (a == "-f") {
      orden.reemplazar = true;
    } else if (a == "--quitar-media") {
      orden.quitarMedia = true;
    } else if (t.conComponente && a == "-c" && i + 1 < argc) {
      orden.componente = argv[++i];
    } else if (a == "-h" || a == "--help") {
      return imprimir(std::string(t.uso) + t.ayuda);
    } else if (a == "--version") {
      return imprimir(std::string(t.nombre) + " " + t.version + "\n");
    } else {
      std::fprintf(stderr, "%s: opcion desconocida '%s'\n%s", t.nombre, a.c_str(), t.uso);
      return 2;
    }
  }
  if (orden.nombres.empty() || orden.nombres.size() > 2) {
    std::fputs(t.uso, stderr);
    return 2;
  }
  return -1;
}
