// ajustar-registro: the spectral matching of the record of each folder
// (or of its pair) to a target spectrum over a range of periods. Usage:
//   ajustar-registro --objetivo=F --rango=T1:T2 [--amortiguamiento=XI]
//                    [--medida=psa|rotd100|rotd50] [--iteraciones=N] CARPETA...
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ajuste/carpeta.h"
#include "ajuste/orden.h"
#include "ajuste/pedido.h"
#include "archivos/reemplazo.h"
#include "objetivo/objetivo.h"

namespace {

int fallarTodas(const OrdenAjuste& orden) {
  for (const std::string& carpeta : orden.carpetas)
    avisarAnteriores("ajustar-registro", resultadosAnteriores(carpeta));
  return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  OrdenAjuste orden;
  const int estado = leerOrdenAjuste(argc, argv, orden);
  if (estado >= 0) return estado;
  limpiarTemporalesAlTerminar();
  // A line as each folder is done, into a file too: an interrupted suite's
  // log names every folder it replaced.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Objetivo objetivo;
  std::string error;
  if (!leerObjetivo(orden.objetivo, objetivo, error)) {
    std::fprintf(stderr, "ajustar-registro: --objetivo=%s: %s\n", orden.objetivo.c_str(),
                 error.c_str());
    return fallarTodas(orden);
  }
  std::vector<std::string> avisos = objetivo.avisos;
  const std::string ajeno = amortiguamientoAjeno(objetivo, orden.amortiguamiento);
  if (!ajeno.empty()) avisos.push_back(ajeno);
  for (const std::string& aviso : avisos)
    std::fprintf(stderr, "ajustar-registro: aviso: --objetivo: %s\n", aviso.c_str());
  error = rangoFueraDelObjetivo(objetivo, orden.desde, orden.hasta);
  if (!error.empty()) {
    std::fprintf(stderr, "ajustar-registro: --rango=%g:%g: %s\n", orden.desde, orden.hasta,
                 error.c_str());
    return fallarTodas(orden);
  }
  int salida = EXIT_SUCCESS;
  std::vector<std::string> entradas = entradasDeCarpetas(orden.carpetas);
  entradas.insert(entradas.end(), objetivo.archivos.begin(), objetivo.archivos.end());
  const Identidades deLaCorrida(entradas);
  for (const std::string& carpeta : orden.carpetas) {
    const ResultadoCarpetaAjuste r = ajustarCarpeta(carpeta, orden, objetivo, deLaCorrida);
    for (const std::string& a : r.avisos)
      std::fprintf(stderr, "ajustar-registro: aviso: '%s': %s\n", carpeta.c_str(), a.c_str());
    if (!r.escrito) {
      std::fprintf(stderr, "ajustar-registro: %s\n", r.linea.c_str());
      avisarAnteriores("ajustar-registro", r.anteriores);
      salida = EXIT_FAILURE;
      continue;
    }
    std::printf("%s\n", r.linea.c_str());
    if (!r.dentroDeTolerancia) {
      std::fprintf(stderr,
                   "ajustar-registro: '%s': el ajuste no llego a %g %% en cada periodo y %g %% en "
                   "promedio; sus archivos quedan para revisarlos, pero no lo use sin mirar la "
                   "semilla y el rango\n",
                   carpeta.c_str(), 100.0 * kDesajusteMaximo, 100.0 * kDesajusteMedio);
      salida = EXIT_FAILURE;
    }
  }
  return std::fflush(stdout) == 0 ? salida : EXIT_FAILURE;
}
