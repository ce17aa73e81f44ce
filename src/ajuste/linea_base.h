#pragma once

// The baseline correction of a matched record: a polynomial in s = t / T
// (T the record's duration) without a constant term, as the sum of
// c_p s L_p-1(2 s - 1) (L the Legendre polynomials, whose sums of squares
// are far better conditioned than those of the powers of s), taken from
// the acceleration, the one that brings the velocity and the
// displacement at the last sample back to zero and, of those, leaves the
// least displacement over the whole record (the sum of its squares at the
// samples), as the NGA-West2 processing fits a polynomial to the
// displacement. Everything is integrated exactly as the function linear
// between the samples (sample k at k dt). It has no constant term: it is
// zero at t = 0, so that the record starts where its seed did, and the
// least squares take out the slow drift long wavelets leave, which a
// correction held only to the end would leave in the middle.
#include <array>
#include <vector>

// Of degree 6 in the acceleration (8 in the displacement): with 4, El
// Centro matched to 4 s kept 1.5 m of slow drift, with 6 0.6 m; 8 takes
// its seed's own spectrum at 4 s down by 1 %.
constexpr int kGradoLineaBase = 6;
using CoeficientesLineaBase = std::array<double, kGradoLineaBase>;

// The correction of the records of one length: `muestras` samples at dt.
class LineaBase {
 public:
  LineaBase(int muestras, double dt);

  // `a` (`muestras` samples) corrected in place; the coefficients taken.
  CoeficientesLineaBase corregir(std::vector<double>& a) const;
  // The correction of a record that is zero but for `valores` from sample
  // `desde` on: the correction, linear in the record, that a part of it
  // brings.
  CoeficientesLineaBase de(const std::vector<double>& valores, int desde) const;
  double duracion() const { return T_; }
  // u at time t of the oscillator of circular frequency w and damping xi,
  // from rest at t = 0, under term p (0-based) of the correction: in
  // closed form (for the term sampled and linear between the samples it
  // differs by a part in (dt / T)^2, nothing to the steps of a match).
  double respuesta(double w, double xi, int p, double t) const;

 private:
  // The coefficients for a record whose displacement has inner products
  // `r` with the basis' displacements and ends at velocity v and
  // displacement d.
  CoeficientesLineaBase resolver(CoeficientesLineaBase r, double v, double d) const;

  int n_;
  double dt_, T_;
  // Of each basis function s^p, as sampled: its displacement's sums from
  // each sample to the last, of D(j) and of j D(j); its velocity and
  // displacement at the end.
  std::array<std::vector<double>, kGradoLineaBase> sumas_, sumasPorIndice_;
  std::array<double, kGradoLineaBase> vFinal_{}, dFinal_{};
  // Each term's coefficients of s^0 .. s^kGradoLineaBase.
  std::array<std::array<double, kGradoLineaBase + 1>, kGradoLineaBase> potencias_{};
  // The means of the products of the basis' displacements; the corrections
  // that end at rest by themselves, and their products.
  std::array<std::array<double, kGradoLineaBase>, kGradoLineaBase> gram_{};
  static constexpr int kLibres = kGradoLineaBase - 2;
  std::array<CoeficientesLineaBase, kLibres> nulo_{};
  std::array<std::array<double, kLibres>, kLibres> gramNulo_{};
  // sum a_p G_pq b_q: the mean product of two corrections' displacements.
  double producto(const CoeficientesLineaBase& a, const CoeficientesLineaBase& b) const;
};

// `a` (n samples at dt) corrected in place.
CoeficientesLineaBase corregirLineaBase(std::vector<double>& a, double dt);
