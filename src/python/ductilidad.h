#pragma once

#include <pybind11/pybind11.h>

namespace py = pybind11;

// espectro.ductilidad (its docstring in documentacion.h).
py::dict ductilidad(const py::object& aceleracion, const py::object& dt, const py::object& periodos,
                    const py::object& mu, const py::object& amortiguamiento,
                    const py::object& endurecimiento, const py::object& precision,
                    const py::object& trabajos);
