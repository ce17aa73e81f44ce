#pragma once

// The conditional mean spectrum: a ground-motion model's median and
// dispersion of ln Sa, conditioned on Sa at one period T* (Baker 2011).

// The correlation of the residuals of ln Sa at two periods, Baker and
// Jayaram (2008, Earthquake Spectra 24(1), Eqs. 9-12 and Table 1's
// branches), for 0.01 <= T <= 10 s; exactly 1 at one period.
double correlacionBakerJayaram(double T1, double T2);

constexpr double kPeriodoMinimoCorrelacion = 0.01, kPeriodoMaximoCorrelacion = 10.0;
