// espectro_objetivo and escalar: the targets and the scale factors of
// escalar-registros on arrays, the same doubles.
#include "python/escalas.h"

#include <pybind11/numpy.h>

#include <algorithm>

#include "escalamiento/escalar.h"
#include "formato/texto.h"
#include "objetivo/objetivo.h"
#include "python/arreglos.h"
#include "python/comprobaciones.h"
#include "python/entradas.h"

namespace {

// The periods in increasing order, each once, as the fit takes them:
// calcular returns them in the order asked (1/f of increasing frequencies
// decreases), and a period given twice would count twice in the fit.
std::vector<std::size_t> ordenUnico(const std::vector<double>& T) {
  std::vector<std::size_t> orden(T.size());
  for (std::size_t i = 0; i < orden.size(); ++i) orden[i] = i;
  std::stable_sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) { return T[a] < T[b]; });
  std::vector<std::size_t> unico;
  for (std::size_t i : orden) {
    if (unico.empty() || T[i] != T[unico.back()]) unico.push_back(i);
  }
  return unico;
}

// One spectrum at those periods; a period given twice must have one value.
std::vector<double> enOrden(const std::vector<double>& T, const std::vector<double>& sa,
                            const std::vector<std::size_t>& orden, const std::string& quien) {
  for (std::size_t i = 0; i < T.size(); ++i) {
    for (std::size_t j : orden) {
      if (T[j] == T[i] && sa[j] != sa[i]) {
        throw py::value_error(formato("%s: el periodo %g s esta dos veces, con %g y %g g",
                                      quien.c_str(), T[i], sa[j], sa[i]));
      }
    }
  }
  std::vector<double> v;
  for (std::size_t j : orden) v.push_back(sa[j]);
  return v;
}

}  // namespace

Objetivo objetivoDe(const std::string& forma) {
  Objetivo o;
  std::string error;
  if (!leerObjetivo(forma, o, error)) throw py::value_error(error);
  for (const std::string& aviso : o.avisos) avisar("objetivo: " + aviso);
  return o;
}

py::object espectroObjetivo(const std::string& forma, const py::object& periodos, bool conSigma) {
  const Objetivo o = objetivoDe(forma);
  if (conSigma && !o.sigma)
    throw py::value_error("el objetivo " + o.descripcion +
                          " no tiene sigma: solo un espectro condicional (cms:...) la tiene");
  const std::vector<double> T = realesDe(periodos, "periodos", true);
  std::vector<double> sa(T.size()), sigma(conSigma ? T.size() : 0);
  std::string error;
  for (std::size_t i = 0; i < T.size(); ++i) {
    if (!saObjetivo(o, T[i], sa[i], error)) throw py::value_error(error);
    if (conSigma) sigma[i] = o.sigma(T[i]);
  }
  if (conSigma) return py::make_tuple(arregloDe(sa), arregloDe(sigma));
  return arregloDe(sa);
}

py::dict escalarPy(const py::object& espectros, const py::object& periodos,
                   const std::string& objetivo, const py::object& rango,
                   const py::object& criterio) {
  const Objetivo o = objetivoDe(objetivo);
  Escalamiento e;
  const std::vector<double> T = realesDe(periodos, "periodos");
  const std::vector<double> r = realesDe(rango, "rango");
  if (r.size() != 2 || !(r[0] > 0.0 && r[1] > r[0])) {
    throw py::value_error("rango debe ser (T1, T2), con 0 < T1 < T2, en s");
  }
  e.desde = r[0];
  e.hasta = r[1];
  e.objetivo = o.descripcion;
  e.criterio = criterio.is_none() ? 0.0 : realDe(criterio, "criterio");
  if (!criterio.is_none() && !criterioInvalido(e.criterio).empty()) {
    throw py::value_error("criterio " + criterioInvalido(e.criterio));
  }
  const std::vector<std::size_t> orden = ordenUnico(T);
  std::size_t k = 0;
  for (const py::handle& espectro : py::iter(espectros)) {
    EspectroRegistro registro;
    registro.carpeta = "espectro " + std::to_string(k++);
    const std::vector<double> sa = realesDe(espectro, "cada espectro");
    if (sa.size() != T.size()) {
      throw py::value_error(registro.carpeta + ": tiene " + std::to_string(sa.size()) +
                            " valores y hay " + std::to_string(T.size()) + " periodos");
    }
    for (std::size_t j : orden) registro.periodos.push_back(T[j]);
    registro.sa = enOrden(T, sa, orden, registro.carpeta);
    e.suite.push_back(registro);
  }
  if (e.suite.empty()) throw py::value_error("espectros no tiene ningun espectro");
  std::string error;
  if (!escalar(o, e, error)) throw py::value_error(error);
  std::vector<double> f, factor, ecm, rmin, tmin, rmax, tmax;
  for (const FactorRegistro& x : e.factores) {
    f.push_back(x.factor);
    factor.push_back(x.factor * e.comun.c);
    ecm.push_back(x.ecm);
    rmin.push_back(x.razonMin * e.comun.c);
    tmin.push_back(x.periodoMin);
    rmax.push_back(x.razonMax * e.comun.c);
    tmax.push_back(x.periodoMax);
  }
  py::dict d;
  d["factor_registro"] = arregloDe(f);
  d["factor"] = arregloDe(factor);
  d["ecm"] = arregloDe(ecm);
  d["razon_min"] = arregloDe(rmin);
  d["periodo_razon_min"] = arregloDe(tmin);
  d["razon_max"] = arregloDe(rmax);
  d["periodo_razon_max"] = arregloDe(tmax);
  d["factor_comun"] = e.comun.c;
  d["periodo_criterio"] = e.criterio > 0.0 ? py::object(py::float_(e.comun.periodo)) : py::none();
  return d;
}
