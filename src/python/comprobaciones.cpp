#include "python/comprobaciones.h"

#include <pybind11/pybind11.h>

#include <cmath>

#include "avisos.h"
#include "calculo/constantes.h"
#include "calculo/respuesta.h"
#include "dominio/modo.h"
#include "formato/salida_dat.h"
#include "formato/texto.h"

namespace py = pybind11;

namespace {

// w*h of period T at `precision`, with the step the engine takes; NaN
// where the points are too many to take.
double omegaH(double T, double precision, const Acelerograma& registro) {
  const double puntos = puntosIntegracion(T, precision, registro);
  if (!(puntos >= 3.0 && puntos <= kMaxPuntosSinLimites)) return NAN;
  return (kDosPi / T) * pasoIntegracion(registro, static_cast<int>(puntos));
}

// The smallest whole precision from 2 to 50 whose w*h at T is below
// `tope` (or at most, with `igual`); 0 when none is.
double precisionQueLleva(double T, const Acelerograma& registro, double tope, bool igual) {
  for (double p = kMinPrecision; p <= kMaxPrecisionSinLimites; p += 1.0) {
    const double wh = omegaH(T, p, registro);
    if (igual ? wh <= tope : wh < tope) return p;
  }
  return 0.0;
}

}  // namespace

Acelerograma registroDe(const std::vector<double>& cmS2, double dt) {
  if (!(dt > 0.0) || !std::isfinite(dt)) {
    throw py::value_error(formato("dt debe ser un numero positivo y finito, y es %g", dt));
  }
  if (cmS2.size() < 2) {
    throw py::value_error("el registro debe tener al menos 2 muestras, y tiene " +
                          std::to_string(cmS2.size()));
  }
  if (cmS2.size() > static_cast<std::size_t>(kMaxMuestrasSinLimites)) {
    throw py::value_error("el registro tiene mas de " + std::to_string(kMaxMuestrasSinLimites) +
                          " muestras, el limite");
  }
  for (std::size_t i = 0; i < cmS2.size(); ++i) {
    if (!std::isfinite(cmS2[i])) {
      throw py::value_error("la muestra " + std::to_string(i) +
                            " de aceleracion no es un numero finito");
    }
  }
  return acelerogramaEnCm(cmS2, dt, cmS2.size());
}

void verificarIntegracion(const DatosEspectro& datos, const Acelerograma& registro) {
  double impreciso = 0.0;
  for (double T : datos.periodos) {
    if (T == 0.0) continue;
    const double puntos = puntosIntegracion(T, datos.precision, registro);
    if (!(puntos <= kMaxPuntosSinLimites)) {
      throw py::value_error(formato(
          "el periodo %g s necesita %.3g puntos de integracion con precision %g, mas de los %.3g "
          "que se integran: es demasiado corto para este registro",
          T, puntos, datos.precision, kMaxPuntosSinLimites));
    }
    const double wh = omegaH(T, datos.precision, registro);
    if (wh >= 2.0) {
      throw py::value_error(formato(
          "con precision %g la integracion por diferencias centrales es inestable en T=%g s "
          "(w*h = %.3f >= 2) y daria cualquier cosa; use precision %g o mas",
          datos.precision, T, wh, precisionQueLleva(T, registro, 2.0, false)));
    }
    if (wh > 1.0 && impreciso == 0.0) impreciso = T;
  }
  if (impreciso == 0.0) return;
  avisar(
      formato("con precision %g, en T=%g s la integracion toma menos de 2*pi puntos por ciclo del "
              "oscilador (w*h = %.3f > 1): los picos muestreados pueden errar un 10 %% o mas. Use "
              "precision %g o mas (w*h <= 1 ahi), o la de omision, 10.",
              datos.precision, impreciso, omegaH(impreciso, datos.precision, registro),
              precisionQueLleva(impreciso, registro, 1.0, true)));
}

void avisarDelRegistro(const Acelerograma& registro, const std::string& quien) {
  const double mayor = mayorMuestra(registro);
  // A record of zeros is in no unit and at rest: each function says what
  // it makes of one.
  if (mayor == 0.0) return;
  for (const std::string& razon :
       {razonDeLaMagnitud(mayor, false), razonDelInicio(registro.muestras[0], mayor)}) {
    if (!razon.empty()) avisar(quien + ": " + razon);
  }
}

void avisar(const std::string& texto) {
  // Level 2: the line that called the package's function, not the
  // package's own line that called the compiled one.
  if (PyErr_WarnEx(PyExc_RuntimeWarning, texto.c_str(), 2) != 0) throw py::error_already_set();
}
