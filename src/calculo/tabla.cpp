#include "calculo/tabla.h"

#include "formato/salida_dat.h"

void escribirResumen(std::FILE* salida, const DatosEspectro& datos, const Acelerograma& registro,
                     const AceleracionTerreno& ag) {
  std::fprintf(salida, kFormatoAmortiguamiento, datos.amortiguamiento);
  std::fprintf(salida, kFormatoSismo, registro.identificacion);
  std::fprintf(salida, kFormatoAgMax, ag.ag_max);
  std::fprintf(salida, kFormatoAgMin, ag.ag_min);
  std::fputs(kEncabezado, salida);
  std::fputs(kUnidades, salida);
}

void escribirFila(std::FILE* salida, double T, const OrdenadasEspectro& o) {
  std::fprintf(salida, kFormatoFila, T, o.Sd, o.Sv, o.Sa, o.Psv, o.Psa);
}
