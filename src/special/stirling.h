// The Stirling series of log-gamma,
//   ln Gamma(z) = (z - 1/2) ln z - z + ln sqrt(2 pi) + sum_k kStirling[k] / z^(2k+1),
// kStirling[k] = B_{2k+2} / ((2k+2)(2k+1)): its coefficients once, and the
// two truncations the library evaluates.
#ifndef VELQUAD_SPECIAL_STIRLING_H
#define VELQUAD_SPECIAL_STIRLING_H

#include "../strict_fp.h"

namespace velquad {

constexpr double kStirling[7] = {1.0 / 12.0,   -1.0 / 360.0,      1.0 / 1260.0, -1.0 / 1680.0,
                                 1.0 / 1188.0, -691.0 / 360360.0, 1.0 / 156.0};

// The tail ln Gamma(z) - ((z - 1/2) ln z - z + ln sqrt(2 pi)) for z >= 9,
// where the seven terms are within 1e-17: Horner's rule in 1/z^2.
inline double stirling_tail(double z) {
  const double r = 1.0 / (z * z);
  double p = kStirling[6];
  for (int k = 5; k >= 0; --k) p = p * r + kStirling[k];
  return p / z;
}

// The first two terms, for z beyond 2^20, where the third is below 2^-100.
inline double stirling_tail_short(double z) {
  return kStirling[0] / z - (-kStirling[1]) / (z * z * z);
}

}  // namespace velquad

#endif
