// The coefficients of the interior expansion of P_n^(a,b) in 1/rho, which
// the expansion's Newton iteration (expansion.cpp) and the per-node kernel
// (interior_lanes.cpp) read alike: with A = a + 1/2, B = b + 1/2,
//   ca[l] = (A)_l (1-A)_l / l!, cb[l] likewise with B,
//   scale[m] = 1 / (2^m (2n+a+b+2)_m), speed[m] = d phi_m / dt = rho + m/2.
#ifndef VELQUAD_FAST_RULES_EXPANSION_TERMS_H
#define VELQUAD_FAST_RULES_EXPANSION_TERMS_H

#include "../jacobi/normal_form.h"
#include "../numbers/twofold.h"
#include "half.h"

#include "../strict_fp.h"

namespace velquad {
namespace rules {

struct ExpansionTerms {
  static constexpr int kTerms = 40;
  double ca[kTerms], cb[kTerms], scale[kTerms], speed[kTerms];
  // What the doubles normal_shift(a, b) and a + 1/2 leave out of
  // (a + b + 1) / 2 and a + 1/2: the phase rho t - A pi/2 needs them, as its
  // error moves the zeros near the middle by some ulps of themselves.
  // rho_lo: the part of rho = n + (a + b + 1) / 2 below normal_rho's double.
  double shift_lo, A_lo, rho_lo;

  explicit ExpansionTerms(const Half& h) {
    const Twofold ab = two_sum(h.a, h.b);
    const Twofold ab1 = two_sum(ab.hi, 1.0);
    shift_lo = (0.5 * ab1.hi - normal_shift(h.a, h.b)) + 0.5 * (ab1.lo + ab.lo);
    A_lo = two_sum(h.a, 0.5).lo;
    rho_lo = two_sum(static_cast<double>(h.n), normal_shift(h.a, h.b)).lo + shift_lo;
    const double dn = static_cast<double>(h.n);
    const double A = h.a + 0.5, B = h.b + 0.5;
    const double rho = normal_rho(h.n, h.a, h.b);
    const double n2 = ((2.0 * dn + h.a) + h.b) + 2.0;
    ca[0] = cb[0] = scale[0] = 1.0;
    speed[0] = rho;
    for (int l = 1; l < kTerms; ++l) {
      const double dl = l;
      ca[l] = ca[l - 1] * ((A + (dl - 1.0)) * ((1.0 - A) + (dl - 1.0))) / dl;
      cb[l] = cb[l - 1] * ((B + (dl - 1.0)) * ((1.0 - B) + (dl - 1.0))) / dl;
      scale[l] = scale[l - 1] / (2.0 * (n2 + (dl - 1.0)));
      speed[l] = rho + 0.5 * dl;
    }
  }
};

}  // namespace rules
}  // namespace velquad

#endif
