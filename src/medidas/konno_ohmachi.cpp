#include "medidas/konno_ohmachi.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kNodos = 14;
// The cells' width is kEscala / b decades: 2 b (width / 2) = 0.9.
constexpr double kEscala = 0.45;

double peso(double b, double x) {
  if (x == 0.0) return 1.0;
  const double s = std::sin(b * x) / (b * x);
  const double s2 = s * s;
  return s2 * s2;
}

// The Chebyshev nodes of the first kind on [-1, 1].
struct Nodos {
  double x[kNodos];
  double peso[kNodos];  // barycentric weights
  Nodos() {
    const double pi = std::acos(-1.0);
    for (int m = 0; m < kNodos; ++m) {
      const double theta = (2.0 * m + 1.0) * pi / (2.0 * kNodos);
      x[m] = std::cos(theta);
      peso[m] = ((m % 2) ? -1.0 : 1.0) * std::sin(theta);
    }
  }
};

// The Lagrange basis at `t` in [-1, 1] on the nodes, by the barycentric form.
void base(const Nodos& nodos, double t, double* l) {
  double suma = 0.0;
  for (int m = 0; m < kNodos; ++m) {
    const double d = t - nodos.x[m];
    if (d == 0.0) {
      for (int k = 0; k < kNodos; ++k) l[k] = k == m ? 1.0 : 0.0;
      return;
    }
    l[m] = nodos.peso[m] / d;
    suma += l[m];
  }
  for (int m = 0; m < kNodos; ++m) l[m] /= suma;
}

// The cells cost kNodos^2 products a pair of those that hold a frequency,
// the sums term by term a sine and a division a pair of frequencies: as
// measured, the cells cost less while fewer than 0.3 of the frequencies
// hold one each, for a short record as for a long one.
bool celdasMasBaratas(std::size_t M, double b) {
  if (M < 3) return false;
  const double h = kEscala / b;
  std::size_t llenas = 0;
  double anterior = -1.0;
  for (std::size_t j = 1; j < M; ++j) {
    const double c = std::floor(std::log10(static_cast<double>(j)) / h);
    if (c != anterior) ++llenas;
    anterior = c;
  }
  return 10 * llenas < 3 * M;
}

}  // namespace

std::vector<double> suavizadoKonnoOhmachiDirecto(const std::vector<double>& amplitud, double b) {
  std::vector<double> s = amplitud;
  const std::size_t M = amplitud.size();
  std::vector<double> u(M);
  for (std::size_t j = 1; j < M; ++j) u[j] = std::log10(static_cast<double>(j));
  for (std::size_t c = 1; c < M; ++c) {
    double num = 0.0, den = 0.0;
    for (std::size_t j = 1; j < M; ++j) {
      const double w = peso(b, u[j] - u[c]);
      num += w * amplitud[j];
      den += w;
    }
    s[c] = num / den;
  }
  return s;
}

std::vector<double> suavizadoKonnoOhmachi(const std::vector<double>& amplitud, double b) {
  const std::size_t M = amplitud.size();
  if (!celdasMasBaratas(M, b)) return suavizadoKonnoOhmachiDirecto(amplitud, b);
  static const Nodos nodos;
  const double h = kEscala / b;
  const double U = std::log10(static_cast<double>(M - 1));
  const int C = static_cast<int>(std::floor(U / h)) + 1;
  auto celda = [&](double u) { return std::min(C - 1, static_cast<int>(std::floor(u / h))); };
  auto local = [&](double u, int c) { return (u - (c + 0.5) * h) / (h / 2.0); };
  // The sums of A and of 1 gathered on the nodes of each cell.
  std::vector<double> Q(static_cast<std::size_t>(C) * kNodos, 0.0), R(Q.size(), 0.0);
  // The basis at each frequency is formed again when spreading back rather
  // than kept: 14 doubles a frequency would be most of the memory.
  std::vector<double> u(M);
  double lj[kNodos];
  for (std::size_t j = 1; j < M; ++j) {
    u[j] = std::log10(static_cast<double>(j));
    const int c = celda(u[j]);
    base(nodos, local(u[j], c), lj);
    for (int m = 0; m < kNodos; ++m) {
      Q[static_cast<std::size_t>(c) * kNodos + m] += amplitud[j] * lj[m];
      R[static_cast<std::size_t>(c) * kNodos + m] += lj[m];
    }
  }
  // The weights between the nodes of two cells depend on how many cells
  // apart they are.
  std::vector<double> K(static_cast<std::size_t>(2 * C - 1) * kNodos * kNodos);
  for (int d = -(C - 1); d <= C - 1; ++d) {
    for (int n = 0; n < kNodos; ++n) {
      for (int m = 0; m < kNodos; ++m) {
        const double x = d * h + (nodos.x[n] - nodos.x[m]) * (h / 2.0);
        K[(static_cast<std::size_t>(d + C - 1) * kNodos + n) * kNodos + m] = peso(b, x);
      }
    }
  }
  std::vector<char> vacia(static_cast<std::size_t>(C), 1);
  for (std::size_t j = 1; j < M; ++j) vacia[static_cast<std::size_t>(celda(u[j]))] = 0;
  std::vector<double> N(Q.size(), 0.0), D(Q.size(), 0.0);
  for (int destino = 0; destino < C; ++destino) {
    if (vacia[static_cast<std::size_t>(destino)]) continue;
    double* Nd = &N[static_cast<std::size_t>(destino) * kNodos];
    double* Dd = &D[static_cast<std::size_t>(destino) * kNodos];
    for (int origen = 0; origen < C; ++origen) {
      if (vacia[static_cast<std::size_t>(origen)]) continue;
      const double* k = &K[static_cast<std::size_t>(destino - origen + C - 1) * kNodos * kNodos];
      const double* q = &Q[static_cast<std::size_t>(origen) * kNodos];
      const double* r = &R[static_cast<std::size_t>(origen) * kNodos];
      for (int n = 0; n < kNodos; ++n) {
        double sn = 0.0, sd = 0.0;
        for (int m = 0; m < kNodos; ++m) {
          sn += k[n * kNodos + m] * q[m];
          sd += k[n * kNodos + m] * r[m];
        }
        Nd[n] += sn;
        Dd[n] += sd;
      }
    }
  }
  std::vector<double> s = amplitud;
  for (std::size_t j = 1; j < M; ++j) {
    const int c = celda(u[j]);
    base(nodos, local(u[j], c), lj);
    double num = 0.0, den = 0.0;
    for (int n = 0; n < kNodos; ++n) {
      num += lj[n] * N[static_cast<std::size_t>(c) * kNodos + n];
      den += lj[n] * D[static_cast<std::size_t>(c) * kNodos + n];
    }
    s[j] = num / den;
  }
  return s;
}
