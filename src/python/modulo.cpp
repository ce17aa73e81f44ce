// The compiled core of the Python package "espectro" (espectro._nucleo):
// the engine of the program, the same doubles as `espectro --sin-limites`,
// called on arrays, and the record readers of convertir-registro. The
// package's __init__.py gives each function its Python signature.
#include <pybind11/pybind11.h>

#include "procesamiento/procesamiento.h"
#include "python/ajustes.h"
#include "python/documentacion.h"
#include "python/ductilidad.h"
#include "python/escalas.h"
#include "python/espectros.h"
#include "python/medidas.h"
#include "python/pares.h"
#include "python/procesamiento.h"
#include "python/registros.h"
#include "python/seleccion.h"

#ifndef ESPECTRO_VERSION
#define ESPECTRO_VERSION "desconocida"
#endif

namespace py = pybind11;

PYBIND11_MODULE(_nucleo, m) {
  // The signatures are the package's: pybind11's would say "object".
  py::options opciones;
  opciones.disable_function_signatures();
  m.doc() = kDocModulo;
  m.attr("__version__") = ESPECTRO_VERSION;
  // Python's own defaults, so that help() and the stubs show them.
  const py::float_ cincoPorCiento(0.05), diez(10.0);
  m.def("calcular", &calcular, py::arg("aceleracion"), py::arg("dt"), py::arg("periodos"),
        py::arg("amortiguamiento") = cincoPorCiento, py::arg("precision") = diez,
        py::arg("trabajos") = py::none(), kDocCalcular);
  m.def("calcular_varios", &calcularVarios, py::arg("registros"), py::arg("periodos"),
        py::arg("amortiguamiento") = cincoPorCiento, py::arg("precision") = diez,
        py::arg("trabajos") = py::none(), py::arg("apilar") = false, kDocCalcularVarios);
  m.def("respuesta", &respuesta, py::arg("aceleracion"), py::arg("dt"), py::arg("periodo"),
        py::arg("amortiguamiento") = cincoPorCiento, py::arg("precision") = diez, kDocRespuesta);
  m.def("rotd", &rotd, py::arg("h1"), py::arg("h2"), py::arg("dt"), py::arg("periodos"),
        py::arg("amortiguamiento") = cincoPorCiento, py::arg("precision") = diez,
        py::arg("percentiles") = py::make_tuple(0, 50, 100), py::arg("trabajos") = py::none(),
        kDocRotD);
  m.def("rotd_varios", &rotdVarios, py::arg("pares"), py::arg("periodos"),
        py::arg("amortiguamiento") = cincoPorCiento, py::arg("precision") = diez,
        py::arg("percentiles") = py::make_tuple(0, 50, 100), py::arg("trabajos") = py::none(),
        kDocRotDVarios);
  m.def("espectro_objetivo", &espectroObjetivo, py::arg("forma"), py::arg("periodos"),
        py::arg("sigma") = false, kDocEspectroObjetivo);
  m.def("escalar", &escalarPy, py::arg("espectros"), py::arg("periodos"), py::arg("objetivo"),
        py::arg("rango"), py::arg("criterio") = py::none(), kDocEscalar);
  m.def("medidas", &medidas, py::arg("aceleracion"), py::arg("dt"),
        py::arg("umbral") = py::float_(0.05), py::arg("espectrales") = true,
        py::arg("trabajos") = py::none(), kDocMedidas);
  m.def("fourier", &fourier, py::arg("aceleracion"), py::arg("dt"),
        py::arg("suavizado") = py::float_(40.0), kDocFourier);
  m.def("historias", &historias, py::arg("aceleracion"), py::arg("dt"), kDocHistorias);
  m.def("ductilidad", &ductilidad, py::arg("aceleracion"), py::arg("dt"), py::arg("periodos"),
        py::arg("mu"), py::arg("amortiguamiento") = cincoPorCiento,
        py::arg("endurecimiento") = py::float_(0.0), py::arg("precision") = diez,
        py::arg("trabajos") = py::none(), kDocDuctilidad);
  m.def("ajustar", &ajustarPy, py::arg("aceleracion"), py::arg("dt"), py::arg("objetivo"),
        py::arg("rango"), py::arg("amortiguamiento") = cincoPorCiento,
        py::arg("iteraciones") = py::none(), kDocAjustar);
  m.def("ajustar_par", &ajustarParPy, py::arg("h1"), py::arg("h2"), py::arg("dt"),
        py::arg("objetivo"), py::arg("rango"), py::arg("medida") = py::str("rotd100"),
        py::arg("amortiguamiento") = cincoPorCiento, py::arg("iteraciones") = py::none(),
        kDocAjustarPar);
  m.def("procesar", &procesarPy, py::arg("aceleracion"), py::arg("dt"),
        py::arg("esquinas") = py::none(), py::arg("ruido") = py::none(),
        py::arg("magnitud") = py::none(), py::arg("orden") = py::int_(kOrdenPorOmision),
        py::arg("ahusado") = py::float_(kAhusadoPorOmision), py::arg("instrumento") = py::none(),
        py::arg("recortar") = false, kDocProcesar);
  m.def("seleccionar", &seleccionarPy, py::arg("ruta"), py::arg("objetivo"), py::arg("rango"),
        py::arg("n"), py::arg("factor_maximo") = py::float_(4.0),
        py::arg("por_sismo") = py::int_(2), py::arg("filtros") = py::none(),
        py::arg("peso_sigma") = py::none(), kDocSeleccionar);
  m.def("leer_registro", &leerRegistroPy, py::arg("ruta"), py::arg("componente") = py::none(),
        py::arg("quitar_media") = false, kDocLeerRegistro);
}
