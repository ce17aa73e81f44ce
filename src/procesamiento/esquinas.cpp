#include "procesamiento/esquinas.h"

#include <algorithm>
#include <cmath>

#include "formato/texto.h"
#include "procesamiento/procesamiento.h"

namespace {

bool porSnr(const PedidoEsquinas& p, const std::vector<ComponenteDeEsquinas>& componentes,
            Esquinas& e, std::string& error) {
  for (std::size_t k = 0; k < componentes.size(); ++k) {
    const ComponenteDeEsquinas& c = componentes[k];
    const double duracion = static_cast<double>(c.muestras - 1) * c.dt;
    double menor = 0.0;
    const std::optional<Esquinas> una =
        esquinasPorSnr(*c.snr, p.bandaDesde, p.bandaHasta, c.dt, duracion, *c.ruido, menor);
    if (!una) {
      error =
          std::isinf(menor)
              ? formato("'%s' no tiene frecuencias entre %g y %g Hz para medir su senal/ruido",
                        c.nombre.c_str(), p.bandaDesde, p.bandaHasta)
              : formato(
                    "'%s': la senal/ruido baja a %.3g entre %g y %g Hz (menos de %g): no "
                    "hay banda de la que tomar las esquinas; de %s si las conoce",
                    c.nombre.c_str(), menor, p.bandaDesde, p.bandaHasta, kSnrMinimo, p.nombreDadas);
      return false;
    }
    e = k == 0 ? *una
               : Esquinas{std::max(e.pasoAlto, una->pasoAlto), std::min(e.pasoBajo, una->pasoBajo)};
  }
  if (e.pasoAlto >= e.pasoBajo) {
    error = formato("las bandas de senal de sus componentes no se cruzan (%g Hz y %g Hz)",
                    e.pasoAlto, e.pasoBajo);
    return false;
  }
  return true;
}

}  // namespace

bool snrBajo(const std::string& tipo, double minimo) {
  return tipo != "snr" && minimo < kSnrMinimo;
}

bool elegirEsquinas(const PedidoEsquinas& p, const std::vector<ComponenteDeEsquinas>& componentes,
                    Esquinas& e, std::string& tipo, std::string& error) {
  double nyquist = 0.0;
  for (const ComponenteDeEsquinas& c : componentes) {
    const double f = 0.5 / c.dt;
    nyquist = nyquist == 0.0 ? f : std::min(nyquist, f);
  }
  if (p.dadas) {
    e = *p.dadas;
    tipo = "dadas";
    if (e.pasoBajo < nyquist) return true;
    error = formato("la esquina de %g Hz no esta bajo la frecuencia de Nyquist, %g Hz", e.pasoBajo,
                    nyquist);
    return false;
  }
  const bool conRuido =
      std::all_of(componentes.begin(), componentes.end(),
                  [](const ComponenteDeEsquinas& c) { return c.ruido && c.snr != nullptr; });
  if (p.porSnr && !conRuido) {
    error =
        formato("no se sabe cuantos segundos del comienzo son ruido, para la senal/ruido: de %s",
                p.nombreRuido);
    return false;
  }
  if (p.porSnr || (conRuido && !p.porMagnitud)) {
    tipo = "snr";
    return porSnr(p, componentes, e, error);
  }
  if (componentes.front().magnitud) {
    tipo = "magnitud";
    e = esquinasPorMagnitud(*componentes.front().magnitud, 0.5 / nyquist);
    return true;
  }
  error = formato(
      "no hay de donde tomar las esquinas del filtro: de %s, %s (las de la senal/ruido) o %s",
      p.nombreDadas, p.nombreRuido, p.nombreMagnitud);
  return false;
}
