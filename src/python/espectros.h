#pragma once

#include <pybind11/pybind11.h>

namespace py = pybind11;

// espectro.calcular, calcular_varios and respuesta (their docstrings in
// documentacion.h).
py::dict calcular(const py::object& aceleracion, const py::object& dt, const py::object& periodos,
                  const py::object& amortiguamiento, const py::object& precision,
                  const py::object& trabajos);
py::object calcularVarios(const py::object& registros, const py::object& periodos,
                          const py::object& amortiguamiento, const py::object& precision,
                          const py::object& trabajos, bool apilar);
py::dict respuesta(const py::object& aceleracion, const py::object& dt, const py::object& periodo,
                   const py::object& amortiguamiento, const py::object& precision);
