#pragma once

#include <pybind11/pybind11.h>

namespace py = pybind11;

// espectro.medidas, fourier and historias (their docstrings in
// documentacion.h): what medidas-registro gives of a record, on arrays.
py::dict medidas(const py::object& aceleracion, const py::object& dt, const py::object& umbral,
                 bool espectrales, const py::object& trabajos);
py::dict fourier(const py::object& aceleracion, const py::object& dt, const py::object& suavizado);
py::dict historias(const py::object& aceleracion, const py::object& dt);
