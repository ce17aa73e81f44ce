/*
 * Turns Python arguments into C++ numbers and vectors, or throws a Python error that names the
 * argument at fault. Whatever is not a plain Python float or int goes through arregloReal, which
 * settles on a numpy array of real kind; the readers then judge its dimensions and copy the values
 * out. Reading and range checking are separate steps: realesDe, realDe and unoOVariosDe let NaN
 * and infinity through, so their callers must check the values. The readers handle Python objects
 * and so must be called with the GIL held.
 */
#include "python/entradas.h"

#include <pybind11/numpy.h>

#include <cmath>

#include "dominio/modo.h"
#include "formato/texto.h"

namespace {

// numpy's kinds that are real numbers: signed, unsigned, floating.
bool esReal(char tipo) { return tipo == 'i' || tipo == 'u' || tipo == 'f'; }

std::string tipoDe(const py::handle& objeto) {
  return py::str(py::type::handle_of(objeto).attr("__name__"));
}

// What numpy gives the checks, looked up once: a call on ten samples is to
// take microseconds. Never released: the module lives as long as numpy.
struct Numpy {
  py::object asarray, enmascarado, entero, nan;
};
// If the import throws, the static stays uninitialised and the next call tries again. Holding a
// raw pointer means no destructor drops these references at process exit, when the interpreter may
// already be gone.
const Numpy& numpy() {
  static const Numpy* n = [] {
    const py::module_ np = py::module_::import("numpy");
    return new Numpy{np.attr("asarray"), np.attr("ma").attr("MaskedArray"), np.attr("integer"),
                     np.attr("nan")};
  }();
  return *n;
}

// pandas' nullable columns (Float64, Int64) give numpy an array of objects,
// their missing values pd.NA: as floats, a missing value is a NaN, which
// the checks of the values then refuse by its position.
py::object sinNulos(const py::handle& objeto) {
  // A null object means "not such a column", and sends the caller on to plain asarray.
  if (!py::hasattr(objeto, "to_numpy") || !py::hasattr(objeto, "dtype")) return py::object();
  const std::string tipo = py::str(objeto.attr("dtype"));
  // rfind(..., 0) != 0 is a prefix test: Int64 and UInt8 match, while numpy's own lowercase int64
  // does not and needs no conversion.
  if (tipo != "Float64" && tipo != "Float32" && tipo.rfind("Int", 0) != 0 &&
      tipo.rfind("UInt", 0) != 0) {
    return py::object();
  }
  return objeto.attr("to_numpy")(py::arg("dtype") = "float64", py::arg("na_value") = numpy().nan);
}

// The array numpy makes of `objeto`, refused unless of real numbers.
py::array arregloReal(const py::handle& objeto, const char* nombre) {
  // A masked array is a subclass of ndarray, so without this test it would pass as an ordinary one
  // and the values under its mask would count as data.
  if (py::isinstance<py::array>(objeto) && py::isinstance(objeto, numpy().enmascarado)) {
    throw py::type_error(std::string(nombre) +
                         " es un arreglo enmascarado: quite o rellene sus valores enmascarados "
                         "(numpy.ma.filled o .compressed()) antes de pasarlo");
  }
  if (objeto.is_none()) {
    throw py::type_error(std::string(nombre) + " debe ser de numeros reales, y es None");
  }
  py::array a;
  try {
    const py::object nulos = py::isinstance<py::array>(objeto) ? py::object() : sinNulos(objeto);
    // An ndarray is taken as it is, with a new reference and no copy; callers therefore only read
    // from it.
    a = py::isinstance<py::array>(objeto) ? py::reinterpret_borrow<py::array>(objeto)
        : nulos                           ? py::array::ensure(nulos)
                                          : py::array::ensure(numpy().asarray(objeto));
  } catch (const py::error_already_set&) {
  }
  if (!a) {
    throw py::type_error(std::string(nombre) + " debe ser de numeros reales, y es un " +
                         tipoDe(objeto));
  }
  // The kind is judged before any cast to double, because a forced cast would turn booleans into 0
  // and 1. A list such as ["1", "2"] has kind U and is reported as textos.
  const char tipo = a.dtype().kind();
  if (!esReal(tipo)) {
    const std::string cual = tipo == 'b'   ? "booleanos"
                             : tipo == 'c' ? "complejos"
                             : tipo == 'U' || tipo == 'S'
                                 ? "textos"
                                 : "tipo " + std::string(py::str(a.dtype()));
    throw py::type_error(std::string(nombre) + " debe ser de numeros reales, y es de " + cual);
  }
  return a;
}

}  // namespace

// With escalarVale, a number of zero dimensions gives a vector of one value. An empty sequence
// gives an empty vector, left to the caller to refuse.
std::vector<double> realesDe(const py::handle& objeto, const char* nombre, bool escalarVale) {
  const py::array a = arregloReal(objeto, nombre);
  if (a.ndim() == 0 && !escalarVale) {
    throw py::type_error(std::string(nombre) +
                         " debe ser una secuencia de numeros (un arreglo de una dimension), y es "
                         "un numero");
  }
  if (a.ndim() > 1) {
    throw py::value_error(std::string(nombre) + " debe tener una dimension, y tiene " +
                          std::to_string(a.ndim()));
  }
  // The cast yields packed doubles whatever the input's type or stride, so a view such as x[::2]
  // or an int32 array can be read as one contiguous range. The vector is a copy and does not
  // depend on the Python object afterwards.
  const auto d = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(a);
  return std::vector<double>(d.data(), d.data() + d.size());
}

double realDe(const py::handle& objeto, const char* nombre) {
  // Python's own floats and ints are the common case: no array for them.
  if (PyFloat_CheckExact(objeto.ptr())) return PyFloat_AS_DOUBLE(objeto.ptr());
  if (PyLong_CheckExact(objeto.ptr())) return py::cast<double>(objeto);
  if (PyBool_Check(objeto.ptr()) || objeto.is_none()) {
    throw py::type_error(std::string(nombre) + " debe ser un numero real, y es " +
                         (objeto.is_none() ? "None" : "un bool"));
  }
  const py::array a = arregloReal(objeto, nombre);
  // Numpy scalars and arrays of zero dimensions pass; an array of one element, such as [0.05], has
  // one dimension and does not.
  if (a.ndim() != 0) {
    throw py::type_error(std::string(nombre) + " debe ser un numero, no una secuencia");
  }
  return py::cast<double>(a.attr("item")());
}

// varios records the form of the argument, not its length: 0.05 and [0.05] both return one value,
// but only the second sets it to true. realesDe receives the array already made, so the object is
// not converted twice.
std::vector<double> unoOVariosDe(const py::handle& objeto, const char* nombre, bool& varios) {
  const py::array a = arregloReal(objeto, nombre);
  varios = a.ndim() != 0;
  return realesDe(a, nombre, true);
}

// Returns 0 for None, a value no explicit request can produce, since numbers start at 1.
int trabajosDe(const py::handle& objeto) {
  if (objeto.is_none()) return 0;
  // True is an int to Python and has to be excluded by name, while numpy's integers are not Python
  // ints and need their own test. A float such as 2.0 matches neither and is refused.
  if (!PyBool_Check(objeto.ptr()) &&
      (PyLong_Check(objeto.ptr()) ||
       py::isinstance(objeto, numpy().entero))) {
    const long long n = py::cast<long long>(objeto);
    if (n >= 1 && n <= 100000) return static_cast<int>(n);
  }
  throw py::value_error(
      "trabajos debe ser un entero positivo, o None para un hilo por nucleo; es " +
      std::string(py::repr(objeto)));
}

double precisionDe(const py::handle& objeto) {
  const double p = realDe(objeto, "precision");
  // Both bounds are accepted, and the negated form refuses NaN as well.
  if (!(p >= kMinPrecision && p <= kMaxPrecisionSinLimites)) {
    throw py::value_error(formato("precision debe estar de %g a %g (10 es lo usual), y es %g",
                                  static_cast<double>(kMinPrecision),
                                  static_cast<double>(kMaxPrecisionSinLimites), p));
  }
  return p;
}

void verificarAmortiguamiento(double amortiguamiento) {
  // Zero damping is accepted and 1 is not; NaN fails the comparison and is refused too.
  if (!(amortiguamiento >= 0.0 && amortiguamiento < 1.0)) {
    throw py::value_error(formato("amortiguamiento debe estar en [0, 1) (0.05 es un 5 %%), y es %g",
                                  amortiguamiento));
  }
}

// The count is checked before the values, so an oversized list is refused without being walked. An
// empty list passes.
void verificarPeriodos(const std::vector<double>& periodos) {
  if (periodos.size() > static_cast<std::size_t>(kMaxPeriodosSinLimites)) {
    throw py::value_error("hay mas de " + std::to_string(kMaxPeriodosSinLimites) +
                          " periodos, el limite");
  }
  for (double T : periodos) {
    // A period of 0 is valid. NaN fails the first test, and positive infinity is caught only by
    // the second.
    if (!(T >= 0.0) || !std::isfinite(T)) {
      throw py::value_error(
          formato("los periodos deben ser numeros finitos no negativos, y hay %g", T));
    }
  }
}
