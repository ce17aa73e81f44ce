#pragma once

// The amplitudes of the wavelets of one iteration: C b = dR in the least
// squares sense with a little Tikhonov damping, min |C b - dR|^2 +
// lambda sum (Cjj bj)^2, which keeps b bounded where two peaks close in
// period and time make C nearly singular, and leaves a well-posed system
// almost as it is.
#include <vector>

// `C` m x n by rows (m = dR.size() equations, n unknowns); `escala[j]`
// the scale of unknown j's effect, which the damping takes. Returns b (all
// zeros if the system cannot be solved).
std::vector<double> amplitudes(const std::vector<double>& C, const std::vector<double>& dR,
                               const std::vector<double>& escala, double lambda, int hilos);
