#include "escalamiento/informe.h"

#include "formato/texto.h"


void escribirEscalamientoCsv(std::FILE* salida, const Escalamiento& e) {
  std::fprintf(salida, "%s\n", kCabeceraEscalamiento);
  for (std::size_t k = 0; k < e.suite.size(); ++k) {
    const FactorRegistro& f = e.factores[k];
    std::fprintf(salida, "%s,%s,%s,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n",
                 campoCsv(e.suite[k].carpeta).c_str(), campoCsv(e.suite[k].identificacion).c_str(),
                 e.medida.c_str(), f.factor, f.factor * e.comun.c, f.ecm, f.razonMin * e.comun.c,
                 f.periodoMin, f.razonMax * e.comun.c, f.periodoMax);
  }
}

void escribirEscalamientoDat(std::FILE* salida, const Escalamiento& e) {
  std::fprintf(salida, " Escalamiento de registros a un espectro objetivo\n\n");
  std::fprintf(salida, " Objetivo: %s\n", e.objetivo.c_str());
  std::fprintf(salida, " Rango de periodos: %g a %g s\n", e.desde, e.hasta);
  std::fprintf(salida, " Medida: %s\n", e.medida.c_str());
  if (e.amortiguamiento >= 0.0) std::fprintf(salida, " Amortiguamiento: %g\n", e.amortiguamiento);
  if (e.criterio > 0.0 && e.comun.obliga) {
    std::fprintf(salida,
                 " Criterio: la media escalada, al menos %g veces el objetivo en el rango;\n"
                 " factor comun c = %.6f, determinante en T = %g s\n",
                 e.criterio, e.comun.c, e.comun.periodo);
  } else if (e.criterio > 0.0) {
    std::fprintf(salida,
                 " Criterio: la media escalada, al menos %g veces el objetivo en el rango;\n"
                 " no obliga (factor comun c = 1): la menor razon de la media al objetivo es "
                 "%.6f, en T = %g s\n",
                 e.criterio, e.comun.razonMinima, e.comun.periodo);
  }
  std::fprintf(salida, "\n %-24s %10s %10s %9s %9s %8s %9s %8s  %s\n", "Carpeta", "f registro",
               "factor", "ecm", "razon min", "en T", "razon max", "en T", "Identificacion");
  for (std::size_t k = 0; k < e.suite.size(); ++k) {
    const FactorRegistro& f = e.factores[k];
    std::fprintf(salida, " %-24s %10.5f %10.5f %9.5f %9.4f %8.3f %9.4f %8.3f  %s\n",
                 e.suite[k].carpeta.c_str(), f.factor, f.factor * e.comun.c, f.ecm,
                 f.razonMin * e.comun.c, f.periodoMin, f.razonMax * e.comun.c, f.periodoMax,
                 e.suite[k].identificacion.c_str());
  }
}

void escribirObjetivoCsv(std::FILE* salida, const std::vector<double>& periodos,
                         const std::vector<double>& sa, const std::vector<double>* sigma) {
  std::fprintf(salida, sigma != nullptr ? "periodo,sa,sigma\n" : "periodo,sa\n");
  for (std::size_t i = 0; i < periodos.size(); ++i) {
    std::fprintf(salida, "%.17g,%.17g", periodos[i], sa[i]);
    if (sigma != nullptr) std::fprintf(salida, ",%.17g", (*sigma)[i]);
    std::fputc('\n', salida);
  }
}
