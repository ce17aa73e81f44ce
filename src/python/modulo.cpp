// The Python module "espectro": the engine of the program, the same doubles
// as `espectro --sin-limites`, called on arrays, and the record readers of
// convertir-registro.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "calculo/medidas_rotd.h"
#include "calculo/motor.h"
#include "calculo/paralelo.h"
#include "calculo/rotd.h"
#include "calculo/ordenadas.h"
#include "calculo/respuesta.h"
#include "registros/at2.h"
#include "registros/registro.h"
#include "corrida.h"
#include "dominio/modo.h"
#include "formato/salida_rotd.h"
#include "formato/texto.h"
#include "python/documentacion.h"

namespace py = pybind11;

namespace {

using Arreglo = py::array_t<double, py::array::c_style | py::array::forcecast>;

// A 1-D array of doubles from whatever the caller gave, or ValueError.
std::vector<double> vectorDe(const py::handle& objeto, const char* nombre) {
  Arreglo a;
  try {
    a = Arreglo::ensure(objeto);
  } catch (const py::error_already_set&) {
  }
  if (!a) {
    throw py::value_error(std::string(nombre) +
                          " debe ser una secuencia de numeros (un arreglo de una dimension)");
  }
  if (a.ndim() != 1) {
    throw py::value_error(std::string(nombre) + " debe tener una dimension, y tiene " +
                          std::to_string(a.ndim()));
  }
  return std::vector<double>(a.data(), a.data() + a.size());
}

// A number from whatever the caller gave, or ValueError.
double numeroDe(const py::handle& objeto, const char* nombre) {
  try {
    return py::cast<double>(py::float_(py::reinterpret_borrow<py::object>(objeto)));
  } catch (const py::error_already_set&) {
  } catch (const py::cast_error&) {
  }
  throw py::value_error(std::string(nombre) + " debe ser un numero");
}

// The record as the accelerogram reader leaves it: samples in m/s^2, the
// value after the last one 0.0, the interval [0, n * dt].
Acelerograma registroDe(const std::vector<double>& cmS2, double dt) {
  if (!(dt > 0.0) || !std::isfinite(dt)) {
    throw py::value_error("dt debe ser un numero positivo y finito, y es " + std::to_string(dt));
  }
  if (cmS2.size() < 2) {
    throw py::value_error("el registro debe tener al menos 2 muestras, y tiene " +
                          std::to_string(cmS2.size()));
  }
  if (cmS2.size() > static_cast<std::size_t>(kMaxMuestrasSinLimites)) {
    throw py::value_error("el registro tiene mas de " + std::to_string(kMaxMuestrasSinLimites) +
                          " muestras, el limite");
  }
  Acelerograma r;
  r.muestras.assign(cmS2.size() + 1, 0.0);
  for (std::size_t i = 0; i < cmS2.size(); ++i) {
    if (!std::isfinite(cmS2[i])) {
      throw py::value_error("la muestra " + std::to_string(i) +
                            " de aceleracion no es un numero "
                            "finito");
    }
    r.muestras[i] = cmS2[i] / kCmPorM;
  }
  r.numPuntos = static_cast<int>(cmS2.size());
  r.DeltatAg = dt;
  r.duracion = static_cast<double>(r.numPuntos) * dt;
  r.intervalo.fin = r.duracion;
  return r;
}

DatosEspectro datosDe(const std::vector<double>& periodos, double amortiguamiento,
                      double precision) {
  if (!(amortiguamiento >= 0.0 && amortiguamiento < 1.0)) {
    throw py::value_error("amortiguamiento debe estar en [0, 1) (0.05 es un 5 %), y es " +
                          std::to_string(amortiguamiento));
  }
  if (!std::isfinite(precision)) throw py::value_error("precision debe ser un numero finito");
  if (periodos.size() > static_cast<std::size_t>(kMaxPeriodosSinLimites)) {
    throw py::value_error("hay mas de " + std::to_string(kMaxPeriodosSinLimites) +
                          " periodos, el limite");
  }
  for (double T : periodos) {
    if (!(T >= 0.0) || !std::isfinite(T)) {
      throw py::value_error("los periodos deben ser numeros finitos no negativos, y hay " +
                            std::to_string(T));
    }
  }
  DatosEspectro d;
  d.amortiguamiento = amortiguamiento;
  d.periodos = periodos;
  d.numPeriodos = static_cast<int>(periodos.size());
  ModoCorrida sinLimites;
  sinLimites.sinLimites = true;
  d.precision = precisionAcotada(precision, capacidadesDe(sinLimites));
  return d;
}

// What a spectrum is before it becomes arrays: computed without the GIL.
struct Calculo {
  DatosEspectro datos;
  Acelerograma registro;
  std::vector<OrdenadasEspectro> tabla;
  std::string error;  // why it could not be computed, as the program says it
};

void calcularSinGil(Calculo& c) {
  const DatosEspectro& d = c.datos;
  for (double T : d.periodos) {
    if (T > 0.0 && !(puntosIntegracion(T, d.precision, c.registro) <= kMaxPuntosSinLimites)) {
      c.error =
          formato("el periodo %g s es demasiado corto para este registro y esta precision", T);
      return;
    }
  }
  c.tabla.resize(d.periodos.size());
  try {
    calcularEspectro(d, c.registro, aceleracionTerreno(c.registro).ag_max, Motor::kAutomatico,
                     c.tabla.data());
  } catch (const std::bad_alloc&) {
    c.error = "no hay memoria suficiente para este registro con estos periodos";
    return;
  }
  for (std::size_t i = 0; i < c.tabla.size(); ++i) {
    if (!ordenadasFinitas(c.tabla[i])) {
      c.error = razonDelDesborde(d.periodos[i], d, c.registro);
      return;
    }
  }
}

py::dict columnasDe(const Calculo& c) {
  if (!c.error.empty()) throw py::value_error(c.error);
  const std::size_t n = c.tabla.size();
  py::array_t<double> T(n), Sd(n), Sv(n), Sa(n), Psv(n), Psa(n);
  for (std::size_t i = 0; i < n; ++i) {
    const OrdenadasEspectro& o = c.tabla[i];
    T.mutable_at(i) = c.datos.periodos[i];
    Sd.mutable_at(i) = o.Sd;
    Sv.mutable_at(i) = o.Sv;
    Sa.mutable_at(i) = o.Sa;
    Psv.mutable_at(i) = o.Psv;
    Psa.mutable_at(i) = o.Psa;
  }
  py::dict r;
  r["periodo"] = T;
  r["Sd"] = Sd;
  r["Sv"] = Sv;
  r["Sa"] = Sa;
  r["Psv"] = Psv;
  r["Psa"] = Psa;
  return r;
}

py::dict calcular(const py::object& aceleracion, const py::object& dt, const py::object& periodos,
                  const py::object& amortiguamiento, const py::object& precision) {
  Calculo c;
  c.registro = registroDe(vectorDe(aceleracion, "aceleracion"), numeroDe(dt, "dt"));
  c.datos = datosDe(vectorDe(periodos, "periodos"), numeroDe(amortiguamiento, "amortiguamiento"),
                    numeroDe(precision, "precision"));
  {
    py::gil_scoped_release sinGil;
    calcularSinGil(c);
  }
  return columnasDe(c);
}

py::list calcularVarios(const py::object& registros, const py::object& periodos,
                        const py::object& amortiguamientoObjeto, const py::object& precisionObjeto,
                        int trabajos) {
  const double amortiguamiento = numeroDe(amortiguamientoObjeto, "amortiguamiento");
  const double precision = numeroDe(precisionObjeto, "precision");
  const std::vector<double> T = vectorDe(periodos, "periodos");
  std::vector<Calculo> calculos;
  for (const py::handle& par : py::iter(registros)) {
    if (!py::isinstance<py::sequence>(par) || py::len(par) != 2) {
      throw py::value_error("cada registro debe ser un par (aceleracion, dt)");
    }
    const py::sequence s = py::reinterpret_borrow<py::sequence>(par);
    Calculo c;
    c.registro =
        registroDe(vectorDe(s[0], "aceleracion"), numeroDe(s[1], "el dt de cada registro"));
    c.datos = datosDe(T, amortiguamiento, precision);
    calculos.push_back(std::move(c));
  }
  const unsigned nucleos = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t hilos =
      std::min<std::size_t>(trabajos > 0 ? static_cast<std::size_t>(trabajos) : nucleos,
                            std::max<std::size_t>(calculos.size(), 1));
  {
    py::gil_scoped_release sinGil;
    std::vector<std::thread> grupo;
    for (std::size_t k = 0; k < hilos; ++k) {
      grupo.emplace_back([&calculos, k, hilos] {
        for (std::size_t i = k; i < calculos.size(); i += hilos) calcularSinGil(calculos[i]);
      });
    }
    for (std::thread& h : grupo) h.join();
  }
  py::list resultados;
  for (std::size_t i = 0; i < calculos.size(); ++i) {
    if (!calculos[i].error.empty()) {
      throw py::value_error("registro " + std::to_string(i) + ": " + calculos[i].error);
    }
    resultados.append(columnasDe(calculos[i]));
  }
  return resultados;
}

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
  for (double nn : vectorDe(objeto, "percentiles")) {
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

// Both components as the program takes them: the shorter at rest after its
// end, padded with zeros to the other's length.
CalculoPar parDe(const py::handle& h1, const py::handle& h2, double dt) {
  CalculoPar c;
  std::vector<double> a1 = vectorDe(h1, "h1"), a2 = vectorDe(h2, "h2");
  const std::size_t n = std::max(a1.size(), a2.size());
  a1.resize(n, 0.0);
  a2.resize(n, 0.0);
  c.h1 = registroDe(a1, dt);
  c.h2 = registroDe(a2, dt);
  return c;
}

void calcularParSinGil(CalculoPar& c, int hilos) {
  const DatosEspectro& d = c.datos;
  for (double T : d.periodos) {
    if (T > 0.0 && !(puntosIntegracion(T, d.precision, c.h1) <= kMaxPuntosSinLimites)) {
      c.error =
          formato("el periodo %g s es demasiado corto para este registro y esta precision", T);
      return;
    }
  }
  c.tabla.resize(d.periodos.size());
  try {
    calcularRotD(d, c.h1, c.h2, MotorRotD::kPorTramos, hilos, c.tabla.data());
  } catch (const std::bad_alloc&) {
    c.error = "no hay memoria suficiente para este par con estos periodos";
    return;
  }
  for (std::size_t i = 0; i < c.tabla.size(); ++i) {
    bool finito = std::isfinite(c.tabla[i].psa1) && std::isfinite(c.tabla[i].psa2);
    for (double v : c.tabla[i].psa) finito = finito && std::isfinite(v);
    if (!finito) {
      c.error = razonDelDesborde(d.periodos[i], d, c.h1);
      return;
    }
  }
}

// The columns of salida_rotd.csv, under its names.
py::dict columnasDePar(const CalculoPar& c) {
  if (!c.error.empty()) throw py::value_error(c.error);
  const std::size_t n = c.tabla.size();
  auto columna = [&](auto valor) {
    py::array_t<double> a(n);
    for (std::size_t i = 0; i < n; ++i) a.mutable_at(i) = valor(i);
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
  py::array_t<long long> angulo(n);
  for (std::size_t i = 0; i < n; ++i) angulo.mutable_at(i) = anguloRotD100(c.tabla[i]);
  r["angulo_rotd100"] = angulo;
  const std::vector<double> gm = gmroti50(c.tabla);
  r["gmroti50"] = columna([&](std::size_t i) { return gm[i]; });
  for (double nn : c.percentiles) {
    r[nombrePercentil("rotd", nn).c_str()] =
        columna([&](std::size_t i) { return percentilRotD(c.tabla[i], nn); });
  }
  return r;
}

py::dict rotd(const py::object& h1, const py::object& h2, const py::object& dt,
              const py::object& periodos, const py::object& amortiguamiento,
              const py::object& precision, const py::object& percentiles) {
  CalculoPar c = parDe(h1, h2, numeroDe(dt, "dt"));
  c.datos = datosDe(vectorDe(periodos, "periodos"), numeroDe(amortiguamiento, "amortiguamiento"),
                    numeroDe(precision, "precision"));
  c.percentiles = percentilesDe(percentiles);
  {
    py::gil_scoped_release sinGil;
    calcularParSinGil(c, 0);
  }
  return columnasDePar(c);
}

py::list rotdVarios(const py::object& pares, const py::object& periodos,
                    const py::object& amortiguamientoObjeto, const py::object& precisionObjeto,
                    const py::object& percentiles, int trabajos) {
  const double amortiguamiento = numeroDe(amortiguamientoObjeto, "amortiguamiento");
  const double precision = numeroDe(precisionObjeto, "precision");
  const std::vector<double> T = vectorDe(periodos, "periodos");
  const std::vector<double> mas = percentilesDe(percentiles);
  std::vector<CalculoPar> calculos;
  for (const py::handle& par : py::iter(pares)) {
    if (!py::isinstance<py::sequence>(par) || py::len(par) != 3) {
      throw py::value_error("cada par debe ser (h1, h2, dt)");
    }
    const py::sequence s = py::reinterpret_borrow<py::sequence>(par);
    CalculoPar c = parDe(s[0], s[1], numeroDe(s[2], "el dt de cada par"));
    c.datos = datosDe(T, amortiguamiento, precision);
    c.percentiles = mas;
    calculos.push_back(std::move(c));
  }
  {
    py::gil_scoped_release sinGil;
    enParalelo(static_cast<int>(calculos.size()), trabajos,
               [&](int i) { calcularParSinGil(calculos[static_cast<std::size_t>(i)], 1); });
  }
  py::list resultados;
  for (std::size_t i = 0; i < calculos.size(); ++i) {
    if (!calculos[i].error.empty()) {
      throw py::value_error("par " + std::to_string(i) + ": " + calculos[i].error);
    }
    resultados.append(columnasDePar(calculos[i]));
  }
  return resultados;
}

// The accelerogram file a converter wrote, back as samples [cm/s^2], the
// interval and the identification.
py::tuple leidoDe(const std::string& texto) {
  std::vector<double> muestras;
  std::string identificacion;
  double dt = 0.0;
  int n = 0;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fin = texto.find('\n', inicio);
    if (fin == std::string::npos) fin = texto.size();
    const std::string linea = texto.substr(inicio, fin - inicio);
    inicio = fin + 1;
    if (!linea.empty() && linea[0] == '%') continue;
    if (n == 0) {
      identificacion = linea;
    } else if (n == 1) {
      dt = std::strtod(linea.c_str(), nullptr);
    } else {
      muestras.push_back(std::strtod(linea.c_str(), nullptr));
    }
    ++n;
  }
  py::array_t<double> a(muestras.size());
  std::copy(muestras.begin(), muestras.end(), a.mutable_data());
  return py::make_tuple(a, dt, identificacion);
}

py::tuple leerRegistroPy(const std::string& ruta, const py::object& componente, bool quitarMedia) {
  std::FILE* archivo = std::fopen(ruta.c_str(), "r");
  if (archivo == nullptr) throw py::value_error("no se pudo abrir '" + ruta + "'");
  char* texto = nullptr;
  std::size_t largo = 0;
  std::FILE* salida = open_memstream(&texto, &largo);
  std::string error;
  bool bien = false;
  if (empiezaComoAT2(archivo)) {
    std::rewind(archivo);
    EncabezadoAT2 encabezado;
    ConversionAT2 conversion;
    Decimal media, menos;
    bien = leerEncabezadoAT2(archivo, encabezado, error) &&
           (!quitarMedia || mediaDeMuestras(archivo, media, error));
    menos = media;
    menos.negativo = !media.negativo;
    if (bien) {
      escribirCabecera(salida, encabezado, ruta, "espectro.leer_registro");
      bien = convertirMuestras(archivo, encabezado, salida, conversion, error,
                               quitarMedia ? &menos : nullptr);
    }
  } else {
    RegistroLeido r;
    bien = leerRegistro(archivo, r, error);
    for (Componente& c : r.componentes) c.quitarMedia = quitarMedia;
    int k = 0;
    if (bien && componente.is_none() && r.componentes.size() > 1) {
      error = r.formato + " con " + std::to_string(r.componentes.size()) +
              " componentes: " + listaDeComponentes(r) + "; elija una con componente=";
      bien = false;
    } else if (bien && !componente.is_none()) {
      const std::string pedida = py::str(componente);
      k = componentePedida(r, pedida);
      if (k < 0) {
        error = "no tiene la componente '" + pedida + "'; tiene " + listaDeComponentes(r);
        bien = false;
      }
    }
    ResultadoConversion resultado;
    if (bien) {
      bien = convertirComponente(archivo, ruta, r, r.componentes[static_cast<std::size_t>(k)],
                                 salida, resultado, error);
    }
  }
  std::fclose(archivo);
  std::fclose(salida);
  const std::string convertido(texto, largo);
  std::free(texto);
  if (!bien) throw py::value_error(ruta + ": " + error);
  return leidoDe(convertido);
}

}  // namespace

PYBIND11_MODULE(espectro, m) {
  m.doc() = kDocModulo;
  m.def("calcular", &calcular, py::arg("aceleracion"), py::arg("dt"), py::arg("periodos"),
        py::arg("amortiguamiento") = py::float_(0.05), py::arg("precision") = py::float_(4.0),
        kDocCalcular);
  m.def("calcular_varios", &calcularVarios, py::arg("registros"), py::arg("periodos"),
        py::arg("amortiguamiento") = py::float_(0.05), py::arg("precision") = py::float_(4.0),
        py::arg("trabajos") = 0, kDocCalcularVarios);
  m.def("rotd", &rotd, py::arg("h1"), py::arg("h2"), py::arg("dt"), py::arg("periodos"),
        py::arg("amortiguamiento") = py::float_(0.05), py::arg("precision") = py::float_(4.0),
        py::arg("percentiles") = py::make_tuple(0, 50, 100), kDocRotD);
  m.def("rotd_varios", &rotdVarios, py::arg("pares"), py::arg("periodos"),
        py::arg("amortiguamiento") = py::float_(0.05), py::arg("precision") = py::float_(4.0),
        py::arg("percentiles") = py::make_tuple(0, 50, 100), py::arg("trabajos") = 0,
        kDocRotDVarios);
  m.def("leer_registro", &leerRegistroPy, py::arg("ruta"), py::arg("componente") = py::none(),
        py::arg("quitar_media") = false, kDocLeerRegistro);
}
