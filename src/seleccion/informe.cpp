/*
 * Writes a finished selection to streams the caller has opened: a row per record, the table of
 * spectra, and a report to be read. Each takes the chosen records in the order of `elegidos` and
 * finds their names through `indice`, so the library must be the one the selection was made from,
 * unchanged. The n-th row, the n-th spectrum column and the n-th record line of the report are
 * thus the same record. Target and mean are kept as logarithms and pass through exp here.
 */
#include "seleccion/informe.h"

#include <cmath>
#include <string>

#include "formato/texto.h"

namespace {

// The flatfile's metadata as it writes it: 7.28, not 7.2800000000000002.
void numero(std::FILE* s, double v) {
  // NaN writes nothing, which leaves an empty cell between the caller's commas.
  if (!std::isnan(v)) std::fputs(cifrasJustas(v).c_str(), s);
}

}  // namespace

void escribirSeleccionCsv(std::FILE* s, const Biblioteca& b, const Seleccion& sel) {
  std::fputs(kEncabezadoSeleccionCsv, s);
  int orden = 0;
  for (const Elegido& e : sel.elegidos) {
    const Candidato& c = b.registros[e.indice];
    // For a library of folders the earthquake is just the folder again, so its cell is left empty.
    std::fprintf(s, "%d,%s,%s,", ++orden, campoCsv(c.registro).c_str(),
                 b.flatfile ? campoCsv(c.sismo).c_str() : "");
    numero(s, c.magnitud);
    std::fputc(',', s);
    numero(s, c.distancia);
    std::fputc(',', s);
    numero(s, c.vs30);
    std::fprintf(s, ",%.17g,%.17g\n", e.factor, e.desajuste);
  }
}

void escribirSeleccionEspectros(std::FILE* s, const Biblioteca& b, const Seleccion& sel) {
  std::fputs("periodo,objetivo,sigma", s);
  for (const Elegido& e : sel.elegidos)
    std::fprintf(s, ",%s", campoCsv(b.registros[e.indice].registro).c_str());
  std::fputc('\n', s);
  for (std::size_t k = 0; k < sel.periodos.size(); ++k) {
    // Only the target goes back to g; sigma stays in units of ln Sa. The scaled ordinates are
    // already in g.
    std::fprintf(s, "%.17g,%.17g,%.17g", sel.periodos[k], std::exp(sel.objetivo[k]), sel.sigma[k]);
    for (const Elegido& e : sel.elegidos) std::fprintf(s, ",%.17g", e.escalado[k]);
    std::fputc('\n', s);
  }
}

void escribirSeleccionDat(std::FILE* s, const Biblioteca& b, const Seleccion& sel,
                          const Objetivo& objetivo, const PedidoSeleccion& p) {
  std::fprintf(s, "Seleccion de %zu registros (seleccionar-registros)\n", sel.elegidos.size());
  std::fprintf(s, "Objetivo: %s\nRango: %g a %g s, %zu periodos de la biblioteca\n",
               objetivo.descripcion.c_str(), p.desde, p.hasta, sel.periodos.size());
  // A limit of 0 prints as "a lo sumo 0 de un sismo (sin limite)": the suffix is what tells it
  // from a real bound.
  std::fprintf(s, "Factores entre 1/%g y %g; a lo sumo %d de un sismo%s\n", p.factorMaximo,
               p.factorMaximo, p.porSismo, p.porSismo == 0 ? " (sin limite)" : "");
  const Filtros& f = p.filtros;
  // A filter that was not set gets no line.
  if (f.magnitud) std::fprintf(s, "Magnitud de %g a %g\n", f.magnitud->first, f.magnitud->second);
  if (f.distancia)
    std::fprintf(s, "Distancia (ClstD) de %g a %g km\n", f.distancia->first, f.distancia->second);
  if (f.vs30) std::fprintf(s, "Vs30 de %g a %g m/s\n", f.vs30->first, f.vs30->second);
  if (!f.mecanismos.empty()) {
    std::fputs("Mecanismos:", s);
    for (int m : f.mecanismos) std::fprintf(s, " %d", m);
    std::fputc('\n', s);
  }
  std::fprintf(
      s, "Error del conjunto: %.6g (peso de la dispersion %g); %s (%d pasadas)\n\n", sel.error,
      sel.peso,
      sel.local ? "ningun cambio de un registro lo baja" : "se detuvo en el limite de pasadas",
      sel.pasadas);
  std::fputs("   Periodo [s]  Objetivo [g]  Media [g]  Sigma objetivo  Dispersion\n", s);
  // The exp of a mean of logarithms is the geometric mean: ordinates of 0.2 and 0.8 g give 0.4,
  // not 0.5.
  for (std::size_t k = 0; k < sel.periodos.size(); ++k) {
    std::fprintf(s, "%14.4f%14.5f%11.5f%16.4f%12.4f\n", sel.periodos[k], std::exp(sel.objetivo[k]),
                 std::exp(sel.media[k]), sel.sigma[k], sel.dispersion[k]);
  }
  std::fputs("\n  Orden  Registro             Factor  Desajuste\n", s);
  int orden = 0;
  // The width of 18 pads short names and does not cut long ones, which push their row's numbers to
  // the right.
  for (const Elegido& e : sel.elegidos)
    std::fprintf(s, "%7d  %-18s %8.4f  %9.5f\n", ++orden, b.registros[e.indice].registro.c_str(),
                 e.factor, e.desajuste);
}
