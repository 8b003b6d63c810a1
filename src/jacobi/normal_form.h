// The quantities of the normal form of P_n^(a,b) in the angle t, x = cos t:
// with s = sin(t/2), c = cos(t/2), A = a + 1/2 and B = b + 1/2,
// v = s^A c^B P_n(cos t) solves v'' + w^2 v = 0, where
//   w^2 = rho^2 + (1/4 - a^2) / (4 s^2) + (1/4 - b^2) / (4 c^2),
//   rho = n + (a + b + 1) / 2,
// and the amplitude factor s^A c^B has the logarithmic derivative
//   L = A c / (2 s) - B s / (2 c).
// The zero finders' starts, the asymptotic expansions and the march all
// read them from here.
#ifndef VELQUAD_JACOBI_NORMAL_FORM_H
#define VELQUAD_JACOBI_NORMAL_FORM_H

#include <cstddef>

#include "../strict_fp.h"

namespace velquad {

inline double normal_rho(std::size_t n, double a, double b) {
  return static_cast<double>(n) + ((a + b) + 1.0) * 0.5;
}

inline double frequency_squared(double rho, double a, double b, double s, double c) {
  return rho * rho + (0.25 - a * a) / (4.0 * s * s) + (0.25 - b * b) / (4.0 * c * c);
}

inline double log_amplitude_slope(double A, double B, double s, double c) {
  return A * c / (2.0 * s) - B * s / (2.0 * c);
}

}  // namespace velquad

#endif
