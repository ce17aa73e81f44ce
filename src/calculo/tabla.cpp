#include "calculo/tabla.h"

#include "formato/salida_csv.h"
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

void escribirFila(std::FILE* salida, double T, const OrdenadasEspectro& o,
                  const DatosEspectro& datos) {
  if (!datos.periodosDeLista) {
    std::fprintf(salida, kFormatoFila, T, o.Sd, o.Sv, o.Sa, o.Psv, o.Psa);
    return;
  }
  const FormatoPeriodo& f = datos.formatoPeriodo;
  std::fprintf(salida, kFormatoFilaLista, f.ancho, f.decimales, T, o.Sd, o.Sv, o.Sa, o.Psv, o.Psa);
}

void escribirAvance(std::FILE* consola, double T, const DatosEspectro& datos) {
  if (datos.periodosDeLista) {
    std::fprintf(consola, kFormatoAvanceLista, datos.formatoPeriodo.decimales, T);
  } else {
    std::fprintf(consola, kFormatoAvance, T);
  }
}

void escribirCsv(std::FILE* csv, const DatosEspectro& datos,
                 const std::vector<OrdenadasEspectro>& tabla) {
  std::fputs(kEncabezadoCsv, csv);
  for (int i = 0; i < datos.numPeriodos; ++i) {
    const OrdenadasEspectro& o = tabla[static_cast<std::size_t>(i)];
    std::fprintf(csv, kFormatoFilaCsv, datos.periodos[static_cast<std::size_t>(i)], o.Sd, o.Sv,
                 o.Sa, o.Psv, o.Psa);
  }
}
