/*
 * Writes a match's table as CSV, a header and then one row per period, indexing the other three
 * vectors by `periodos`, so none may be shorter.
 */
#include "ajuste/escritura.h"

#include "formato/ajuste.h"

void escribirAjusteCsv(std::FILE* s, const std::vector<double>& periodos,
                       const std::vector<double>& objetivo, const std::vector<double>& original,
                       const std::vector<double>& ajustado) {
  std::fputs(kEncabezadoAjusteCsv, s);
  for (std::size_t i = 0; i < periodos.size(); ++i)
    std::fprintf(s, kFormatoFilaAjusteCsv, periodos[i], objetivo[i], original[i], ajustado[i]);
}
