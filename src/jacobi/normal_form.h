// The quantities of the normal form of P_n^(a,b) in the angle t, x = cos t:
// with s = sin(t/2), c = cos(t/2), A = a + 1/2 and B = b + 1/2,
// v = s^A c^B P_n(cos t) solves v'' + w^2 v = 0, where
//   w^2 = rho^2 + (1/4 - a^2) / (4 s^2) + (1/4 - b^2) / (4 c^2),
//   rho = n + (a + b + 1) / 2,
// and the amplitude factor s^A c^B has the logarithmic derivative
//   L = A c / (2 s) - B s / (2 c).
// The zero finders' starts, the asymptotic expansions, the march and the
// per-node kernels (for V = double and lane by lane for the vectors of
// src/simd/vector.h, the same operations in the same order) all read them
// from here.
#ifndef VELQUAD_JACOBI_NORMAL_FORM_H
#define VELQUAD_JACOBI_NORMAL_FORM_H

#include <cstddef>

#include "../simd/vector.h"

#include "../strict_fp.h"

namespace velquad {

// (a + b + 1) / 2, the part of rho beside n.
inline double normal_shift(double a, double b) { return ((a + b) + 1.0) * 0.5; }

inline double normal_rho(std::size_t n, double a, double b) {
  return static_cast<double>(n) + normal_shift(a, b);
}

// w^2 from quarter_a = 1/4 - a^2 and quarter_b = 1/4 - b^2, and L; the
// vector forms by reference, so that no vector passes by value.
template <class V>
VELQUAD_INLINE void frequency_squared(double rho, double quarter_a, double quarter_b, const V& s,
                                      const V& c, V& w2) {
  w2 = rho * rho + quarter_a / (4.0 * s * s) + quarter_b / (4.0 * c * c);
}

template <class V>
VELQUAD_INLINE void log_amplitude_slope(double A, double B, const V& s, const V& c, V& L) {
  L = A * c / (2.0 * s) - B * s / (2.0 * c);
}

inline double frequency_squared(double rho, double a, double b, double s, double c) {
  double w2;
  frequency_squared<double>(rho, 0.25 - a * a, 0.25 - b * b, s, c, w2);
  return w2;
}

inline double log_amplitude_slope(double A, double B, double s, double c) {
  double L;
  log_amplitude_slope<double>(A, B, s, c, L);
  return L;
}

}  // namespace velquad

#endif
