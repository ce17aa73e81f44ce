#pragma once

// A result handed to Python as a new numpy array of its doubles.
#include <pybind11/numpy.h>

#include <algorithm>
#include <vector>

namespace py = pybind11;

inline py::array_t<double> arregloDe(const std::vector<double>& valores) {
  py::array_t<double> a(static_cast<py::ssize_t>(valores.size()));
  std::copy(valores.begin(), valores.end(), a.mutable_data());
  return a;
}
