#include "par/tabla_rotd.h"

#include "calculo/medidas_rotd.h"
#include "calculo/ordenadas.h"
#include "formato/salida_rotd.h"

namespace {

// A line made by a format, without the line break that ends a read line.
std::string sinSalto(const char* texto) {
  std::string t = texto;
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
  return t;
}

void escribirEncabezado(std::FILE* s, const ResultadosPar& r) {
  const DatosEspectro& d = *r.datos;
  std::fputs(kTituloRotD, s);
  std::fprintf(s, kFormatoComponente, 1, r.h1->archivo.c_str(), sinSalto(r.h1->identificacion).c_str());
  std::fprintf(s, kFormatoComponente, 2, r.h2->archivo.c_str(), sinSalto(r.h2->identificacion).c_str());
  std::fprintf(s, kFormatoMuestrasPar, r.h1->DeltatAg, r.muestras1, r.muestras2, r.h1->duracion);
  std::fprintf(s, kFormatoAmortiguamientoPar, d.amortiguamiento);
  std::fprintf(s, kFormatoPrecisionPar, d.precision);
  if (d.periodosDeLista) {
    // The list's origin is on the data block's line of the plain results.
    std::fprintf(s, kFormatoListaPar, d.origenLista.c_str(), d.numPeriodos);
  } else {
    std::fprintf(s, kFormatoGrillaPar, d.T0, d.DT, d.TF, d.numPeriodos);
  }
  std::fprintf(s, kFormatoAgMaxPar, 1, aceleracionTerreno(*r.h1).ag_max);
  std::fprintf(s, kFormatoAgMaxPar, 2, aceleracionTerreno(*r.h2).ag_max);
  std::fputs(kExplicacionRotD, s);
}

}  // namespace

void escribirSalidaRotD(std::FILE* s, const ResultadosPar& r) {
  const DatosEspectro& d = *r.datos;
  escribirEncabezado(s, r);
  std::fputs(kEncabezadoRotD, s);
  for (double nn : r.percentiles) std::fprintf(s, kFormatoColumnaRotD, nombrePercentil("RotD", nn).c_str());
  std::fputs(kAnguloRotD, s);
  std::fputs(kUnidadesRotD, s);
  for (std::size_t k = 0; k < r.percentiles.size(); ++k) std::fputs(kUnidadColumnaRotD, s);
  std::fputs(kUnidadAnguloRotD, s);
  for (std::size_t i = 0; i < r.tabla.size(); ++i) {
    const PeriodoRotD& p = r.tabla[i];
    std::fprintf(s, kFormatoPeriodoRotD, d.formatoPeriodo.ancho, d.formatoPeriodo.decimales,
                 d.periodos[i]);
    for (double v : {p.psa1, p.psa2, percentilRotD(p, 0), percentilRotD(p, 50), percentilRotD(p, 100)}) {
      std::fprintf(s, kFormatoValorRotD, v);
    }
    for (double nn : r.percentiles) std::fprintf(s, kFormatoValorRotD, percentilRotD(p, nn));
    std::fprintf(s, kFormatoAnguloRotD, anguloRotD100(p));
  }
  std::fputs(kCierreRotD, s);
}

void escribirCsvRotD(std::FILE* s, const ResultadosPar& r, const std::vector<double>& gm) {
  std::fputs(kEncabezadoCsvRotD, s);
  for (double nn : r.percentiles) std::fprintf(s, ",%s", nombrePercentil("rotd", nn).c_str());
  std::fputc('\n', s);
  for (std::size_t i = 0; i < r.tabla.size(); ++i) {
    const PeriodoRotD& p = r.tabla[i];
    auto valor = [&](double v) {
      std::fputc(',', s);
      std::fprintf(s, kFormatoValorCsvRotD, v);
    };
    std::fprintf(s, kFormatoValorCsvRotD, r.datos->periodos[i]);
    for (double v : {p.psa1, p.psa2, percentilRotD(p, 0), percentilRotD(p, 50), percentilRotD(p, 100)}) {
      valor(v);
    }
    std::fprintf(s, ",%d", anguloRotD100(p));
    valor(gm[i]);
    for (double nn : r.percentiles) valor(percentilRotD(p, nn));
    std::fputc('\n', s);
  }
}
