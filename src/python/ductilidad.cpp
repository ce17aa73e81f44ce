// ductilidad: the constant-ductility spectrum of `espectro --ductilidad
// --sin-limites` on arrays, beside the elastic one it reports against.
#include "python/ductilidad.h"

#include <pybind11/numpy.h>

#include <cmath>
#include <string>
#include <vector>

#include "calculo/espectro_inelastico.h"
#include "calculo/inelastico.h"
#include "calculo/ordenadas.h"
#include "formato/texto.h"
#include "python/calculo_elastico.h"
#include "python/comprobaciones.h"
#include "python/entradas.h"
#include "python/interrumpible.h"

namespace {

ModeloInelastico modeloDe(const py::handle& mu, const py::handle& endurecimiento) {
  ModeloInelastico m;
  m.ductilidades = realesDe(mu, "mu", true);
  if (m.ductilidades.empty()) throw py::value_error("mu no tiene ningun valor");
  for (double d : m.ductilidades) {
    if (!(d >= 1.0 && d <= kDuctilidadMaxima)) {
      throw py::value_error(formato("mu debe ser de 1 a %.0f, y es %g", kDuctilidadMaxima, d));
    }
  }
  m.endurecimiento = realDe(endurecimiento, "endurecimiento");
  if (!(m.endurecimiento >= 0.0 && m.endurecimiento < 1.0)) {
    throw py::value_error(
        formato("endurecimiento debe estar en [0, 1), y es %g", m.endurecimiento));
  }
  return m;
}

// Needs c.tabla already filled by the elastic calculation and a single damping in c, which
// ductilidad ensures before calling. It works on C++ data alone, so it can run inside the lambda
// handed to sinGilInterrumpible.
std::vector<FilaInelastica> calcularInelastico(const Calculo& c, const ModeloInelastico& modelo,
                                               int hilos) {
  // The one damping is repeated for each period, so that this vector runs parallel to periodos and
  // psa.
  std::vector<double> psa, amortiguamientos(c.periodos, c.amortiguamientos[0]);
  for (const OrdenadasEspectro& o : c.tabla) psa.push_back(o.Psa);
  ElasticoDelRegistro r;
  // r only borrows: its pointers lead into c and into the local vectors above, which must outlive
  // the call that reads them.
  r.ag = c.registro.muestras.data();
  r.n = c.registro.numPuntos;
  r.dt = c.registro.DeltatAg;
  r.periodos = &c.datos.periodos;
  r.amortiguamientos = &amortiguamientos;
  r.psa = &psa;
  r.pga = aceleracionTerreno(c.registro).ag_max;
  return espectroInelastico(r, modelo, hilos);
}

// One column of the rows, as an array of ductilities x periods.
template <typename T, typename Campo>
py::array_t<T> columna(const std::vector<FilaInelastica>& filas, std::size_t periodos,
                       std::size_t ductilidades, Campo campo) {
  // The rows come grouped by period, while the array is grouped by ductility, so the copy
  // transposes. With 3 periods and 2 ductilities, period 1 at ductility 0 is read from filas[2]
  // and written to v[1].
  py::array_t<T> a({static_cast<py::ssize_t>(ductilidades), static_cast<py::ssize_t>(periodos)});
  T* v = a.mutable_data();
  for (std::size_t i = 0; i < periodos; ++i) {
    for (std::size_t j = 0; j < ductilidades; ++j)
      v[j * periodos + i] = filas[i * ductilidades + j].*campo;
  }
  return a;
}

}  // namespace

// Arguments are read and refused first, the calculation runs on C++ data, and only afterwards are
// errors thrown, warnings given and arrays built, since those steps touch Python.
py::dict ductilidad(const py::object& aceleracion, const py::object& dt, const py::object& periodos,
                    const py::object& mu, const py::object& amortiguamiento,
                    const py::object& endurecimiento, const py::object& precision,
                    const py::object& trabajosObjeto) {
  const int hilos = trabajosDe(trabajosObjeto);
  const ModeloInelastico modelo = modeloDe(mu, endurecimiento);
  bool varios = false;
  // Called only to learn whether a sequence came, so the returned values are dropped; even [0.05]
  // is refused.
  unoOVariosDe(amortiguamiento, "amortiguamiento", varios);
  if (varios) throw py::type_error("amortiguamiento debe ser un numero: el del oscilador");
  Calculo c = calculoDe(aceleracion, dt, pedidoDe(periodos, amortiguamiento, precision), "");
  std::vector<FilaInelastica> filas;
  // Each period takes a search of some tens of integrations of the record.
  const double puntos = puntosDe(c) + 100.0 * c.registro.numPuntos *
                                          static_cast<double>(c.periodos) *
                                          static_cast<double>(modelo.ductilidades.size());
  // puntos counts 100 passes over the record per period and ductility: 4000 samples, 50 periods
  // and 3 ductilities add 60 million to the elastic count.
  sinGilInterrumpible(
      [&] {
        calcularSinGil(c, hilos);
        // The inelastic search starts from the elastic ordinates, so an elastic error skips it and
        // leaves filas empty; the error is thrown after the call.
        if (c.error.empty()) filas = calcularInelastico(c, modelo, hilos);
      },
      puntos);
  if (!c.error.empty()) throw py::value_error(c.error);
  // A row whose search did not converge stays in the result; the warning tells which of the two
  // outcomes its cy stands for.
  for (const FilaInelastica& f : filas) {
    if (!f.convergio) {
      avisar(formato(f.alcanzada ? "periodo %g, mu %g: la busqueda de la resistencia no alcanzo "
                                   "|mu(fy)/mu - 1| <= 0.001; su cy es el de la resistencia mas "
                                   "cercana"
                                 : "periodo %g, mu %g: ni una resistencia de una millonesima de "
                                   "la elastica lleva la ductilidad a la pedida; su cy es el de "
                                   "esa resistencia",
                     f.periodo, f.mu));
    }
  }
  const std::size_t n = c.periodos, m = modelo.ductilidades.size();
  py::dict r;
  r["periodo"] = columna<double>(filas, n, m, &FilaInelastica::periodo);
  r["mu"] = columna<double>(filas, n, m, &FilaInelastica::mu);
  r["cy"] = columna<double>(filas, n, m, &FilaInelastica::cy);
  r["uy"] = columna<double>(filas, n, m, &FilaInelastica::uy);
  r["um"] = columna<double>(filas, n, m, &FilaInelastica::um);
  r["ry"] = columna<double>(filas, n, m, &FilaInelastica::ry);
  r["psa_elastica"] = columna<double>(filas, n, m, &FilaInelastica::psaElastica);
  r["iteraciones"] = columna<std::int64_t>(filas, n, m, &FilaInelastica::iteraciones);
  return r;
}
