// rotd and rotd_varios: the spectrum of a pair over every angle, the same
// doubles as `espectro --rotd --sin-limites` writes to salida_rotd.csv.
#include "python/pares.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calculo/medidas_rotd.h"
#include "calculo/paralelo.h"
#include "calculo/respuesta.h"
#include "calculo/rotd.h"
#include "corrida.h"
#include "formato/salida_rotd.h"
#include "formato/texto.h"
#include "python/comprobaciones.h"
#include "python/entradas.h"
#include "python/interrumpible.h"

namespace {

// A pair before it becomes arrays: computed without the GIL.
struct CalculoPar {
  DatosEspectro datos;
  Acelerograma h1, h2;
  std::vector<double> percentiles;  // besides 0, 50 and 100
  std::vector<PeriodoRotD> tabla;
  std::string error;
};

std::vector<double> percentilesDe(const py::handle& objeto) {
  std::vector<double> mas;
  for (double nn : realesDe(objeto, "percentiles", true)) {
    if (!(nn >= 0.0 && nn <= 100.0)) {
      throw py::value_error("los percentiles deben estar de 0 a 100, y hay " + formato("%g", nn));
    }
    if (nn != 0.0 && nn != 50.0 && nn != 100.0 &&
        std::find(mas.begin(), mas.end(), nn) == mas.end()) {
      mas.push_back(nn);
    }
  }
  return mas;
}

DatosEspectro datosDe(const py::handle& periodos, const py::handle& amortiguamiento,
                      const py::handle& precision) {
  DatosEspectro d;
  d.periodos = realesDe(periodos, "periodos", true);
  verificarPeriodos(d.periodos);
  d.numPeriodos = static_cast<int>(d.periodos.size());
  d.amortiguamiento = realDe(amortiguamiento, "amortiguamiento");
  verificarAmortiguamiento(d.amortiguamiento);
  d.precision = precisionDe(precision);
  return d;
}

// Both components as the program takes them: the shorter at rest after its
// end, padded with zeros to the other's length.
CalculoPar parDe(const py::handle& h1, const py::handle& h2, const py::handle& dtObjeto,
                 const DatosEspectro& datos, const std::string& quien) {
  CalculoPar c;
  try {
    std::vector<double> a1 = realesDe(h1, "h1"), a2 = realesDe(h2, "h2");
    // The shorter is taken at rest after its end, but a component of no
    // samples is no component: the pair would be one record turned.
    for (const auto& [nombre, a] : {std::pair{"h1", &a1}, std::pair{"h2", &a2}}) {
      if (a->size() < 2) {
        throw py::value_error(formato("%s tiene %zu muestras; cada componente necesita al menos 2",
                                      nombre, a->size()));
      }
    }
    const double dt = realDe(dtObjeto, "dt");
    const std::size_t n = std::max(a1.size(), a2.size());
    a1.resize(n, 0.0);
    a2.resize(n, 0.0);
    c.h1 = registroDe(a1, dt);
    c.h2 = registroDe(a2, dt);
    c.datos = datos;
    verificarIntegracion(c.datos, c.h1);
  } catch (const py::type_error& e) {
    throw py::type_error(quien.empty() ? std::string(e.what()) : quien + ": " + e.what());
  } catch (const py::value_error& e) {
    throw py::value_error(quien.empty() ? std::string(e.what()) : quien + ": " + e.what());
  }
  avisarDelRegistro(c.h1, quien.empty() ? "h1" : quien + ", h1");
  avisarDelRegistro(c.h2, quien.empty() ? "h2" : quien + ", h2");
  return c;
}

double puntosDe(const CalculoPar& c) {
  double puntos = 0.0;
  for (double T : c.datos.periodos) {
    if (T > 0.0) puntos += 2.0 * puntosIntegracion(T, c.datos.precision, c.h1);
  }
  return puntos;
}

void calcularParSinGil(CalculoPar& c, int hilos) {
  c.tabla.resize(c.datos.periodos.size());
  try {
    calcularRotD(c.datos, c.h1, c.h2, MotorRotD::kPorTramos, hilos, c.tabla.data());
  } catch (const std::bad_alloc&) {
    c.error = "no hay memoria suficiente para este par con estos periodos";
    return;
  }
  for (std::size_t i = 0; i < c.tabla.size(); ++i) {
    bool finito = std::isfinite(c.tabla[i].psa1) && std::isfinite(c.tabla[i].psa2);
    for (double v : c.tabla[i].psa) finito = finito && std::isfinite(v);
    if (!finito) {
      c.error = razonDelDesborde(c.datos.periodos[i], c.datos, c.h1);
      return;
    }
  }
}

// The columns of salida_rotd.csv, under its names.
py::dict columnasDePar(const CalculoPar& c) {
  const std::size_t n = c.tabla.size();
  auto columna = [&](auto valor) {
    py::array_t<double> a(static_cast<py::ssize_t>(n));
    for (std::size_t i = 0; i < n; ++i) a.mutable_at(static_cast<py::ssize_t>(i)) = valor(i);
    return a;
  };
  py::dict r;
  r["periodo"] = columna([&](std::size_t i) { return c.datos.periodos[i]; });
  r["psa_h1"] = columna([&](std::size_t i) { return c.tabla[i].psa1; });
  r["psa_h2"] = columna([&](std::size_t i) { return c.tabla[i].psa2; });
  for (double nn : {0.0, 50.0, 100.0}) {
    r[nombrePercentil("rotd", nn).c_str()] =
        columna([&](std::size_t i) { return percentilRotD(c.tabla[i], nn); });
  }
  py::array_t<long long> angulo(static_cast<py::ssize_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    angulo.mutable_at(static_cast<py::ssize_t>(i)) = anguloRotD100(c.tabla[i]);
  }
  r["angulo_rotd100"] = angulo;
  const std::vector<double> gm = gmroti50(c.tabla);
  r["gmroti50"] = columna([&](std::size_t i) { return gm[i]; });
  for (double nn : c.percentiles) {
    r[nombrePercentil("rotd", nn).c_str()] =
        columna([&](std::size_t i) { return percentilRotD(c.tabla[i], nn); });
  }
  return r;
}

}  // namespace

py::dict rotd(const py::object& h1, const py::object& h2, const py::object& dt,
              const py::object& periodos, const py::object& amortiguamiento,
              const py::object& precision, const py::object& percentiles,
              const py::object& trabajosObjeto) {
  const int trabajos = trabajosDe(trabajosObjeto);
  CalculoPar c = parDe(h1, h2, dt, datosDe(periodos, amortiguamiento, precision), "");
  c.percentiles = percentilesDe(percentiles);
  sinGilInterrumpible([&] { calcularParSinGil(c, trabajos); }, puntosDe(c));
  if (!c.error.empty()) throw py::value_error(c.error);
  return columnasDePar(c);
}

py::list rotdVarios(const py::object& pares, const py::object& periodos,
                    const py::object& amortiguamiento, const py::object& precision,
                    const py::object& percentiles, const py::object& trabajosObjeto) {
  const DatosEspectro datos = datosDe(periodos, amortiguamiento, precision);
  const std::vector<double> mas = percentilesDe(percentiles);
  const int trabajos = trabajosDe(trabajosObjeto);
  std::vector<CalculoPar> calculos;
  double puntos = 0.0;
  for (const py::handle& par : py::iter(pares)) {
    const std::string quien = "par " + std::to_string(calculos.size());
    if (!py::isinstance<py::sequence>(par) || py::isinstance<py::str>(par) || py::len(par) != 3) {
      throw py::type_error(quien + ": cada par debe ser (h1, h2, dt)");
    }
    const py::sequence s = py::reinterpret_borrow<py::sequence>(par);
    calculos.push_back(parDe(s[0], s[1], s[2], datos, quien));
    calculos.back().percentiles = mas;
    puntos += puntosDe(calculos.back());
  }
  sinGilInterrumpible(
      [&] {
        enParalelo(static_cast<int>(calculos.size()), trabajos,
                   [&](int i) { calcularParSinGil(calculos[static_cast<std::size_t>(i)], 1); });
      },
      puntos);
  py::list resultados;
  for (std::size_t i = 0; i < calculos.size(); ++i) {
    if (!calculos[i].error.empty()) {
      throw py::value_error("par " + std::to_string(i) + ": " + calculos[i].error);
    }
    resultados.append(columnasDePar(calculos[i]));
  }
  return resultados;
}
