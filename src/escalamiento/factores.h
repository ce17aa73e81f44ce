#pragma once

// The scale factors of a suite of records to a target spectrum: each
// record's, the least-squares fit of logarithms over a period range, and
// the suite's common one that brings the mean to a fraction of the target.
#include <string>
#include <vector>

// One record's spectrum in the measure chosen, at its table's periods.
struct EspectroRegistro {
  std::string carpeta, identificacion;
  double amortiguamiento = -1.0;     // as its results file states it; -1: not stated
  std::vector<double> periodos, sa;  // [s], [g]
};

// What scaling one record found, over the periods of the range.
struct FactorRegistro {
  double factor = 1.0;                      // f: ln f is the mean of ln(target / spectrum)
  double ecm = 0.0;                         // the mean of (ln target - ln(f spectrum))^2
  double razonMin = 0.0, periodoMin = 0.0;  // smallest f spectrum / target, and where
  double razonMax = 0.0, periodoMax = 0.0;  // largest
};

// The suite's common factor c >= 1: the smallest that brings the mean of
// the scaled spectra to at least `criterio` times the target at every
// period of the range; and the period where it binds (where c is needed
// most, or the mean's closest approach when c = 1).
struct FactorSuite {
  double c = 1.0;
  double periodo = 0.0;
  bool obliga = false;       // c > 1: without it the mean falls below the criterion somewhere
  double razonMinima = 0.0;  // the smallest c mean / target of the range, at `periodo`
};

// The periods of `e` within [desde, hasta] and the target at each
// (`objetivo`, as many as the spectrum's periods); false with `error`
// naming the folder when none falls in the range or a value is not
// positive (its logarithm is needed).
bool factorDeRegistro(const EspectroRegistro& e, const std::vector<double>& objetivo, double desde,
                      double hasta, FactorRegistro& r, std::string& error);

// Precondition: every spectrum has the same periods within the range (the
// caller checks), each with its factor.
FactorSuite factorDeSuite(const std::vector<EspectroRegistro>& suite,
                          const std::vector<FactorRegistro>& factores,
                          const std::vector<double>& objetivo, double desde, double hasta,
                          double criterio);
