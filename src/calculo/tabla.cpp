#include "calculo/tabla.h"

void escribirResumen(std::FILE* salida, const DatosEspectro& datos, const Acelerograma& registro,
                     const AceleracionTerreno& ag) {
  std::fprintf(salida, "\n Datos para el espectro. \n Amortiguamiento = %f", datos.amortiguamiento);
  std::fprintf(salida, "\n Sismo: %s \n", registro.identificacion);
  std::fprintf(salida, "\nMaxima aceleracion terreno ag_max=%f [g] ", ag.ag_max);
  std::fprintf(salida, "\nMinima aceleracion terreno ag_min=%f [g] \n", ag.ag_min);
  std::fputs("\n Periodo      Sd          Sv          Sa          Psv          Psa", salida);
  std::fputs("\n   [s]        [m]        [m/s]       [g]         [m/s]         [g] \n", salida);
}

void escribirFila(std::FILE* salida, double T, const OrdenadasEspectro& o) {
  std::fprintf(salida, "\n  %3.3f     %4.5f     %4.5f     %4.5f     %4.5f      %4.5f", T, o.Sd,
               o.Sv, o.Sa, o.Psv, o.Psa);
}
