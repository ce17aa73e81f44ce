#include "calculo/espectro_inelastico.h"

#include "calculo/constantes.h"
#include "calculo/inelastico.h"
#include "calculo/paralelo.h"

namespace {

// The rows of the period `T` > 0 from the strength of each ductility.
void filasDelPeriodo(const ElasticoDelRegistro& r, double T, double xi, double psa,
                     const ModeloInelastico& modelo, FilaInelastica* filas) {
  const OsciladorBilineal oscilador(r.ag, r.n, r.dt, T, xi, modelo.endurecimiento);
  std::vector<double> buscadas;
  for (double mu : modelo.ductilidades)
    if (mu > 1.0) buscadas.push_back(mu);
  const std::vector<Resistencia> resistencias = resistenciasParaDuctilidades(oscilador, buscadas);
  const double w2 = oscilador.rigidez();
  std::size_t k = 0;
  for (std::size_t j = 0; j < modelo.ductilidades.size(); ++j) {
    FilaInelastica& f = filas[j];
    f.mu = modelo.ductilidades[j];
    if (f.mu > 1.0) {
      const Resistencia& e = resistencias[k++];
      f.cy = e.fy / kGravedad;
      f.iteraciones = e.iteraciones;
      f.convergio = e.convergio;
      f.alcanzada = e.alcanzada;
    } else {
      // The elastic system, as the elastic run has it.
      f.cy = psa;
    }
    f.uy = f.cy * kGravedad / w2;
    f.um = f.mu * f.uy;
    f.ry = f.cy != 0.0 ? psa / f.cy : 1.0;
  }
}

// The rigid system moves with the ground: its strength is the peak ground
// force, and it never yields.
void filasDelRigido(double pga, const ModeloInelastico& modelo, FilaInelastica* filas) {
  for (std::size_t j = 0; j < modelo.ductilidades.size(); ++j) {
    filas[j].mu = modelo.ductilidades[j];
    filas[j].cy = pga;
    filas[j].ry = 1.0;
  }
}

}  // namespace

std::vector<FilaInelastica> espectroInelastico(const ElasticoDelRegistro& registro,
                                               const ModeloInelastico& modelo, int hilos) {
  const std::vector<double>& periodos = *registro.periodos;
  const std::size_t m = modelo.ductilidades.size();
  std::vector<FilaInelastica> filas(periodos.size() * m);
  enParalelo(static_cast<int>(periodos.size()), hilos, [&](int i) {
    const std::size_t p = static_cast<std::size_t>(i);
    FilaInelastica* propias = filas.data() + p * m;
    const double T = periodos[p];
    if (T == 0.0) {
      filasDelRigido(registro.pga, modelo, propias);
    } else {
      filasDelPeriodo(registro, T, (*registro.amortiguamientos)[p], (*registro.psa)[p], modelo,
                      propias);
    }
    for (std::size_t j = 0; j < m; ++j) {
      propias[j].periodo = T;
      propias[j].psaElastica = (*registro.psa)[p];
    }
  });
  return filas;
}
