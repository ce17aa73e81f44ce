#include "graficar/ejes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "formato/texto.h"

namespace {

// More would be no axis a reader could use: something overflowed.
constexpr std::size_t kMaxMarcas = 400;
// Past this a linear axis's labels would run to dozens of digits: no
// spectrum reaches it (an unstable run or a hand-edited value does).
constexpr double kMaxLineal = 1e9;

}  // namespace

double Eje::fraccion(double v) const {
  if (log) return (std::log10(v) - std::log10(minimo)) / (std::log10(maximo) - std::log10(minimo));
  return (v - minimo) / (maximo - minimo);
}

Eje ejeLineal(double mayor) {
  Eje eje;
  double paso = 0.2;
  int decimales = 1;
  if (mayor > 0.0) {
    const double bruto = mayor / 5.0;
    const double magnitud = std::pow(10.0, std::floor(std::log10(bruto)));
    const double normal = bruto / magnitud;
    paso = (normal <= 1.0 ? 1.0 : normal <= 2.0 ? 2.0 : normal <= 5.0 ? 5.0 : 10.0) * magnitud;
    eje.maximo = std::ceil(mayor / paso - 1e-9) * paso;
    decimales = std::max(0, static_cast<int>(-std::floor(std::log10(paso) + 1e-9)));
  }
  if (!(paso > 0.0) || !std::isfinite(eje.maximo) || eje.maximo > kMaxLineal ||
      eje.maximo / paso > kMaxMarcas) {
    eje.maximo = HUGE_VAL;  // not drawable; see ejeDibujable
    return eje;
  }
  for (int k = 0; k * paso <= eje.maximo + 1e-9 * eje.maximo; ++k) {
    eje.marcas.push_back({k * paso, formato("%.*f", decimales, k * paso)});
  }
  return eje;
}

Eje ejeHasta(double fin) {
  Eje eje = ejeLineal(fin);
  if (!ejeDibujable(eje) || !(fin > 0.0)) return eje;
  eje.maximo = fin;
  while (!eje.marcas.empty() && eje.marcas.back().valor > fin * (1.0 + 1e-9)) eje.marcas.pop_back();
  return eje;
}

Eje ejeSimetrico(double mayor) {
  const Eje positivo = ejeLineal(mayor);
  Eje eje = positivo;
  eje.minimo = -positivo.maximo;
  eje.marcas.clear();
  for (auto m = positivo.marcas.rbegin(); m != positivo.marcas.rend(); ++m) {
    if (m->valor > 0.0) eje.marcas.push_back({-m->valor, "-" + m->rotulo});
  }
  eje.marcas.insert(eje.marcas.end(), positivo.marcas.begin(), positivo.marcas.end());
  return eje;
}

Eje ejeLogaritmico(double menor, double mayor) {
  Eje eje;
  eje.log = true;
  const double d0 = std::floor(std::log10(menor) + 1e-9);
  double d1 = std::ceil(std::log10(mayor) - 1e-9);
  if (d1 <= d0) d1 = d0 + 1.0;
  eje.minimo = std::pow(10.0, d0);
  eje.maximo = std::pow(10.0, d1);
  if (!std::isfinite(d0) || !std::isfinite(d1) || !(eje.minimo > 0.0) ||
      !std::isfinite(eje.maximo) || (d1 - d0) * 9 > kMaxMarcas) {
    eje.maximo = HUGE_VAL;
    return eje;
  }
  for (double d = d0; d <= d1; ++d) {
    const double base = std::pow(10.0, d);
    eje.marcas.push_back({base, formato("%g", base)});
    for (int k = 2; k <= 9 && d < d1; ++k) eje.marcas.push_back({k * base, ""});
  }
  return eje;
}

bool ejeDibujable(const Eje& eje) {
  return std::isfinite(eje.minimo) && std::isfinite(eje.maximo) && eje.maximo > eje.minimo &&
         !eje.marcas.empty() && eje.marcas.size() <= kMaxMarcas;
}
