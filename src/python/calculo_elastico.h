#pragma once

// The elastic spectrum of one call of the module, as calcular computes it:
// what espectro.ductilidad builds on too.
#include <pybind11/pybind11.h>

#include <string>
#include <vector>

#include "dominio/registros.h"

namespace py = pybind11;

// A spectrum before it becomes arrays: the periods asked for, once for each
// damping (so that the engine takes them all in one pass), computed
// without the GIL.
struct Calculo {
  explicit Calculo(Acelerograma r) : registro(std::move(r)) {}
  DatosEspectro datos;
  Acelerograma registro;
  std::vector<OrdenadasEspectro> tabla;
  std::size_t periodos = 0;  // asked for: the table holds them once a damping
  std::vector<double> amortiguamientos;
  bool variosAmortiguamientos = false;
  std::string error;  // why it could not be computed, as the program says it
};

// What every spectrum of a call shares.
struct Pedido {
  std::vector<double> periodos, amortiguamientos;
  bool variosAmortiguamientos = false;
  double precision = 10.0;
};

// The periods, dampings and precision of a call, checked.
Pedido pedidoDe(const py::handle& periodos, const py::handle& amortiguamiento,
                const py::handle& precision);

// The record of a call, checked (ValueError, TypeError, after `quien`:
// "registro 3", or "" for the only one) and warned about, ready for `p`.
Calculo calculoDe(const py::handle& aceleracion, const py::handle& dt, const Pedido& p,
                  const std::string& quien);

// The integration points the table takes, for sinGilInterrumpible().
double puntosDe(const Calculo& c);

// The table, on up to `hilos` threads; to be called without the GIL. A
// failure is left in `c.error`.
void calcularSinGil(Calculo& c, int hilos);
