// Starting angles for Newton's method: the interior estimate of Gatteschi
// and Pittaluga for the zeros of P_n^(a,b), counted from +1,
//   K_k = (2k + a - 1/2) pi / (2n + a + b + 1),
//   t_k ~ K_k + ((1/4 - a^2) cot(K_k/2) - (1/4 - b^2) tan(K_k/2)) / (2n + a + b + 1)^2,
// whose error falls like n^-4 in the middle and is a few per cent of the
// spacing at the ends for moderate a, b. Counted from -1 with a and b
// exchanged it gives pi - t_k, so both halves split the zeros alike.
#ifndef VELQUAD_FAST_RULES_STARTS_H
#define VELQUAD_FAST_RULES_STARTS_H

#include <cmath>
#include <cstddef>

#include "../numbers/constants.h"

#include "../strict_fp.h"

namespace velquad {
namespace rules {

// k counts from 1.
inline double interior_start(std::size_t k, std::size_t n, double a, double b) {
  const double r = ((2.0 * static_cast<double>(n) + a) + b) + 1.0;
  const double K = ((2.0 * static_cast<double>(k) + a) - 0.5) * kPi / r;
  const double tn = std::tan(0.5 * K);
  const double corr = (0.25 - a * a) / tn - (0.25 - b * b) * tn;
  return K + corr / (r * r);
}

}  // namespace rules
}  // namespace velquad

#endif
