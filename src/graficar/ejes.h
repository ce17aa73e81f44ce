#pragma once

#include <string>
#include <vector>

// One tick of an axis: its value and, when it is labelled, its label.
struct Marca {
  double valor;
  std::string rotulo;  // empty: a grid line only
};

// An axis from `minimo` to `maximo`, linear or logarithmic, with its ticks.
struct Eje {
  bool log = false;
  double minimo = 0.0, maximo = 1.0;
  std::vector<Marca> marcas;
  // Where `v` falls along the axis, 0 at its start and 1 at its end.
  double fraccion(double v) const;
};

// From 0 to a round number past `mayor`, in steps of 1, 2 or 5 times a
// power of ten, about five of them.
Eje ejeLineal(double mayor);

// From 0 to exactly `fin`, with the round steps ejeLineal(fin) takes, the
// last at or before `fin`: a time axis that ends where the record does.
Eje ejeHasta(double fin);

// From minus to plus the same round number past `mayor` (> 0), for values
// of either sign, about five steps a side.
Eje ejeSimetrico(double mayor);

// Whole decades from the one below `menor` to the one above `mayor`
// (precondition: 0 < menor <= mayor), labelled at each power of ten, with
// grid lines at 2 to 9 times it.
Eje ejeLogaritmico(double menor, double mayor);

// Whether the axis can be drawn: finite ends and a bounded number of ticks.
// Values near the top of the double range make the round end overflow.
bool ejeDibujable(const Eje& eje);
