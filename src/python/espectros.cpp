// calcular, calcular_varios and respuesta: the engine of the program on
// arrays, the same doubles as `espectro --sin-limites`.
#include "python/espectros.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "calculo/constantes.h"
#include "calculo/interrupcion.h"
#include "calculo/motor.h"
#include "calculo/ordenadas.h"
#include "calculo/paralelo.h"
#include "calculo/respuesta.h"
#include "corrida.h"
#include "formato/texto.h"
#include "python/arreglos.h"
#include "python/calculo_elastico.h"
#include "python/comprobaciones.h"
#include "python/entradas.h"
#include "python/interrumpible.h"

namespace {

// An error of the record `quien` names ("registro 3"), before or after
// the computation, with its own type.
[[noreturn]] void fallarCon(const std::string& quien, const std::exception& e, bool tipo) {
  const std::string texto = quien.empty() ? e.what() : quien + ": " + e.what();
  if (tipo) throw py::type_error(texto);
  throw py::value_error(texto);
}

// The rigid oscillator moves with the ground: its peak acceleration is the
// largest sample, at that sample's time; displacement and velocity are
// zero throughout, their peak taken at the start.
void periodoCero(const Acelerograma& r, OrdenadasEspectro& o) {
  int enMayor = 0, enMenor = 0;
  for (int i = 0; i < r.numPuntos; ++i) {
    if (r.muestras[i] > r.muestras[enMayor]) enMayor = i;
    if (r.muestras[i] < r.muestras[enMenor]) enMenor = i;
  }
  o.tSa = tiempoDelPico(r.muestras[enMayor], r.muestras[enMenor],
                        static_cast<double>(enMayor) * r.DeltatAg,
                        static_cast<double>(enMenor) * r.DeltatAg);
}

}  // namespace

Pedido pedidoDe(const py::handle& periodos, const py::handle& amortiguamiento,
                const py::handle& precision) {
  Pedido p;
  p.periodos = realesDe(periodos, "periodos", true);
  verificarPeriodos(p.periodos);
  p.amortiguamientos = unoOVariosDe(amortiguamiento, "amortiguamiento", p.variosAmortiguamientos);
  if (p.amortiguamientos.empty()) throw py::value_error("amortiguamiento no tiene ningun valor");
  for (double xi : p.amortiguamientos) verificarAmortiguamiento(xi);
  p.precision = precisionDe(precision);
  return p;
}

Calculo calculoDe(const py::handle& aceleracion, const py::handle& dt, const Pedido& p,
                  const std::string& quien) {
  Calculo c{Acelerograma(std::vector<double>(2, 0.0))};
  try {
    c.registro = registroDe(realesDe(aceleracion, "aceleracion"), realDe(dt, "dt"));
    c.periodos = p.periodos.size();
    c.amortiguamientos = p.amortiguamientos;
    c.variosAmortiguamientos = p.variosAmortiguamientos;
    DatosEspectro& d = c.datos;
    d.amortiguamiento = p.amortiguamientos[0];
    for (double xi : p.amortiguamientos) {
      d.periodos.insert(d.periodos.end(), p.periodos.begin(), p.periodos.end());
      if (p.amortiguamientos.size() > 1)
        d.amortiguamientos.insert(d.amortiguamientos.end(), p.periodos.size(), xi);
    }
    d.numPeriodos = static_cast<int>(d.periodos.size());
    d.precision = p.precision;
    verificarIntegracion(d, c.registro);
  } catch (const py::type_error& e) {
    fallarCon(quien, e, true);
  } catch (const py::value_error& e) {
    fallarCon(quien, e, false);
  }
  avisarDelRegistro(c.registro, quien.empty() ? "aceleracion" : quien);
  return c;
}

double puntosDe(const Calculo& c) {
  double puntos = 0.0;
  for (double T : c.datos.periodos) {
    if (T > 0.0) puntos += puntosIntegracion(T, c.datos.precision, c.registro);
  }
  return puntos;
}

void calcularSinGil(Calculo& c, int hilos) {
  c.tabla.resize(c.datos.periodos.size());
  try {
    calcularEspectro(c.datos, c.registro, aceleracionTerreno(c.registro).ag_max, Motor::kAutomatico,
                     c.tabla.data(), hilos, true);
  } catch (const std::bad_alloc&) {
    c.error = "no hay memoria suficiente para este registro con estos periodos";
    return;
  }
  for (std::size_t i = 0; i < c.tabla.size(); ++i) {
    if (c.datos.periodos[i] == 0.0) periodoCero(c.registro, c.tabla[i]);
    if (!ordenadasFinitas(c.tabla[i])) {
      c.error = razonDelDesborde(c.datos.periodos[i], c.datos, c.registro);
      return;
    }
  }
}

namespace {

// The columns of the table: one a quantity, of as many rows as dampings
// when there are several (shape dampings x periods), else flat.
using Campo = double OrdenadasEspectro::*;
const std::pair<const char*, Campo> kColumnas[] = {
    {"Sd", &OrdenadasEspectro::Sd},    {"Sv", &OrdenadasEspectro::Sv},
    {"Sa", &OrdenadasEspectro::Sa},    {"Psv", &OrdenadasEspectro::Psv},
    {"Psa", &OrdenadasEspectro::Psa},  {"t_Sd", &OrdenadasEspectro::tSd},
    {"t_Sv", &OrdenadasEspectro::tSv}, {"t_Sa", &OrdenadasEspectro::tSa},
};

std::vector<py::ssize_t> formaDe(const Calculo& c) {
  if (c.variosAmortiguamientos) {
    return {static_cast<py::ssize_t>(c.amortiguamientos.size()),
            static_cast<py::ssize_t>(c.periodos)};
  }
  return {static_cast<py::ssize_t>(c.periodos)};
}

py::dict columnasDe(const Calculo& c, const std::string& quien) {
  if (!c.error.empty()) throw py::value_error(quien.empty() ? c.error : quien + ": " + c.error);
  py::dict r;
  r["periodo"] = arregloDe(std::vector<double>(
      c.datos.periodos.begin(), c.datos.periodos.begin() + static_cast<long>(c.periodos)));
  for (const auto& [nombre, campo] : kColumnas) {
    py::array_t<double> a(formaDe(c));
    double* v = a.mutable_data();
    for (std::size_t i = 0; i < c.tabla.size(); ++i) v[i] = c.tabla[i].*campo;
    r[nombre] = a;
  }
  if (c.variosAmortiguamientos) {
    r["amortiguamiento"] = arregloDe(c.amortiguamientos);
  } else {
    r["amortiguamiento"] = c.amortiguamientos[0];
  }
  r["precision"] = c.datos.precision;
  r["duracion"] = c.registro.intervalo.fin - c.registro.intervalo.inicio;
  return r;
}

// Several tables as one: each column with a first axis of records.
py::dict apilados(const std::vector<Calculo>& calculos, const Pedido& p) {
  py::dict r;
  r["periodo"] = arregloDe(p.periodos);
  std::vector<py::ssize_t> forma = {static_cast<py::ssize_t>(calculos.size())};
  if (p.variosAmortiguamientos)
    forma.push_back(static_cast<py::ssize_t>(p.amortiguamientos.size()));
  forma.push_back(static_cast<py::ssize_t>(p.periodos.size()));
  for (const auto& [nombre, campo] : kColumnas) {
    py::array_t<double> a(forma);
    double* v = a.mutable_data();
    for (const Calculo& c : calculos) {
      for (const OrdenadasEspectro& o : c.tabla) *v++ = o.*campo;
    }
    r[nombre] = a;
  }
  if (p.variosAmortiguamientos) {
    r["amortiguamiento"] = arregloDe(p.amortiguamientos);
  } else {
    r["amortiguamiento"] = p.amortiguamientos[0];
  }
  r["precision"] = p.precision;
  std::vector<double> duraciones;
  for (const Calculo& c : calculos)
    duraciones.push_back(c.registro.intervalo.fin - c.registro.intervalo.inicio);
  r["duracion"] = arregloDe(duraciones);
  return r;
}

// A history of a hundred million points is handed over, not copied: a
// copy would double the memory and take seconds with the GIL held, where
// Ctrl-C cannot reach it.
py::array_t<double> arregloPropio(std::vector<double>&& valores, int n) {
  auto* propio = new std::vector<double>(std::move(valores));
  const py::capsule dueno(propio, [](void* v) { delete static_cast<std::vector<double>*>(v); });
  return py::array_t<double>(n, propio->data(), dueno);
}

// In pieces, so that a stop asked for is seen between them.
void enGravedades(std::vector<double>& aceleracion, int n) {
  constexpr int kPieza = 1 << 20;
  for (int desde = 0; desde < n; desde += kPieza) {
    comprobarInterrupcion();
    const int hasta = std::min(n, desde + kPieza);
    for (int i = desde; i < hasta; ++i) aceleracion[static_cast<std::size_t>(i)] /= kGravedad;
  }
}

}  // namespace

py::dict calcular(const py::object& aceleracion, const py::object& dt, const py::object& periodos,
                  const py::object& amortiguamiento, const py::object& precision,
                  const py::object& trabajosObjeto) {
  const int trabajos = trabajosDe(trabajosObjeto);
  Calculo c = calculoDe(aceleracion, dt, pedidoDe(periodos, amortiguamiento, precision), "");
  sinGilInterrumpible([&] { calcularSinGil(c, trabajos); }, puntosDe(c));
  return columnasDe(c, "");
}

py::object calcularVarios(const py::object& registros, const py::object& periodos,
                          const py::object& amortiguamiento, const py::object& precision,
                          const py::object& trabajosObjeto, bool apilar) {
  const Pedido p = pedidoDe(periodos, amortiguamiento, precision);
  const int trabajos = trabajosDe(trabajosObjeto);
  std::vector<Calculo> calculos;
  double puntos = 0.0;
  for (const py::handle& par : py::iter(registros)) {
    const std::string quien = "registro " + std::to_string(calculos.size());
    if (!py::isinstance<py::sequence>(par) || py::isinstance<py::str>(par) || py::len(par) != 2) {
      throw py::type_error(quien + ": cada registro debe ser un par (aceleracion, dt)");
    }
    const py::sequence s = py::reinterpret_borrow<py::sequence>(par);
    calculos.push_back(calculoDe(s[0], s[1], p, quien));
    puntos += puntosDe(calculos.back());
  }
  sinGilInterrumpible(
      [&] {
        enParalelo(static_cast<int>(calculos.size()), trabajos,
                   [&](int i) { calcularSinGil(calculos[static_cast<std::size_t>(i)], 1); });
      },
      puntos);
  for (std::size_t i = 0; i < calculos.size(); ++i) {
    if (!calculos[i].error.empty()) {
      throw py::value_error("registro " + std::to_string(i) + ": " + calculos[i].error);
    }
  }
  if (apilar) return apilados(calculos, p);
  py::list resultados;
  for (std::size_t i = 0; i < calculos.size(); ++i) {
    resultados.append(columnasDe(calculos[i], "registro " + std::to_string(i)));
  }
  return resultados;
}

py::dict respuesta(const py::object& aceleracion, const py::object& dt, const py::object& periodo,
                   const py::object& amortiguamiento, const py::object& precision) {
  const double T = realDe(periodo, "periodo");
  if (!(T > 0.0) || !std::isfinite(T)) {
    throw py::value_error(formato("periodo debe ser un numero positivo y finito, y es %g", T));
  }
  const double xi = realDe(amortiguamiento, "amortiguamiento");
  verificarAmortiguamiento(xi);
  DatosEspectro d;
  d.amortiguamiento = xi;
  d.precision = precisionDe(precision);
  d.periodos = {T};
  d.numPeriodos = 1;
  const Acelerograma registro = registroDe(realesDe(aceleracion, "aceleracion"), realDe(dt, "dt"));
  verificarIntegracion(d, registro);
  avisarDelRegistro(registro, "aceleracion");
  RespuestaPeriodo r;
  const double puntos = puntosIntegracion(T, d.precision, registro);
  sinGilInterrumpible(
      [&] {
        r.reservar(static_cast<int>(puntos));
        calcularRespuesta(T, d, registro, r);
        enGravedades(r.aceleracionTotal, r.N);
      },
      puntos);
  py::dict resultado;
  resultado["t"] = arregloPropio(std::move(r.tiempo), r.N);
  resultado["u"] = arregloPropio(std::move(r.desplazamiento), r.N);
  resultado["v"] = arregloPropio(std::move(r.velocidad), r.N);
  resultado["a"] = arregloPropio(std::move(r.aceleracionTotal), r.N);
  resultado["periodo"] = T;
  resultado["amortiguamiento"] = xi;
  resultado["precision"] = d.precision;
  resultado["paso"] = r.h;
  return resultado;
}
