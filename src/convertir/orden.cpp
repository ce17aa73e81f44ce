#include "convertir/orden.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "formato/ordenes.h"

int leerOrdenConversion(int argc, char** argv, const TextosPrograma& t, OrdenConversion& orden) {
  enum { kReemplazar, kQuitarMedia, kComponente, kProcesar };
  std::vector<OpcionDeOrden> opciones = {{nullptr, 'f', false}, {"quitar-media", 0, false}};
  if (t.conComponente) {
    opciones.push_back({nullptr, 'c', true});
    opciones.push_back({"procesar", 0, false});
  }
  const LecturaDeOrden l =
      leerLineaDeOrdenes(argc, argv, opciones, [&](std::size_t k, const std::string& v) {
        if (k == kReemplazar) orden.reemplazar = true;
        if (k == kQuitarMedia) orden.quitarMedia = true;
        if (k == kComponente) orden.componente = v;
        if (k == kProcesar) orden.procesar = true;
        return std::string();
      });
  const int fin = finDeLectura(l, t.nombre, t.version, t.uso, t.ayuda);
  if (fin >= 0) return fin;
  orden.nombres = l.operandos;
  if (orden.nombres.empty() || orden.nombres.size() > 2) {
    std::fputs(t.uso, stderr);
    return 2;
  }
  return -1;
}
