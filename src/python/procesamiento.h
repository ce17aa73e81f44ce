#pragma once

#include <pybind11/pybind11.h>

namespace py = pybind11;

// espectro.procesar (its docstring in documentacion.h).
py::dict procesarPy(const py::object& aceleracion, const py::object& dt, const py::object& esquinas,
                    const py::object& ruido, const py::object& magnitud, const py::object& orden,
                    const py::object& ahusado, const py::object& instrumento, bool recortar);
