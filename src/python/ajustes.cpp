// ajustar and ajustar_par: the spectral matching of ajustar-registro on
// arrays, the same doubles as its files.
#include "python/ajustes.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ajuste/ajuste.h"
#include "ajuste/pedido.h"
#include "dominio/escala.h"
#include "dominio/registros.h"
#include "formato/texto.h"
#include "objetivo/objetivo.h"
#include "objetivo/tabla_objetivo.h"
#include "python/arreglos.h"
#include "python/comprobaciones.h"
#include "python/entradas.h"
#include "python/interrumpible.h"

namespace {

// A form as escalar-registros takes it, or a pair (periods [s], Sa [g]).
Objetivo objetivoDe(const py::handle& objeto) {
  Objetivo o;
  std::string error;
  if (py::isinstance<py::str>(objeto)) {
    if (!leerObjetivo(py::cast<std::string>(objeto), o, error)) throw py::value_error(error);
    for (const std::string& aviso : o.avisos) avisar("objetivo: " + aviso);
    return o;
  }
  if (!py::isinstance<py::sequence>(objeto) || py::len(objeto) != 2) {
    throw py::type_error(
        "objetivo debe ser una forma ('asce7:SDS=1,SD1=0.6,TL=8', un archivo) "
        "o un par (periodos, Sa)");
  }
  const py::sequence par = py::reinterpret_borrow<py::sequence>(objeto);
  if (!objetivoDeTabla(realesDe(par[0], "objetivo[0]"), realesDe(par[1], "objetivo[1]"), "dado", o,
                       error)) {
    throw py::value_error(error);
  }
  return o;
}

struct Rango {
  double desde = 0.0, hasta = 0.0;
};

Rango rangoDe(const py::handle& objeto) {
  if (!py::isinstance<py::sequence>(objeto) || py::isinstance<py::str>(objeto) ||
      py::len(objeto) != 2) {
    throw py::type_error("rango debe ser un par (T1, T2), en s");
  }
  const py::sequence s = py::reinterpret_borrow<py::sequence>(objeto);
  Rango r{realDe(s[0], "rango[0]"), realDe(s[1], "rango[1]")};
  if (!(r.desde > 0.0 && r.hasta > r.desde) || !std::isfinite(r.hasta)) {
    throw py::value_error(
        formato("rango debe ser (T1, T2) con 0 < T1 < T2, y es (%g, %g)", r.desde, r.hasta));
  }
  return r;
}

int iteracionesDe(const py::handle& objeto) {
  if (objeto.is_none()) return PedidoAjuste().iteraciones;
  const double n = realDe(objeto, "iteraciones");
  if (n != std::floor(n) || n < 1.0 || n > 1000.0) {
    throw py::value_error(formato("iteraciones debe ser un entero de 1 a 1000, y es %g", n));
  }
  return static_cast<int>(n);
}

double amortiguamientoDe(const py::handle& objeto) {
  const double xi = realDe(objeto, "amortiguamiento");
  if (!(xi > 0.0 && xi < 1.0)) {
    throw py::value_error(
        formato("amortiguamiento debe ser mayor que 0 y menor que 1, y es %g", xi));
  }
  return xi;
}

// The record as the program has it from its file: the samples in m/s^2,
// back to cm/s^2 the way it takes them.
std::vector<double> componenteDe(const py::handle& objeto, double dt, const char* nombre) {
  const Acelerograma r = registroDe(realesDe(objeto, nombre), dt);
  avisarDelRegistro(r, nombre);
  std::vector<double> cm(static_cast<std::size_t>(r.numPuntos));
  for (std::size_t i = 0; i < cm.size(); ++i) cm[i] = r.muestras[i] * kCmPorM;
  return cm;
}

py::dict ajustarComponentes(Componentes c, const py::handle& objetivoObjeto,
                            const py::handle& rangoObjeto, Medida medida,
                            const py::handle& amortiguamiento, const py::handle& iteraciones,
                            const std::vector<const char*>& nombres) {
  const Objetivo objetivo = objetivoDe(objetivoObjeto);
  const Rango rango = rangoDe(rangoObjeto);
  std::string error = rangoFueraDelObjetivo(objetivo, rango.desde, rango.hasta);
  if (error.empty()) error = rangoFueraDelRegistro(rango.desde, c.dt);
  if (error.empty()) {
    error = semillaSinMovimiento(c, nombres.size() == 1 ? std::vector<const char*>{"aceleracion"}
                                                        : std::vector<const char*>{"h1", "h2"});
  }
  if (!error.empty()) throw py::value_error(error);
  const double xi = amortiguamientoDe(amortiguamiento);
  const std::string ajeno = amortiguamientoAjeno(objetivo, xi);
  if (!ajeno.empty()) avisar("objetivo: " + ajeno);
  const PedidoAjuste p =
      pedidoDe(objetivo, rango.desde, rango.hasta, xi, medida, iteracionesDe(iteraciones));
  ResultadoAjuste r;
  const double puntos =
      1e3 * static_cast<double>(c.muestras()) * static_cast<double>(p.periodos.size());
  sinGilInterrumpible([&] { r = ajustar(c, p); }, puntos);
  const std::string fuera = factorFueraDeLaPractica(r.factor);
  if (!fuera.empty()) avisar("antes del ajuste, " + fuera);
  for (const std::string& lejos : yaNoSonSuSemilla(c, r, nombres)) avisar(lejos);
  py::dict d;
  for (std::size_t k = 0; k < nombres.size(); ++k) d[nombres[k]] = arregloDe(r.registro.cm[k]);
  d["periodo"] = arregloDe(p.periodos);
  d["objetivo"] = arregloDe(p.objetivo);
  d["original"] = arregloDe(r.original);
  d["ajustado"] = arregloDe(r.ajustado);
  d["factor"] = r.factor;
  d["iteraciones"] = r.iteraciones;
  d["desajuste_maximo"] = r.despues.maximo;
  d["desajuste_medio"] = r.despues.medio;
  return d;
}

}  // namespace

py::dict ajustarPy(const py::object& aceleracion, const py::object& dt, const py::object& objetivo,
                   const py::object& rango, const py::object& amortiguamiento,
                   const py::object& iteraciones) {
  Componentes c;
  c.dt = realDe(dt, "dt");
  c.cm = {componenteDe(aceleracion, c.dt, "aceleracion")};
  return ajustarComponentes(std::move(c), objetivo, rango, Medida::kPsa, amortiguamiento,
                            iteraciones, {"a"});
}

py::dict ajustarParPy(const py::object& h1, const py::object& h2, const py::object& dt,
                      const py::object& objetivo, const py::object& rango, const py::object& medida,
                      const py::object& amortiguamiento, const py::object& iteraciones) {
  const std::string m = py::isinstance<py::str>(medida) ? py::cast<std::string>(medida) : "";
  if (m != "rotd100" && m != "rotd50") {
    throw py::value_error("medida debe ser 'rotd100' o 'rotd50'");
  }
  Componentes c;
  c.dt = realDe(dt, "dt");
  c.cm = {componenteDe(h1, c.dt, "h1"), componenteDe(h2, c.dt, "h2")};
  return ajustarComponentes(std::move(c), objetivo, rango,
                            m == "rotd100" ? Medida::kRotD100 : Medida::kRotD50, amortiguamiento,
                            iteraciones, {"h1", "h2"});
}
