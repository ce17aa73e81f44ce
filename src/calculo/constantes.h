#pragma once

// 2 pi as the method has always written it when forming a circular
// frequency; the longer value would change the last printed digits.
constexpr double kDosPi = 6.2831852;
// Standard gravity [m/s^2], to report accelerations in g.
constexpr double kGravedad = 9.80665;
