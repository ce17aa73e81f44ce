#include "procesamiento/informe.h"

#include "formato/texto.h"
#include "procesamiento/snr.h"

std::string unidas(const std::vector<std::string>& banderas, const char* separador) {
  std::string s;
  for (const std::string& b : banderas) s += (s.empty() ? "" : separador) + b;
  return s;
}

void escribirSnrCsv(std::FILE* s, const EspectrosSnr& e) {
  std::fputs("frecuencia,ruido,senal,snr\n", s);
  for (std::size_t j = 0; j < e.frecuencia.size(); ++j)
    std::fprintf(s, "%.17g,%.17g,%.17g,%.17g\n", e.frecuencia[j], e.ruido[j], e.senal[j], e.snr[j]);
}

void escribirProcesamientoCsv(std::FILE* s, const std::vector<FilaProcesamiento>& filas) {
  std::fputs(kEncabezadoProcesamientoCsv, s);
  for (const FilaProcesamiento& f : filas) {
    std::fprintf(s, "%s,%s,%.17g,%d,%d,%.17g,%.17g,%.17g,%d,%s,%s,", campoCsv(f.carpeta).c_str(),
                 campoCsv(f.componente).c_str(), f.dt, f.n, f.nProcesado, f.relleno, f.pasoAlto,
                 f.pasoBajo, f.orden, f.esquinas.c_str(), f.instrumento.c_str());
    if (f.snrMinimo >= 0.0) std::fprintf(s, "%.17g", f.snrMinimo);
    std::fprintf(s, ",%.17g,%.17g,%.17g,%.17g,%.17g,%s\n", f.pga, f.pgv, f.pgd, f.vFinal, f.dFinal,
                 unidas(f.banderas, ";").c_str());
  }
}

void escribirProcesamientoDat(std::FILE* s, const std::vector<FilaProcesamiento>& filas) {
  std::fputs("Registros procesados (procesar-registro)\n\n", s);
  for (const FilaProcesamiento& f : filas) {
    std::fprintf(s, "%s, %s\n", f.carpeta.c_str(), f.componente.c_str());
    std::fprintf(s, "  %d muestras cada %g s; procesado %d, con %.3f s de ceros antes\n", f.n, f.dt,
                 f.nProcesado, f.relleno);
    std::fprintf(s, "  filtro pasa banda de orden %d, esquinas %g y %g Hz (%s)\n", f.orden,
                 f.pasoAlto, f.pasoBajo, f.esquinas.c_str());
    std::fprintf(s, "  instrumento: %s\n",
                 f.instrumento.empty() ? "sin corregir" : f.instrumento.c_str());
    std::fprintf(s, "  PGA %.4f g, PGV %.4f m/s, PGD %.4f m; al final v %.3g m/s, d %.3g m\n",
                 f.pga, f.pgv, f.pgd, f.vFinal, f.dFinal);
    std::fprintf(s, "  banderas: %s\n\n",
                 f.banderas.empty() ? "ninguna" : unidas(f.banderas, ", ").c_str());
  }
}
