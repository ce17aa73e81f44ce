#pragma once

#include <atomic>
#include <vector>

#include "calculo/interpolacion.h"
#include "calculo/nucleo_carriles.h"
#include "dominio/registros.h"

// Points of a group whose loads are formed at once: small enough to stay in
// the cache while every period of the group goes over them, large enough
// that carrying the lanes' state from one block to the next costs nothing.
constexpr int kPuntosBloque = 2048;

// The loads of every point of a group, formed once for the threads that
// share out its periods; at most kMaxCargasFormadas points in all, so that
// memory stays bounded by the record however many the sub-steps.
struct CargasFormadas {
  explicit CargasFormadas(int N) : q(static_cast<std::size_t>(N - 1)) {}
  std::vector<double> q;         // q[i - 1]: the load of point i, 1..N-1
  std::atomic<int> formadas{0};  // how many of them are ready, in order
};
constexpr double kMaxCargasFormadas = 1 << 20;

// The loads of the N points of a group, a block at a time: the same times
// and the same interval search as the integration of one period makes.
class CargasEnBloques {
 public:
  // Formed as they are asked for, or handed out from `formadas` when given
  // (formed by this same class, so the same doubles).
  CargasEnBloques(const Acelerograma& registro, int N, double h,
                  const CargasFormadas* formadas = nullptr);

  // The loads of the next block; nullptr once past the last point.
  const CargasBloque* siguiente();

 private:
  const Acelerograma& registro_;
  const CargasFormadas* formadas_;
  std::vector<double> q_;
  double ti_, carga_, h_;
  BuscadorIntervalo buscador_;
  CargasBloque bloque_;
};

// The nonzero periods of `datos` grouped by the number of points N each
// takes over `registro`, a group's periods in grid order, the groups by
// N: those of a group share the step, the times and the loads.
struct GrupoDePeriodos {
  int N;
  std::vector<int> indices;
};
std::vector<GrupoDePeriodos> gruposPorPuntos(const DatosEspectro& datos,
                                             const Acelerograma& registro);

// Forms every load of `formadas`, of a group of N points with step h, in
// order, a block at a time: the threads reading them may start before it
// is done, each block being theirs once `formadas` counts it.
void formarCargas(const Acelerograma& registro, int N, double h, CargasFormadas& formadas);
