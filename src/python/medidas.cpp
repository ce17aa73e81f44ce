#include "python/medidas.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calculo/constantes.h"
#include "formato/texto.h"
#include "medidas/energia.h"
#include "medidas/fourier.h"
#include "medidas/historias.h"
#include "medidas/konno_ohmachi.h"
#include "medidas/medidas.h"
#include "python/comprobaciones.h"
#include "python/entradas.h"
#include "python/interrumpible.h"

namespace {

py::array_t<double> arreglo(const std::vector<double>& v, double divisor = 1.0) {
  py::array_t<double> a(static_cast<py::ssize_t>(v.size()));
  double* p = a.mutable_data();
  for (std::size_t i = 0; i < v.size(); ++i) p[i] = divisor == 1.0 ? v[i] : v[i] / divisor;
  return a;
}

// A record in g or far from rest is said here as calcular says it.
Acelerograma registroDelArreglo(const py::object& aceleracion, const py::object& dt) {
  Acelerograma r = registroDe(realesDe(aceleracion, "aceleracion"), realDe(dt, "dt"));
  avisarDelRegistro(r, "aceleracion");
  return r;
}

double positivoDe(const py::object& objeto, const char* nombre) {
  const double v = realDe(objeto, nombre);
  if (!(v > 0.0) || !std::isfinite(v)) {
    throw py::value_error(formato("%s debe ser un numero positivo, y es %g", nombre, v));
  }
  return v;
}

}  // namespace

py::dict medidas(const py::object& aceleracion, const py::object& dt, const py::object& umbral,
                 bool espectrales, const py::object& trabajosObjeto) {
  const Acelerograma r = registroDelArreglo(aceleracion, dt);
  const double u = positivoDe(umbral, "umbral");
  const int trabajos = trabajosDe(trabajosObjeto);
  MedidasRegistro m;
  std::string error;
  bool bien = false;
  // The spectrum intensities integrate 396 periods at precision 10.
  const double puntos = espectrales ? 396.0 * 10.0 * static_cast<double>(r.numPuntos) : 0.0;
  sinGilInterrumpible([&] { bien = medirRegistro(r, u, trabajos, m, error, espectrales); }, puntos);
  if (!bien) throw py::value_error("aceleracion: " + error);
  py::dict d;
  const std::pair<const char*, double> campos[] = {
      {"pga", m.pga},     {"t_pga", m.tPga},   {"pgv", m.pgv},
      {"t_pgv", m.tPgv},  {"pgd", m.pgd},      {"t_pgd", m.tPgd},
      {"arias", m.arias}, {"t5", m.t5},        {"t75", m.t75},
      {"t95", m.t95},     {"d5_75", m.d5_75},  {"d5_95", m.d5_95},
      {"duracion_acotada", m.duracionAcotada}, {"cav", m.cav},
      {"cav_std", m.cavEstandar},              {"si_housner", m.siHousner},
      {"asi", m.asi},     {"a_rms", m.aRms},   {"tm", m.tm},
      {"tp", m.tp}};
  for (const auto& [nombre, valor] : campos) d[nombre] = valor;
  return d;
}

py::dict fourier(const py::object& aceleracion, const py::object& dt, const py::object& suavizado) {
  const Acelerograma r = registroDelArreglo(aceleracion, dt);
  const double b = realDe(suavizado, "suavizado");
  if (!(b > 0.0 && b <= kAnchoDeBandaMaximo)) {
    throw py::value_error(
        formato("suavizado debe ser mayor que 0 y hasta %g, y es %g", kAnchoDeBandaMaximo, b));
  }
  if (std::all_of(r.muestras.begin(), r.muestras.end(), [](double x) { return x == 0.0; })) {
    throw py::value_error("aceleracion: todas sus muestras son cero, y no tiene contenido de "
                          "frecuencias");
  }
  EspectroFourier e;
  std::vector<double> s;
  sinGilInterrumpible(
      [&] {
        e = espectroDeFourier(r.muestras.data(), r.numPuntos, r.DeltatAg);
        s = suavizadoKonnoOhmachi(e.amplitud, b);
      },
      0.0);
  py::dict d;
  d["frecuencia"] = arreglo(e.frecuencia);
  d["amplitud"] = arreglo(e.amplitud);
  d["amplitud_suavizada"] = arreglo(s);
  return d;
}

py::dict historias(const py::object& aceleracion, const py::object& dt) {
  const Acelerograma r = registroDelArreglo(aceleracion, dt);
  const double* a = r.muestras.data();
  std::vector<double> husid = integralDelCuadrado(a, r.numPuntos, r.DeltatAg);
  const std::string desborde = desbordeDeLosCuadrados(husid, r);
  if (!desborde.empty()) throw py::value_error("aceleracion: " + desborde);
  if (!(husid.back() > 0.0)) {
    throw py::value_error("aceleracion: todas sus muestras son cero, y no tiene curva de Husid");
  }
  const double total = husid.back();
  for (double& x : husid) x /= total;
  const Historias h = historiasDe(a, r.numPuntos, r.DeltatAg);
  py::dict d;
  d["t"] = arreglo(h.t);
  d["a"] = arreglo(h.a, kGravedad);
  d["v"] = arreglo(h.v);
  d["d"] = arreglo(h.d);
  d["husid"] = arreglo(husid);
  return d;
}
