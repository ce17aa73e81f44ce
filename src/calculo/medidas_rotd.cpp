#include "calculo/medidas_rotd.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMitad = kAngulos / 2;

// The percentile of `n` sorted values at position p/100 * (n - 1).
double percentil(const double* ordenados, int n, double p) {
  const double posicion = p / 100.0 * static_cast<double>(n - 1);
  const int abajo = std::min(static_cast<int>(posicion), n - 1);
  const int arriba = std::min(abajo + 1, n - 1);
  const double f = posicion - static_cast<double>(abajo);
  return (1.0 - f) * ordenados[abajo] + f * ordenados[arriba];
}

double mediaGeometrica(const PeriodoRotD& p, int k) { return std::sqrt(p.psa[k] * p.psa[k + kMitad]); }

}  // namespace

double percentilRotD(const PeriodoRotD& periodo, double nn) {
  double ordenados[kAngulos];
  std::copy(periodo.psa, periodo.psa + kAngulos, ordenados);
  std::sort(ordenados, ordenados + kAngulos);
  return percentil(ordenados, kAngulos, nn);
}

int anguloRotD100(const PeriodoRotD& periodo) {
  return static_cast<int>(std::max_element(periodo.psa, periodo.psa + kAngulos) - periodo.psa);
}

std::vector<double> gmroti50(const std::vector<PeriodoRotD>& periodos) {
  std::vector<double> mediana(periodos.size());
  for (std::size_t i = 0; i < periodos.size(); ++i) {
    double gm[kMitad];
    for (int k = 0; k < kMitad; ++k) gm[k] = mediaGeometrica(periodos[i], k);
    std::sort(gm, gm + kMitad);
    mediana[i] = percentil(gm, kMitad, 50.0);
  }
  int mejor = 0;
  double menorPenalidad = HUGE_VAL;
  for (int k = 0; k < kMitad; ++k) {
    double suma = 0.0;
    int cuantos = 0;
    for (std::size_t i = 0; i < periodos.size(); ++i) {
      if (!(mediana[i] > 0.0)) continue;
      const double r = mediaGeometrica(periodos[i], k) / mediana[i] - 1.0;
      suma += r * r;
      ++cuantos;
    }
    const double penalidad = cuantos > 0 ? suma / cuantos : 0.0;
    if (penalidad < menorPenalidad) {
      menorPenalidad = penalidad;
      mejor = k;
    }
  }
  std::vector<double> resultado(periodos.size());
  for (std::size_t i = 0; i < periodos.size(); ++i) resultado[i] = mediaGeometrica(periodos[i], mejor);
  return resultado;
}
