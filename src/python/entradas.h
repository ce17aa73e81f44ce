#pragma once

// What the module takes from Python, checked as numpy users expect: real
// numbers only, a clear TypeError for anything else (complex, bool,
// strings, objects, masked arrays), a ValueError for a value out of range.
#include <pybind11/pybind11.h>

#include <string>
#include <vector>

namespace py = pybind11;

// A 1-D sequence of real numbers (a list, an int or float array, a pandas
// Series); with `escalarVale`, one number too, as a sequence of one.
std::vector<double> realesDe(const py::handle& objeto, const char* nombre,
                             bool escalarVale = false);

// One real number (a Python or numpy int or float, never a bool or a string).
double realDe(const py::handle& objeto, const char* nombre);

// One number or a 1-D sequence of them, and which it was.
std::vector<double> unoOVariosDe(const py::handle& objeto, const char* nombre, bool& varios);

// The threads a call may take: None for one per core (0), or a positive integer.
int trabajosDe(const py::handle& objeto);

// The precision of the module: a real number from 2 to 50.
double precisionDe(const py::handle& objeto);

// A damping ratio in [0, 1).
void verificarAmortiguamiento(double amortiguamiento);

// Periods: finite and not negative, at most as many as a run takes.
void verificarPeriodos(const std::vector<double>& periodos);
