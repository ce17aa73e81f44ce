#pragma once

#include <pybind11/pybind11.h>

namespace py = pybind11;

// espectro.ajustar and ajustar_par (their docstrings in documentacion.h).
py::dict ajustarPy(const py::object& aceleracion, const py::object& dt, const py::object& objetivo,
                   const py::object& rango, const py::object& amortiguamiento,
                   const py::object& iteraciones);
py::dict ajustarParPy(const py::object& h1, const py::object& h2, const py::object& dt,
                      const py::object& objetivo, const py::object& rango, const py::object& medida,
                      const py::object& amortiguamiento, const py::object& iteraciones);
