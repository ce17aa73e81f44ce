#include "formato/salida_inelastica.h"

#include <string>

namespace {

constexpr const char* kTituloInelastico = "\n Espectro inelastico de ductilidad constante\n";
constexpr const char* kModeloInelastico =
    "\n Oscilador de masa unitaria: rigidez inicial k = w^2 (w = 2 pi / T), amortiguamiento"
    "\n viscoso c = 2 xi w, resorte bilineal con endurecimiento cinematico: fluencia fy,"
    "\n rigidez posterior alfa k, alfa = %.4f."
    "\n Integrado en forma exacta entre eventos bajo el registro lineal entre muestras."
    "\n fy: la mayor resistencia cuya ductilidad mu(fy) = max|u| / uy es la pedida,"
    "\n con |mu(fy)/mu - 1| <= 0.001; Iter: las integraciones que tomo hallarla."
    "\n Cy = fy / (m g); uy = Cy g / w^2; um = mu uy; Ry = Psa elastica / Cy.\n";
constexpr const char* kEncabezadoInelastico =
    "\n Periodo       mu        Cy            uy            um          Ry   Psa elast   Iter"
    "\n   [s]         [-]       [g]           [m]           [m]         [-]     [g]";
constexpr const char* kFormatoFilaInelastico =
    "\n  %*.*f  %7.2f  %8.5f  %12.4e  %12.4e  %10.4f  %8.5f  %5d%s";
constexpr const char* kNotaSinConvergenciaInelastico =
    "\n\n *: la busqueda no alcanzo la tolerancia; la salida de errores dice por que.";
constexpr const char* kCierreInelastico =
    "\n\nTerminado. Cerrando el archivo con los resultados 'salida_inelastica.dat'\n";

// The identification as read, without the line break that ends it.
std::string identificacion(const Acelerograma& registro) {
  std::string t = registro.identificacion;
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
  return t;
}

}  // namespace

void escribirSalidaInelastica(std::FILE* s, const DatosEspectro& datos,
                              const Acelerograma& registro, double alfa,
                              const std::vector<FilaInelastica>& filas) {
  std::fputs(kTituloInelastico, s);
  std::fprintf(s, "\n Identificacion del sismo: %s", identificacion(registro).c_str());
  std::fprintf(s, "\n DeltatAg= %5.4f s; muestras: %d", registro.DeltatAg, registro.numPuntos);
  std::fprintf(s, "\n Amortiguamiento = %f\n", datos.amortiguamiento);
  std::fprintf(s, kModeloInelastico, alfa);
  std::fputs(kEncabezadoInelastico, s);
  bool alguna = false;
  for (const FilaInelastica& f : filas) {
    std::fprintf(s, kFormatoFilaInelastico, datos.formatoPeriodo.ancho,
                 datos.formatoPeriodo.decimales, f.periodo, f.mu, f.cy, f.uy, f.um, f.ry,
                 f.psaElastica, f.iteraciones, f.convergio ? "" : " *");
    alguna = alguna || !f.convergio;
  }
  if (alguna) std::fputs(kNotaSinConvergenciaInelastico, s);
  std::fputs(kCierreInelastico, s);
}

void escribirCsvInelastico(std::FILE* s, const std::vector<FilaInelastica>& filas) {
  std::fputs(kEncabezadoCsvInelastico, s);
  for (const FilaInelastica& f : filas) {
    std::fprintf(s, "%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%d\n", f.periodo, f.mu, f.cy, f.uy,
                 f.um, f.ry, f.psaElastica, f.iteraciones);
  }
}
