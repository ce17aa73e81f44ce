#include "ajuste/linea_base.h"

#include <algorithm>
#include <cmath>

// s and s^2 meet the end; the higher terms are the least squares'.
static_assert(kGradoLineaBase > 2, "two terms for the end, and some for the least squares");

namespace {

// v and d carried over one segment where a goes linearly from a0 to a1.
void integrarSegmento(double a0, double a1, double dt, double& v, double& d) {
  d += dt * v + dt * dt * (2.0 * a0 + a1) / 6.0;
  v += dt * (a0 + a1) / 2.0;
}

// x solving [a b; c d] x = (e, f), by Cramer's rule.
std::array<double, 2> dosPorDos(double a, double b, double c, double d, double e, double f) {
  const double det = a * d - b * c;
  return {(e * d - b * f) / det, (a * f - e * c) / det};
}

// x solving m x = b, m symmetric and positive definite, by Cholesky; a
// singular m (a record of a few samples) gives zeros.
template <std::size_t N>
std::array<double, N> resolverSimetrico(std::array<std::array<double, N>, N> m,
                                        std::array<double, N> b) {
  for (std::size_t j = 0; j < N; ++j) {
    for (std::size_t k = 0; k < j; ++k) m[j][j] -= m[j][k] * m[j][k];
    if (!(m[j][j] > 0.0)) return {};
    m[j][j] = std::sqrt(m[j][j]);
    for (std::size_t i = j + 1; i < N; ++i) {
      for (std::size_t k = 0; k < j; ++k) m[i][j] -= m[i][k] * m[j][k];
      m[i][j] /= m[j][j];
    }
  }
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t k = 0; k < i; ++k) b[i] -= m[i][k] * b[k];
    b[i] /= m[i][i];
  }
  for (std::size_t i = N; i-- > 0;) {
    for (std::size_t k = i + 1; k < N; ++k) b[i] -= m[k][i] * b[k];
    b[i] /= m[i][i];
  }
  return b;
}

// The terms at s: s L_p(2 s - 1), p = 0 .. kGradoLineaBase - 1, by the
// Legendre recurrence.
CoeficientesLineaBase terminos(double s) {
  const double x = 2.0 * s - 1.0;
  CoeficientesLineaBase b{};
  double anterior = 1.0, actual = x;
  b[0] = s;
  if (kGradoLineaBase > 1) b[1] = s * x;
  for (int p = 1; p + 1 < kGradoLineaBase; ++p) {
    const double siguiente = ((2 * p + 1) * x * actual - p * anterior) / (p + 1);
    anterior = actual;
    actual = siguiente;
    b[static_cast<std::size_t>(p + 1)] = s * actual;
  }
  return b;
}

// The same terms as polynomials in s: the coefficients of s^0 .. s^kGrado.
std::array<std::array<double, kGradoLineaBase + 1>, kGradoLineaBase> potenciasDeLaBase() {
  using Polinomio = std::array<double, kGradoLineaBase + 1>;
  std::array<Polinomio, kGradoLineaBase> r{};
  Polinomio anterior{}, actual{};
  anterior[0] = 1.0;                  // L_0
  actual[0] = -1.0, actual[1] = 2.0;  // L_1(2 s - 1)
  auto porS = [](const Polinomio& l) {
    Polinomio m{};
    for (std::size_t k = 0; k + 1 < m.size(); ++k) m[k + 1] = l[k];
    return m;
  };
  r[0] = porS(anterior);
  if (kGradoLineaBase > 1) r[1] = porS(actual);
  for (int p = 1; p + 1 < kGradoLineaBase; ++p) {
    Polinomio siguiente{};
    for (std::size_t k = 0; k < siguiente.size(); ++k) {
      const double xl = (k > 0 ? 2.0 * actual[k - 1] : 0.0) - actual[k];  // (2 s - 1) L_p
      siguiente[k] = ((2 * p + 1) * xl - p * anterior[k]) / (p + 1);
    }
    anterior = actual;
    actual = siguiente;
    r[static_cast<std::size_t>(p + 1)] = porS(actual);
  }
  return r;
}

}  // namespace

LineaBase::LineaBase(int muestras, double dt)
    : n_(muestras), dt_(dt), T_(muestras > 1 ? (muestras - 1) * dt : 0.0) {
  if (n_ < 3) return;
  const std::size_t n = static_cast<std::size_t>(n_);
  std::array<std::vector<double>, kGradoLineaBase> D;
  potencias_ = potenciasDeLaBase();
  for (int p = 0; p < kGradoLineaBase; ++p) {
    D[p].resize(n);
    double v = 0.0, d = 0.0, antes = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
      const double a = terminos(static_cast<double>(k) / static_cast<double>(n - 1))[p];
      if (k > 0) integrarSegmento(antes, a, dt, v, d);
      D[p][k] = d;
      antes = a;
    }
    vFinal_[p] = v;
    dFinal_[p] = d;
    sumas_[p].assign(n + 1, 0.0);
    sumasPorIndice_[p].assign(n + 1, 0.0);
    for (std::size_t k = n; k-- > 0;) {
      sumas_[p][k] = sumas_[p][k + 1] + D[p][k];
      sumasPorIndice_[p][k] = sumasPorIndice_[p][k + 1] + static_cast<double>(k) * D[p][k];
    }
  }
  // The means of the products of the basis' displacements.
  for (int p = 0; p < kGradoLineaBase; ++p) {
    for (int q = 0; q <= p; ++q) {
      double suma = 0.0;
      for (std::size_t k = 0; k < n; ++k) suma += D[p][k] * D[q][k];
      gram_[p][q] = gram_[q][p] = suma / static_cast<double>(n);
    }
  }
  // The higher terms, each less the s and s^2 that end where it does: the
  // corrections that leave the end as it is, among which the least
  // squares choose; s and s^2 alone then meet the end, as exactly as two
  // equations are solved.
  for (int q = 2; q < kGradoLineaBase; ++q) {
    const std::array<double, 2> x =
        dosPorDos(vFinal_[0], vFinal_[1], dFinal_[0], dFinal_[1], vFinal_[q], dFinal_[q]);
    nulo_[q - 2] = {};
    nulo_[q - 2][0] = -x[0];
    nulo_[q - 2][1] = -x[1];
    nulo_[q - 2][static_cast<std::size_t>(q)] = 1.0;
  }
  for (int i = 0; i < kLibres; ++i)
    for (int j = 0; j < kLibres; ++j) gramNulo_[i][j] = producto(nulo_[i], nulo_[j]);
}

double LineaBase::producto(const CoeficientesLineaBase& a, const CoeficientesLineaBase& b) const {
  double suma = 0.0;
  for (int p = 0; p < kGradoLineaBase; ++p)
    for (int q = 0; q < kGradoLineaBase; ++q) suma += a[p] * gram_[p][q] * b[q];
  return suma;
}

CoeficientesLineaBase LineaBase::resolver(CoeficientesLineaBase r, double v, double d) const {
  for (double& x : r) x /= static_cast<double>(n_);
  const std::array<double, 2> x = dosPorDos(vFinal_[0], vFinal_[1], dFinal_[0], dFinal_[1], v, d);
  CoeficientesLineaBase c{};
  c[0] = x[0];
  c[1] = x[1];
  // The least squares in the corrections that keep the end: the record's
  // displacement less what c takes, against each of them.
  std::array<double, kLibres> b{};
  for (int i = 0; i < kLibres; ++i) {
    for (int p = 0; p < kGradoLineaBase; ++p) b[i] += nulo_[i][p] * r[p];
    b[i] -= producto(nulo_[i], c);
  }
  const std::array<double, kLibres> z = resolverSimetrico(gramNulo_, b);
  for (int i = 0; i < kLibres; ++i)
    for (int p = 0; p < kGradoLineaBase; ++p) c[p] += z[i] * nulo_[i][p];
  return c;
}

CoeficientesLineaBase LineaBase::corregir(std::vector<double>& a) const {
  if (n_ < 3 || static_cast<int>(a.size()) != n_) return {};
  CoeficientesLineaBase r{};
  double v = 0.0, d = 0.0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (k > 0) integrarSegmento(a[k - 1], a[k], dt_, v, d);
    for (int p = 0; p < kGradoLineaBase; ++p) r[p] += d * (sumas_[p][k] - sumas_[p][k + 1]);
  }
  const CoeficientesLineaBase c = resolver(r, v, d);
  const double ultimo = static_cast<double>(a.size() - 1);
  for (std::size_t k = 0; k < a.size(); ++k) {
    const CoeficientesLineaBase b = terminos(static_cast<double>(k) / ultimo);
    double correccion = 0.0;
    for (int p = 0; p < kGradoLineaBase; ++p) correccion += c[p] * b[p];
    a[k] -= correccion;
  }
  return c;
}

CoeficientesLineaBase LineaBase::de(const std::vector<double>& valores, int desde) const {
  if (n_ < 3 || valores.empty()) return {};
  // Zero before `desde`; after the last value, at rest with what it left:
  // v constant, d linear in the sample.
  const int fin = desde + static_cast<int>(valores.size());
  auto valor = [&](int k) {
    return k >= desde && k < fin ? valores[static_cast<std::size_t>(k - desde)] : 0.0;
  };
  CoeficientesLineaBase r{};
  double v = 0.0, d = 0.0;
  int k = std::max(0, desde - 1);
  for (; k + 1 < n_ && k < fin; ++k) {
    integrarSegmento(valor(k), valor(k + 1), dt_, v, d);
    const std::size_t j = static_cast<std::size_t>(k + 1);
    for (int p = 0; p < kGradoLineaBase; ++p) r[p] += d * (sumas_[p][j] - sumas_[p][j + 1]);
  }
  // From sample k + 1 on, d(j) = d + v (j - k) dt.
  const std::size_t j = static_cast<std::size_t>(k + 1);
  for (int p = 0; p < kGradoLineaBase; ++p) {
    const double s0 = sumas_[p][std::min(j, sumas_[p].size() - 1)];
    const double s1 = sumasPorIndice_[p][std::min(j, sumas_[p].size() - 1)];
    r[p] += (d - v * static_cast<double>(k) * dt_) * s0 + v * dt_ * s1;
  }
  d += v * (static_cast<double>(n_ - 1 - k) * dt_);
  return resolver(r, v, d);
}

CoeficientesLineaBase corregirLineaBase(std::vector<double>& a, double dt) {
  return LineaBase(static_cast<int>(a.size()), dt).corregir(a);
}

double LineaBase::respuesta(double w, double xi, int p, double t) const {
  // In s = t / T: u'' + 2 xi W u' + W^2 u = T^2 q(s), W = w T, q the
  // term's polynomial. A polynomial U(s) from the top down, then free
  // vibration from the start that takes u and u' back to zero at s = 0.
  const std::array<double, kGradoLineaBase + 1>& q = potencias_[static_cast<std::size_t>(p)];
  const double W = w * T_, W2 = W * W;
  std::array<double, kGradoLineaBase + 3> U{};
  for (int k = kGradoLineaBase; k >= 0; --k) {
    const std::size_t i = static_cast<std::size_t>(k);
    U[i] = (T_ * T_ * q[i] - 2.0 * xi * W * (k + 1) * U[i + 1] - (k + 2) * (k + 1) * U[i + 2]) / W2;
  }
  const double s = t / T_;
  double u = 0.0;
  for (int k = kGradoLineaBase; k >= 0; --k) u = u * s + U[static_cast<std::size_t>(k)];
  const double Wd = W * std::sqrt(1.0 - xi * xi);
  const double A = -U[0], B = (xi * W * A - U[1]) / Wd;
  return u + std::exp(-xi * W * s) * (A * std::cos(Wd * s) + B * std::sin(Wd * s));
}
