#include "medidas/fourier.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>

namespace {

// Rathje et al. (1998), the band of frequencies of the mean period.
constexpr double kFrecuenciaMinima = 0.25;
constexpr double kFrecuenciaMaxima = 20.0;

}  // namespace

std::mutex& planificadorFftw() {
  static std::mutex m;
  return m;
}

void destruirPlanFftw(fftw_plan_s* plan) {
  const std::lock_guard<std::mutex> cerrojo(planificadorFftw());
  fftw_destroy_plan(plan);
}

int longitudRapida(int n) {
  for (int m = std::max(n, 1);; ++m) {
    int k = m;
    for (int p : {2, 3, 5, 7})
      while (k % p == 0) k /= p;
    if (k == 1) return m;
  }
}

void transformarYVolver(std::vector<double>& x, double dt,
                        const std::function<void(double, double, std::complex<double>&)>& cambiar) {
  const int n = static_cast<int>(x.size());
  const int m = n / 2 + 1;
  std::vector<std::complex<double>> X(static_cast<std::size_t>(m));
  auto* c = reinterpret_cast<fftw_complex*>(X.data());
  using Plan = std::unique_ptr<fftw_plan_s, void (*)(fftw_plan)>;
  Plan ida(nullptr, destruirPlanFftw), vuelta(nullptr, destruirPlanFftw);
  {
    const std::lock_guard<std::mutex> cerrojo(planificadorFftw());
    // FFTW_ESTIMATE plans without trial transforms, which would overwrite x.
    ida.reset(fftw_plan_dft_r2c_1d(n, x.data(), c, FFTW_ESTIMATE));
    vuelta.reset(fftw_plan_dft_c2r_1d(n, c, x.data(), FFTW_ESTIMATE));
  }
  fftw_execute(ida.get());
  const double df = 1.0 / (static_cast<double>(n) * dt);
  for (int k = 0; k < m; ++k)
    cambiar(static_cast<double>(k) * df, static_cast<double>(n), X[static_cast<std::size_t>(k)]);
  // At an even length the Nyquist term of a real record is real; a complex
  // factor's imaginary part has no real counterpart to go to.
  if (n % 2 == 0) X.back() = X.back().real();
  fftw_execute(vuelta.get());
}

EspectroFourier espectroDeFourier(const double* a, int n, double dt) {
  const int m = n / 2 + 1;
  std::vector<double> entrada(a, a + n);
  std::vector<std::complex<double>> salida(static_cast<std::size_t>(m));
  // FFTW_ESTIMATE plans without running trial transforms, and leaves the
  // input as it is.
  std::unique_ptr<fftw_plan_s, void (*)(fftw_plan)> plan(nullptr, destruirPlanFftw);
  {
    const std::lock_guard<std::mutex> cerrojo(planificadorFftw());
    plan.reset(fftw_plan_dft_r2c_1d(n, entrada.data(),
                                    reinterpret_cast<fftw_complex*>(salida.data()), FFTW_ESTIMATE));
  }
  fftw_execute(plan.get());
  EspectroFourier e;
  e.frecuencia.resize(static_cast<std::size_t>(m));
  e.amplitud.resize(static_cast<std::size_t>(m));
  const double df = 1.0 / (static_cast<double>(n) * dt);
  for (int j = 0; j < m; ++j) {
    e.frecuencia[static_cast<std::size_t>(j)] = static_cast<double>(j) * df;
    e.amplitud[static_cast<std::size_t>(j)] = std::abs(salida[static_cast<std::size_t>(j)]) * dt;
  }
  return e;
}

double periodoMedio(const EspectroFourier& e) {
  double ponderado = 0.0, total = 0.0;
  for (std::size_t j = 0; j < e.frecuencia.size(); ++j) {
    const double f = e.frecuencia[j];
    if (f < kFrecuenciaMinima || f > kFrecuenciaMaxima) continue;
    const double c2 = e.amplitud[j] * e.amplitud[j];
    ponderado += c2 / f;
    total += c2;
  }
  return total > 0.0 ? ponderado / total : std::nan("");
}
