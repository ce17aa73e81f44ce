#pragma once

// The spectrum a match works on, at its periods, by the program's engine:
// for each period its value and the peak that makes it, with the time of
// that peak and its direction, which is where and how a wavelet moves it.
#include <vector>

// A record being matched: one component, or the two of a pair, in cm/s^2
// as the files hold them (each converted to m/s^2 as the reader converts
// it), sampled at dt; a pair's components keep their own lengths.
struct Componentes {
  std::vector<std::vector<double>> cm;
  double dt = 0.0;
  int muestras() const;  // of the longer
};

// What the match is to: a component's Psa, or a pair's RotD100 or RotD50.
enum class Medida { kPsa, kRotD100, kRotD50 };

struct PicoAjuste {
  double valor = 0.0;         // the measure [g]: Psa, RotD100 or RotD50
  double pico = 0.0;          // the peak that the wavelets move: Psa, or RotD100 for a pair [g]
  double tiempo = 0.0;        // of that peak [s]
  double e1 = 1.0, e2 = 0.0;  // its direction: u there is pico along (e1, e2), in g
  // A pair's peak along one angle that stays (RotD50's), not the largest
  // over the angles: its period's other peaks are along that angle too.
  bool aUnAngulo = false;
};

struct PedidoPicos {
  std::vector<double> periodos;  // [s], all > 0
  double amortiguamiento = 0.05;
  double precision = 10.0;  // of the engine
  Medida medida = Medida::kPsa;
  int hilos = 0;  // 0: one per core
};

std::vector<PicoAjuste> picosDe(const Componentes& c, const PedidoPicos& p);

// Where the wavelet of a period goes in component k: centred for a peak at
// tiempo[k], times peso[k] (its sign and its share; 0: none there).
struct Lugar {
  double tiempo[2] = {0.0, 0.0};
  double peso[2] = {1.0, 0.0};
};

// The wavelets' places for the first `cuantos` peaks: at each peak's time,
// along its direction (a pair's wavelet is added to both components in
// the proportion that turns it to where the pair's response peaks, so
// that it scales the motion there, as a component's scales its own).
std::vector<Lugar> lugaresDe(const std::vector<PicoAjuste>& picos, std::size_t cuantos);

// The other peaks of period T's response above `umbral` [g], at least a
// quarter period away from the peak at `tPico` and from each other, the
// largest `cuantos` of them: those that take over when that peak is
// brought down. The response integrated exactly at the samples (a pair's
// as the magnitude of its two components), each peak along the response
// there.
struct BusquedaDeOtros {
  double T, tPico, umbral;
  // Along (e1, e2) only, for a peak at one angle; else the magnitude.
  bool aUnAngulo = false;
  double e1 = 1.0, e2 = 0.0;
};
// For several periods at once, each as asked (four responses are
// integrated side by side: their steps do not wait on one another).
std::vector<std::vector<PicoAjuste>> otrosPicos(const Componentes& c,
                                                const std::vector<BusquedaDeOtros>& b, double xi,
                                                int cuantos);
