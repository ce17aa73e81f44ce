#pragma once

// The amplitudes of the wavelets of one iteration: C b = dR in the least
// squares sense with Tikhonov damping, min |C b - dR|^2 + lambda sum
// (s_j b_j)^2, s_j the scale of wavelet j's effect (the match gives the
// larger of its effect on its own peak and its effect where it goes), which
// keeps b bounded where two peaks close in period and time make C nearly
// singular and leaves a well-posed system almost as it is. A wavelet whose
// scale is a millionth of its largest effect on any peak or less is held
// at zero.
#include <vector>

// The normal equations of C (m rows by n, by columns) and dR, formed once for
// the tries of one iteration, which differ only in lambda.
class MinimosCuadrados {
 public:
  MinimosCuadrados(const std::vector<double>& C, const std::vector<double>& dR,
                   std::vector<double> escala, int hilos);

  // b for this lambda (all zeros if the system cannot be solved).
  std::vector<double> resolver(double lambda) const;

 private:
  std::size_t n_;
  std::vector<double> CtC_, Ctd_, escala_;
};
