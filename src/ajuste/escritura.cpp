#include "ajuste/escritura.h"

#include "formato/ajuste.h"

void escribirRegistroAjustado(std::FILE* s, const Acelerograma& semilla,
                              const std::vector<double>& cm, const std::string& comentario) {
  std::fprintf(s, "%% %s\n", comentario.c_str());
  std::string identificacion = semilla.identificacion;
  while (!identificacion.empty() &&
         (identificacion.back() == '\n' || identificacion.back() == '\r'))
    identificacion.pop_back();
  std::fprintf(s, "%s\n", identificacion.c_str());
  std::fprintf(s, "%.17g\n", semilla.DeltatAg);
  for (double x : cm) std::fprintf(s, kFormatoMuestraAjustada, x);
}

void escribirAjusteCsv(std::FILE* s, const std::vector<double>& periodos,
                       const std::vector<double>& objetivo, const std::vector<double>& original,
                       const std::vector<double>& ajustado) {
  std::fputs(kEncabezadoAjusteCsv, s);
  for (std::size_t i = 0; i < periodos.size(); ++i)
    std::fprintf(s, kFormatoFilaAjusteCsv, periodos[i], objetivo[i], original[i], ajustado[i]);
}
