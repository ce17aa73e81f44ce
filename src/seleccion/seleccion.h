#pragma once

// Record selection to a target spectrum (Jayaram, Lin and Baker 2011's
// greedy optimisation, without its random simulations): each candidate
// scaled by its least-squares factor, a first set of the N that fit best
// alone, then single swaps while one lowers the set's error.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "objetivo/objetivo.h"
#include "seleccion/biblioteca.h"

constexpr double kFactorMaximoPorOmision = 4.0;
constexpr int kPorSismoPorOmision = 2;
constexpr int kPasadasMaximas = 50;
// What the program and the module bound N and K to (a suite is of tens of
// records; a thousand is beyond any analysis, and bounds the search), and F.
constexpr int kMaximoRegistros = 1000;
constexpr double kFactorMaximoTope = 100.0;

struct Filtros {
  std::optional<std::pair<double, double>> magnitud, distancia, vs30;  // bounds included
  std::vector<int> mecanismos;                                         // empty: any
  bool alguno() const { return magnitud || distancia || vs30 || !mecanismos.empty(); }
};

struct PedidoSeleccion {
  double desde = 0.0, hasta = 0.0;  // the range [s]
  int n = 0;
  double factorMaximo = kFactorMaximoPorOmision;
  int porSismo = kPorSismoPorOmision;  // 0: no limit
  Filtros filtros;
  std::optional<double> pesoSigma;  // none: 1 with a target's sigma, else 0
};

struct Elegido {
  std::size_t indice;  // in the library
  double factor, desajuste;
  std::vector<double> escalado;  // s Sa [g] at the selection's periods
};

struct Seleccion {
  std::vector<double> periodos;           // the library's within the range
  std::vector<double> objetivo, sigma;    // ln of the target's Sa, and its sigma (0 without)
  std::vector<Elegido> elegidos;          // ascending by their own misfit
  std::vector<double> media, dispersion;  // of ln(s Sa) over the set, at each period
  double error = 0.0, peso = 0.0;
  int pasadas = 0;
  bool local = false;  // no single swap lowers the error
  // How many records passed each step, for a message that says which bound.
  std::size_t registros = 0, porMagnitud = 0, porDistancia = 0, porVs30 = 0, porMecanismo = 0,
              conEspectro = 0, porFactor = 0;
};

// The selection of p.n records of `b` to `objetivo`. False with the reason
// in Spanish: no period of the library in the range, a target undefined at
// one of them, fewer candidates than asked (how many passed each filter),
// a limit per earthquake that leaves too few.
bool seleccionar(const Biblioteca& b, const Objetivo& objetivo, const PedidoSeleccion& p,
                 Seleccion& s, std::string& error);
