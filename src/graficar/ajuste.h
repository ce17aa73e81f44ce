#pragma once

// The picture of a match (ajustar-registro): the target, the seed's
// spectrum and the matched one against the period in log-log, the range of
// the match shaded; below, each component's acceleration, seed and
// matched, on one time axis.
#include <cstdio>
#include <string>
#include <vector>

struct DibujoAjuste {
  std::string carpeta;
  std::vector<double> periodos, objetivo, original, ajustado;  // s, g
  // The factor the seed was scaled by before the match, as the matched
  // file's comment gives it.
  double factor = 1.0;
  std::string medida = "Psa";  // what was matched: Psa, RotD50 or RotD100
  struct Componente {
    std::string nombre, identificacion;
    double dt = 0.0;
    std::vector<double> semilla, ajustada;  // g
  };
  std::vector<Componente> componentes;
};

// Reads the folder's ajuste.csv, its seed (Aceleracion.dat, or H1.dat and
// H2.dat) and its matched files. False with the reason in `error`.
bool leerAjuste(const std::string& carpeta, DibujoAjuste& d, std::string& error);

// An SVG 1.1 page 800 wide: the spectra in polylines of class "objetivo"
// (dashed), "original" (the seed's, times its factor) and "ajustado", the
// band of the bounds (the target +-10 %) a polygon of class "banda"; a
// panel a component, polylines of class "semilla" and "ajustada", on a time
// axis that ends at the record's end.
void dibujarAjuste(std::FILE* salida, const DibujoAjuste& d);
