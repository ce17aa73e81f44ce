#include "ajuste/bandas.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "ajuste/jacobiano.h"
#include "medidas/fourier.h"

namespace {

// ln of min(1, (1 + holgura) target / spectrum) at frequency f [Hz],
// linear in ln T between the grid's periods, held beyond them.
class Rebaje {
 public:
  Rebaje(const std::vector<double>& periodos, const std::vector<double>& espectro,
         const std::vector<double>& objetivo, double holgura)
      : periodos_(periodos) {
    for (std::size_t i = 0; i < periodos.size(); ++i)
      lnRazon_.push_back(std::log(std::min(1.0, (1.0 + holgura) * objetivo[i] / espectro[i])));
  }

  double en(double f) const {
    if (f * periodos_.front() >= 1.0) return lnRazon_.front();
    if (f * periodos_.back() <= 1.0) return lnRazon_.back();
    const double T = 1.0 / f;
    const std::size_t i = static_cast<std::size_t>(
        std::upper_bound(periodos_.begin(), periodos_.end(), T) - periodos_.begin());
    const double u = std::log(T / periodos_[i - 1]) / std::log(periodos_[i] / periodos_[i - 1]);
    return (1.0 - u) * lnRazon_[i - 1] + u * lnRazon_[i];
  }

 private:
  const std::vector<double>& periodos_;
  std::vector<double> lnRazon_;
};

}  // namespace

void bajarBandas(Componentes& c, const std::vector<double>& periodos,
                 const std::vector<double>& espectro, const std::vector<double>& objetivo,
                 double holgura, double reposo) {
  const Rebaje rebaje(periodos, espectro, objetivo, holgura);
  for (std::vector<double>& a : c.cm) {
    const int n = static_cast<int>(a.size());
    // As many zeros after the record: what the product spreads past its
    // end does not come back at its start.
    std::vector<double> cambio(static_cast<std::size_t>(longitudRapida(2 * n)), 0.0);
    std::copy(a.begin(), a.end(), cambio.begin());
    transformarYVolver(cambio, c.dt, [&](double f, double N, std::complex<double>& X) {
      X *= std::expm1(rebaje.en(f)) / N;
    });
    for (int k = 0; k < n; ++k)
      a[static_cast<std::size_t>(k)] +=
          ahusadoDeInicio(k, c.dt, reposo) * cambio[static_cast<std::size_t>(k)];
  }
}
