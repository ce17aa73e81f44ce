#include "python/seleccion.h"

#include <cmath>
#include <vector>

#include "formato/texto.h"
#include "python/arreglos.h"
#include "python/entradas.h"
#include "python/escalas.h"
#include "python/interrumpible.h"
#include "seleccion/biblioteca.h"
#include "seleccion/seleccion.h"

namespace {

int enteroDe(const py::object& o, const char* nombre, int desde, int hasta) {
  const double v = realDe(o, nombre);
  if (v != std::floor(v) || v < desde || v > hasta)
    throw py::value_error(formato("%s: un entero de %d a %d, y es %g", nombre, desde, hasta, v));
  return static_cast<int>(v);
}

std::pair<double, double> intervaloDe(const py::handle& o, const char* nombre) {
  const std::vector<double> v = realesDe(o, nombre);
  if (v.size() != 2 || !(v[0] <= v[1]))
    throw py::value_error(formato("filtros['%s']: (a, b) con a <= b", nombre));
  return {v[0], v[1]};
}

Filtros filtrosDe(const py::object& o) {
  Filtros f;
  if (o.is_none()) return f;
  for (const auto& [clave, valor] : o.cast<py::dict>()) {
    const std::string k = py::str(clave);
    if (k == "magnitud") {
      f.magnitud = intervaloDe(valor, "magnitud");
    } else if (k == "distancia") {
      f.distancia = intervaloDe(valor, "distancia");
    } else if (k == "vs30") {
      f.vs30 = intervaloDe(valor, "vs30");
    } else if (k == "mecanismo") {
      for (double m : realesDe(valor, "mecanismo", true)) {
        if (m != std::floor(m) || m < 0 || m > 4)
          throw py::value_error("filtros['mecanismo']: codigos de 0 a 4");
        f.mecanismos.push_back(static_cast<int>(m));
      }
    } else {
      throw py::value_error("filtros: '" + k +
                            "' no es un filtro (magnitud, distancia, vs30, mecanismo)");
    }
  }
  return f;
}

}  // namespace

py::dict seleccionarPy(const std::string& ruta, const std::string& objetivoForma,
                       const py::object& rango, const py::object& n, const py::object& factorMaximo,
                       const py::object& porSismo, const py::object& filtros,
                       const py::object& pesoSigma) {
  const Objetivo objetivo = objetivoDe(objetivoForma);
  PedidoSeleccion p;
  const std::vector<double> r = realesDe(rango, "rango");
  if (r.size() != 2 || !(r[0] > 0.0 && r[1] > r[0]))
    throw py::value_error("rango debe ser (T1, T2), con 0 < T1 < T2, en s");
  p.desde = r[0];
  p.hasta = r[1];
  p.n = enteroDe(n, "n", 1, kMaximoRegistros);
  p.factorMaximo = realDe(factorMaximo, "factor_maximo");
  if (!(p.factorMaximo >= 1.0 && p.factorMaximo <= kFactorMaximoTope))
    throw py::value_error("factor_maximo: de 1 a 100");
  p.porSismo = enteroDe(porSismo, "por_sismo", 0, kMaximoRegistros);
  p.filtros = filtrosDe(filtros);
  if (!pesoSigma.is_none()) {
    p.pesoSigma = realDe(pesoSigma, "peso_sigma");
    if (!(*p.pesoSigma >= 0.0)) throw py::value_error("peso_sigma: un numero no negativo");
    if (*p.pesoSigma > 0.0 && !objetivo.sigma)
      throw py::value_error("peso_sigma: el objetivo " + objetivo.descripcion +
                            " no tiene dispersion; solo un espectro condicional (cms:...)");
  }
  if ((p.pesoSigma ? *p.pesoSigma : (objetivo.sigma ? 1.0 : 0.0)) > 0.0 && p.n < 2)
    throw py::value_error("con la dispersion en el error se necesitan 2 registros o mas");
  Biblioteca b;
  Seleccion s;
  std::string error;
  bool bien = false;
  sinGilInterrumpible(
      [&] { bien = leerFlatfile(ruta, b, error) && seleccionar(b, objetivo, p, s, error); }, 0.0);
  if (!bien) throw py::value_error(error);
  py::list registro, sismo;
  std::vector<double> orden, magnitud, distancia, vs30, factor, desajuste;
  for (const Elegido& e : s.elegidos) {
    const Candidato& c = b.registros[e.indice];
    orden.push_back(static_cast<double>(orden.size() + 1));
    registro.append(c.registro);
    sismo.append(c.sismo);
    magnitud.push_back(c.magnitud);
    distancia.push_back(c.distancia);
    vs30.push_back(c.vs30);
    factor.push_back(e.factor);
    desajuste.push_back(e.desajuste);
  }
  py::dict d;
  d["orden"] = arregloDe(orden);
  d["registro"] = registro;
  d["sismo"] = sismo;
  d["magnitud"] = arregloDe(magnitud);
  d["distancia"] = arregloDe(distancia);
  d["vs30"] = arregloDe(vs30);
  d["factor"] = arregloDe(factor);
  d["desajuste"] = arregloDe(desajuste);
  d["error"] = s.error;
  d["local"] = s.local;
  return d;
}
