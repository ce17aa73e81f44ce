#include "convertir/orden.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "formato/ordenes.h"

namespace {

int imprimir(const std::string& texto) {
  std::fputs(texto.c_str(), stdout);
  return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int leerOrdenConversion(int argc, char** argv, const TextosPrograma& t, OrdenConversion& orden) {
  enum { kReemplazar, kQuitarMedia, kComponente };
  std::vector<OpcionDeOrden> opciones = {{nullptr, 'f', false}, {"quitar-media", 0, false}};
  if (t.conComponente) opciones.push_back({nullptr, 'c', true});
  const LecturaDeOrden l =
      leerLineaDeOrdenes(argc, argv, opciones, [&](std::size_t k, const std::string& v) {
        if (k == kReemplazar) orden.reemplazar = true;
        if (k == kQuitarMedia) orden.quitarMedia = true;
        if (k == kComponente) orden.componente = v;
        return std::string();
      });
  switch (l.fin) {
    case LecturaDeOrden::Fin::kAyuda:
      return imprimir(std::string(t.uso) + t.ayuda);
    case LecturaDeOrden::Fin::kVersion:
      return imprimir(std::string(t.nombre) + " " + t.version + "\n");
    case LecturaDeOrden::Fin::kError:
      std::fprintf(stderr, "%s: %s\n%s", t.nombre, l.error.c_str(), t.uso);
      return 2;
    case LecturaDeOrden::Fin::kSeguir:
      break;
  }
  orden.nombres = l.operandos;
  if (orden.nombres.empty() || orden.nombres.size() > 2) {
    std::fputs(t.uso, stderr);
    return 2;
  }
  return -1;
}
