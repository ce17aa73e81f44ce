#pragma once

#include <pybind11/pybind11.h>

#include <string>

#include "objetivo/objetivo.h"

namespace py = pybind11;

// The target a form names, its warnings as RuntimeWarnings; ValueError for
// a form that is not one.
Objetivo objetivoDe(const std::string& forma);

// espectro.espectro_objetivo and escalar (their docstrings in documentacion.h).
py::object espectroObjetivo(const std::string& forma, const py::object& periodos, bool conSigma);
py::dict escalarPy(const py::object& espectros, const py::object& periodos,
                   const std::string& objetivo, const py::object& rango,
                   const py::object& criterio);
