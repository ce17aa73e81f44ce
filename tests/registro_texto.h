#pragma once

// What the tests read of a record file in the form of Aceleracion.dat, and
// how alike two records are.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

// The samples [cm/s^2] of a file in the form of Aceleracion.dat (its lines
// that are not comments, but for the identification and the interval),
// and the interval in `dt` when asked.
inline std::vector<double> valoresDe(const std::string& texto, double* dt = nullptr) {
  std::vector<double> v;
  std::istringstream s(texto);
  int leidos = 0;
  for (std::string x; std::getline(s, x);) {
    if (x.empty() || x[0] == '%') continue;
    ++leidos;
    if (leidos == 2 && dt != nullptr) *dt = std::strtod(x.c_str(), nullptr);
    if (leidos > 2) v.push_back(std::strtod(x.c_str(), nullptr));
  }
  return v;
}

// Pearson's correlation of the first samples the two share.
inline double correlacionDePearson(const std::vector<double>& a, const std::vector<double>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  const double ma = std::accumulate(a.begin(), a.begin() + n, 0.0) / n;
  const double mb = std::accumulate(b.begin(), b.begin() + n, 0.0) / n;
  double ab = 0.0, aa = 0.0, bb = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  return ab / std::sqrt(aa * bb);
}
