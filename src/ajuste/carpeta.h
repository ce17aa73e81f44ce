#pragma once

// The match of one folder of ajustar-registro: its record or pair read as
// espectro --sin-limites reads them, matched, and its files written.
#include <string>
#include <vector>

#include "ajuste/orden.h"
#include "ajuste/pedido.h"
#include "archivos/identidad.h"
#include "objetivo/objetivo.h"

struct ResultadoCarpetaAjuste {
  bool escrito = false;             // the matched files are in place
  bool dentroDeTolerancia = false;  // and within kDesajusteMaximo and kDesajusteMedio
  std::string linea;                // the console's line, or why it failed
  std::vector<std::string> avisos;
  // Where it failed: the results of an earlier run it left as they were.
  std::vector<std::string> anteriores;
};

// The results of a match found in `carpeta` (those of an earlier run, when
// this one fails before reaching it).
std::vector<std::string> resultadosAnteriores(const std::string& carpeta);

// The match of `carpeta`, none of whose files may be one of `deLaCorrida`,
// the inputs of the whole run (every folder's records, the target).
ResultadoCarpetaAjuste ajustarCarpeta(const std::string& carpeta, const OrdenAjuste& orden,
                                      const Objetivo& objetivo, const Identidades& deLaCorrida);
