#pragma once

#include <pybind11/pybind11.h>

namespace py = pybind11;

// espectro.rotd and rotd_varios (their docstrings in documentacion.h).
py::dict rotd(const py::object& h1, const py::object& h2, const py::object& dt,
              const py::object& periodos, const py::object& amortiguamiento,
              const py::object& precision, const py::object& percentiles,
              const py::object& trabajos);
py::list rotdVarios(const py::object& pares, const py::object& periodos,
                    const py::object& amortiguamiento, const py::object& precision,
                    const py::object& percentiles, const py::object& trabajos);
