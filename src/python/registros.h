#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace py = pybind11;

// espectro.leer_registro (its docstring in documentacion.h).
py::tuple leerRegistroPy(const std::string& ruta, const py::object& componente, bool quitarMedia);
