#include "medidas/informe.h"

#include <cmath>

#include "calculo/constantes.h"
#include "formato/texto.h"

void escribirMedidasCsv(std::FILE* salida, const std::vector<FilaMedidas>& filas) {
  std::fprintf(salida, "%s\n", kCabeceraMedidas);
  for (const FilaMedidas& f : filas) {
    const MedidasRegistro& m = f.m;
    std::fprintf(salida, "%s,%s,%s,%.17g,%d", campoCsv(f.carpeta).c_str(),
                 campoCsv(f.componente).c_str(), campoCsv(f.identificacion).c_str(), m.dt, m.n);
    for (double v : {m.pga, m.tPga, m.pgv, m.tPgv, m.pgd, m.tPgd, m.arias, m.t5, m.t75, m.t95,
                     m.d5_75, m.d5_95, m.duracionAcotada, m.cav, m.cavEstandar, m.siHousner, m.asi,
                     m.aRms, m.tm, m.tp}) {
      // An undefined measure is an empty cell, as a spreadsheet or pandas reads one.
      if (std::isnan(v)) {
        std::fputc(',', salida);
      } else {
        std::fprintf(salida, ",%.17g", v);
      }
    }
    std::fputc('\n', salida);
  }
}

void escribirMedidasDat(std::FILE* salida, const std::vector<FilaMedidas>& filas, double umbralG) {
  std::fprintf(salida,
               " Medidas de los registros, exactas para la funcion lineal entre sus muestras\n"
               " (sin correccion de linea base; la duracion acotada, de |a| >= %g g)\n",
               umbralG);
  for (const FilaMedidas& f : filas) {
    const MedidasRegistro& m = f.m;
    std::fprintf(salida, "\n %s, %s: %s\n", f.carpeta.c_str(), f.componente.c_str(),
                 f.identificacion.c_str());
    std::fprintf(salida, "   %d muestras de %g s (%g s)\n", m.n, m.dt, (m.n - 1) * m.dt);
    std::fprintf(salida, "   PGA            %12.6f g     en t = %.4f s\n", m.pga, m.tPga);
    std::fprintf(salida, "   PGV            %12.6f m/s   en t = %.4f s\n", m.pgv, m.tPgv);
    std::fprintf(salida, "   PGD            %12.6f m     en t = %.4f s\n", m.pgd, m.tPgd);
    std::fprintf(salida, "   Arias          %12.6f m/s\n", m.arias);
    std::fprintf(salida, "   t5, t75, t95   %.4f, %.4f, %.4f s\n", m.t5, m.t75, m.t95);
    std::fprintf(salida, "   D5-75, D5-95   %.4f, %.4f s\n", m.d5_75, m.d5_95);
    std::fprintf(salida, "   Acotada        %12.4f s\n", m.duracionAcotada);
    std::fprintf(salida, "   CAV            %12.6f m/s\n", m.cav);
    std::fprintf(salida, "   CAV estandar   %12.6f g s\n", m.cavEstandar);
    std::fprintf(salida, "   SI (Housner)   %12.6f m\n", m.siHousner);
    std::fprintf(salida, "   ASI            %12.6f g s\n", m.asi);
    std::fprintf(salida, "   a_rms          %12.6f g\n", m.aRms);
    if (std::isnan(m.tm)) {
      std::fprintf(salida, "   Tm, Tp         indefinido (sin amplitud de 0.25 a 20 Hz), %.2f s\n",
                   m.tp);
    } else {
      std::fprintf(salida, "   Tm, Tp         %.4f, %.2f s\n", m.tm, m.tp);
    }
  }
}

void escribirFourierCsv(std::FILE* salida, const EspectroFourier& e,
                        const std::vector<double>& suavizada) {
  std::fprintf(salida, "frecuencia,amplitud,amplitud_suavizada\n");
  for (std::size_t j = 0; j < e.frecuencia.size(); ++j) {
    std::fprintf(salida, "%.17g,%.17g,%.17g\n", e.frecuencia[j], e.amplitud[j], suavizada[j]);
  }
}

void escribirHistoriasCsv(std::FILE* salida, const Historias& h, const std::vector<double>& husid) {
  std::fprintf(salida, "t,a,v,d,husid\n");
  for (std::size_t i = 0; i < h.t.size(); ++i) {
    std::fprintf(salida, "%.17g,%.17g,%.17g,%.17g,%.17g\n", h.t[i], h.a[i] / kGravedad, h.v[i],
                 h.d[i], husid[i]);
  }
}
