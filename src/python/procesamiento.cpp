#include "python/procesamiento.h"

#include <pybind11/numpy.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "dominio/registros.h"
#include "formato/texto.h"
#include "procesamiento/esquinas.h"
#include "procesamiento/procesamiento.h"
#include "procesamiento/snr.h"
#include "python/arreglos.h"
#include "python/comprobaciones.h"
#include "python/entradas.h"
#include "python/interrumpible.h"

namespace {

std::vector<double> dosDe(const py::handle& objeto, const char* nombre) {
  const std::vector<double> v = realesDe(objeto, nombre);
  if (v.size() != 2) throw py::value_error(formato("%s: dos numeros, y son %zu", nombre, v.size()));
  return v;
}

void leerEsquinas(const py::object& esquinas, PedidoEsquinas& p) {
  if (esquinas.is_none()) return;
  if (py::isinstance<py::str>(esquinas)) {
    const std::string forma = esquinas.cast<std::string>();
    if (forma == "snr") {
      p.porSnr = true;
    } else if (forma == "magnitud") {
      p.porMagnitud = true;
    } else {
      throw py::value_error("esquinas: (f1, f2) en Hz, 'snr', 'magnitud' o None, y es '" + forma +
                            "'");
    }
    return;
  }
  const std::vector<double> f = dosDe(esquinas, "esquinas");
  if (!(f[0] > 0.0 && f[0] < f[1]) || !std::isfinite(f[1]))
    throw py::value_error(
        formato("esquinas: (f1, f2) en Hz con 0 < f1 < f2, y son (%g, %g)", f[0], f[1]));
  p.dadas = Esquinas{f[0], f[1]};
}

PedidoProcesamiento pedidoDe(const py::object& orden, const py::object& ahusado,
                             const py::object& instrumento, bool recortar) {
  PedidoProcesamiento p;
  const double n = realDe(orden, "orden");
  if (n != std::floor(n) || n < 1 || n > kOrdenMaximo)
    throw py::value_error(formato("orden: un entero de 1 a %d, y es %g", kOrdenMaximo, n));
  p.orden = static_cast<int>(n);
  p.ahusado = realDe(ahusado, "ahusado");
  if (!(p.ahusado >= 0.0 && p.ahusado <= kAhusadoMaximo))
    throw py::value_error(
        formato("ahusado: una fraccion de 0 a %g, y es %g", kAhusadoMaximo, p.ahusado));
  if (!instrumento.is_none()) {
    const std::vector<double> i = dosDe(instrumento, "instrumento");
    if (!(i[0] > 0.0 && i[0] <= kPeriodoInstrumentoMaximo && i[1] >= 0.0 && i[1] < 1.0))
      throw py::value_error(formato(
          "instrumento: (periodo en s, mayor que 0 y hasta %g; amortiguamiento de 0 a menos de "
          "1), y es (%g, %g)",
          kPeriodoInstrumentoMaximo, i[0], i[1]));
    p.instrumento = Instrumento{i[0], i[1]};
  }
  p.recortar = recortar;
  return p;
}

std::optional<double> opcional(const py::object& objeto, const char* nombre, double desde,
                               double hasta, bool desdeIncluido) {
  if (objeto.is_none()) return std::nullopt;
  const double v = realDe(objeto, nombre);
  if (!(desdeIncluido ? v >= desde : v > desde) || !(v <= hasta))
    throw py::value_error(formato("%s: de %g a %g, y es %g", nombre, desde, hasta, v));
  return v;
}

}  // namespace

py::dict procesarPy(const py::object& aceleracion, const py::object& dt, const py::object& esquinas,
                    const py::object& ruido, const py::object& magnitud, const py::object& orden,
                    const py::object& ahusado, const py::object& instrumento, bool recortar) {
  const Acelerograma r = registroDe(realesDe(aceleracion, "aceleracion"), realDe(dt, "dt"));
  avisarDelRegistro(r, "aceleracion");
  PedidoEsquinas pe;
  pe.nombreDadas = "esquinas=(f1, f2)";
  pe.nombreRuido = "ruido=S";
  pe.nombreMagnitud = "magnitud=M";
  leerEsquinas(esquinas, pe);
  PedidoProcesamiento p = pedidoDe(orden, ahusado, instrumento, recortar);
  p.ruido = opcional(ruido, "ruido", 0.0, kRuidoMaximo, false);
  const std::optional<double> m =
      opcional(magnitud, "magnitud", kMagnitudMinima, kMagnitudMaxima, true);
  // The samples as the program takes them from its file: through m/s^2.
  std::vector<double> cm(static_cast<std::size_t>(r.numPuntos));
  for (std::size_t i = 0; i < cm.size(); ++i) cm[i] = r.muestras[i] * kCmPorM;
  const double duracion = static_cast<double>(cm.size() - 1) * r.DeltatAg;
  if (p.ruido && *p.ruido >= duracion - 2.0 * r.DeltatAg)
    throw py::value_error(
        formato("ruido: el registro dura %g s y no tiene senal despues de los %g "
                "s de ruido",
                duracion, *p.ruido));
  std::optional<EspectrosSnr> snr;
  Procesado pr;
  std::string tipo, error;
  bool bien = false;
  // A few transforms of the padded record and two smoothings.
  sinGilInterrumpible(
      [&] {
        if (p.ruido) snr = espectrosSnr(cm, r.DeltatAg, *p.ruido);
        const ComponenteDeEsquinas c{"aceleracion", r.DeltatAg, cm.size(),
                                     p.ruido,       m,          snr ? &*snr : nullptr};
        bien = elegirEsquinas(pe, {c}, p.esquinas, tipo, error);
        if (bien) pr = procesar(cm, r.DeltatAg, p);
      },
      0.0);
  if (!bien) throw py::value_error(error);
  std::vector<std::string> banderas = pr.banderas;
  py::dict d;
  d["a"] = arregloDe(pr.a);
  d["f_paso_alto"] = p.esquinas.pasoAlto;
  d["f_paso_bajo"] = p.esquinas.pasoBajo;
  d["relleno"] = p.recortar ? 0.0 : pr.relleno * r.DeltatAg;
  d["esquinas"] = tipo;
  if (snr) {
    if (snrBajo(tipo, snrMinimoEntre(*snr, p.esquinas)))
      banderas.insert(banderas.begin(), "snr_bajo");
    d["frecuencia"] = arregloDe(snr->frecuencia);
    d["ruido"] = arregloDe(snr->ruido);
    d["senal"] = arregloDe(snr->senal);
    d["snr"] = arregloDe(snr->snr);
  }
  py::list b;
  for (const std::string& x : banderas) b.append(x);
  d["banderas"] = b;
  return d;
}
