#pragma once

// procesar-registro's command line.
#include <optional>
#include <string>
#include <vector>

#include "procesamiento/procesamiento.h"

struct OrdenProcesar {
  const char* programa = "procesar-registro";  // that its messages name
  bool silencioso = false, forzar = false;
  std::optional<Esquinas> esquinas;                 // --esquinas=F1:F2
  bool porMagnitud = false;                         // --esquinas=magnitud
  bool porSnr = false;                              // --esquinas=snr
  std::optional<double> ruido;                      // --ruido=S [s]
  double bandaSnrDesde = 0.2, bandaSnrHasta = 5.0;  // --banda-snr=FA:FB [Hz]
  std::optional<double> magnitud;
  int orden = kOrdenPorOmision;
  double ahusado = kAhusadoPorOmision;
  std::optional<Instrumento> instrumento;  // --instrumento=T:Z
  bool sinInstrumento = false;             // --instrumento=no
  bool recortar = false;
  std::string destino;
  std::vector<std::string> carpetas;
};

// -1 to go on; otherwise the exit status (0 after the help, 2 for a usage
// error, said on standard error).
int leerOrdenProcesar(int argc, char** argv, OrdenProcesar& o);
