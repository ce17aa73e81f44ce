#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace py = pybind11;

// espectro.seleccionar's core, on a flatfile's path (the package's wrapper
// writes a DataFrame to one, and builds the DataFrame of the result).
py::dict seleccionarPy(const std::string& ruta, const std::string& objetivo,
                       const py::object& rango, const py::object& n, const py::object& factorMaximo,
                       const py::object& porSismo, const py::object& filtros,
                       const py::object& pesoSigma);
