// procesar-registro: the uncorrected records of some folders processed into
// folders of the same form under DESTINO. Usage:
//   procesar-registro [-q] [-f] [--esquinas=F1:F2|snr|magnitud] [--ruido=S] [--magnitud=M]
//                     [--banda-snr=FA:FB] [--orden=N] [--ahusado=F] [--instrumento=T:Z|no]
//                     [--recortar] -o DESTINO CARPETA...
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "archivos/identidad.h"
#include "archivos/reemplazo.h"
#include "procesamiento/corrida.h"
#include "procesamiento/informe.h"
#include "procesamiento/orden.h"

// Nothing is created until the order has been read and porQueNoSeProcesa has given no reason to
// stop. Results are then produced by procesar() and put in place by confirmar(); a false from
// procesar() does not prevent that, but still makes the exit status a failure.
int main(int argc, char** argv) {
  OrdenProcesar o;
  const int estado = leerOrdenProcesar(argc, argv, o);
  if (estado >= 0) return estado;
  // With the signal ignored, a write beyond the file size limit returns an error that can be
  // reported, instead of ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  limpiarTemporalesAlTerminar();
  const std::vector<CarpetaAProcesar> carpetas = carpetasBajo(o);
  const std::string motivo = porQueNoSeProcesa(o, carpetas, o.destino);
  if (!motivo.empty()) {
    std::fprintf(stderr, "procesar-registro: %s\n", motivo.c_str());
    return EXIT_FAILURE;
  }
  std::string error;
  bool destinoCreado = false;
  if (!crearCarpeta(o.destino, error, &destinoCreado)) {
    std::fprintf(stderr, "procesar-registro: %s\n", error.c_str());
    return EXIT_FAILURE;
  }
  CorridaProcesamiento corrida(o, carpetas, o.destino);
  const bool todas = corrida.procesar();
  if (corrida.vacia() || !corrida.confirmar()) {
    // Only a folder made by this run is removed, and rmdir leaves it alone if it holds anything.
    if (destinoCreado) rmdir(o.destino.c_str());
    avisarAnteriores("procesar-registro", {enCarpeta(o.destino, kArchivoProcesamientoCsv),
                                           enCarpeta(o.destino, kArchivoProcesamientoDat)});
    return EXIT_FAILURE;
  }
  // Buffered console output can fail as late as this, on a full disk for instance.
  if (std::fflush(stdout) != 0) return EXIT_FAILURE;
  return todas ? EXIT_SUCCESS : EXIT_FAILURE;
}
