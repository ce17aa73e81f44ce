#include "procesamiento/filtro.h"

#include <fftw3.h>

#include <cmath>
#include <memory>
#include <mutex>

#include "medidas/fourier.h"

namespace {

using Plan = std::unique_ptr<fftw_plan_s, void (*)(fftw_plan)>;

}  // namespace

double pasaBanda(double f, const Esquinas& e, int orden) {
  if (f <= 0.0) return 0.0;
  const double n2 = 2.0 * orden;
  const double alto = 1.0 / std::sqrt(1.0 + std::pow(e.pasoAlto / f, n2));
  const double bajo = 1.0 / std::sqrt(1.0 + std::pow(f / e.pasoBajo, n2));
  return alto * bajo;
}

std::complex<double> correccionDeInstrumento(double f, const Instrumento& i) {
  const double r = f * i.periodo;
  return {1.0 - r * r, 2.0 * i.amortiguamiento * r};
}

int longitudRapida(int n) {
  for (int m = std::max(n, 1);; ++m) {
    int k = m;
    for (int p : {2, 3, 5, 7})
      while (k % p == 0) k /= p;
    if (k == 1) return m;
  }
}

void filtrarAcausal(std::vector<double>& x, double dt, const Esquinas& e, int orden,
                    const Instrumento* instrumento) {
  const int n = static_cast<int>(x.size());
  const int m = n / 2 + 1;
  std::vector<std::complex<double>> X(static_cast<std::size_t>(m));
  auto* c = reinterpret_cast<fftw_complex*>(X.data());
  Plan ida(nullptr, destruirPlanFftw), vuelta(nullptr, destruirPlanFftw);
  {
    const std::lock_guard<std::mutex> cerrojo(planificadorFftw());
    // FFTW_ESTIMATE plans without trial transforms, which would overwrite x.
    ida.reset(fftw_plan_dft_r2c_1d(n, x.data(), c, FFTW_ESTIMATE));
    vuelta.reset(fftw_plan_dft_c2r_1d(n, c, x.data(), FFTW_ESTIMATE));
  }
  fftw_execute(ida.get());
  const double df = 1.0 / (static_cast<double>(n) * dt);
  for (int k = 0; k < m; ++k) {
    const double f = static_cast<double>(k) * df;
    std::complex<double>& y = X[static_cast<std::size_t>(k)];
    if (instrumento != nullptr) y *= correccionDeInstrumento(f, *instrumento);
    // FFTW's inverse is unnormalised: the 1/n here.
    y *= pasaBanda(f, e, orden) / static_cast<double>(n);
  }
  // At an even length the Nyquist term of a real record is real; the
  // instrument's factor is not, and its imaginary part has no real
  // counterpart to go to.
  if (n % 2 == 0) X.back() = X.back().real();
  fftw_execute(vuelta.get());
}
