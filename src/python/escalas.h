#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace py = pybind11;

// espectro.espectro_objetivo and escalar (their docstrings in documentacion.h).
py::object espectroObjetivo(const std::string& forma, const py::object& periodos, bool conSigma);
py::dict escalarPy(const py::object& espectros, const py::object& periodos,
                   const std::string& objetivo, const py::object& rango,
                   const py::object& criterio);
