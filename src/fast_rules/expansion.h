// The interior asymptotic expansion of P_n^(a,b) (expansion.cpp) for one
// zero at a time: the expansion row's Newton iteration and the last step
// that gives a node near x = 0 to within about half an ulp of itself
// (refine.h).
#ifndef VELQUAD_FAST_RULES_EXPANSION_H
#define VELQUAD_FAST_RULES_EXPANSION_H

#include <cmath>

#include "../jacobi/normal_form.h"
#include "../numbers/constants.h"
#include "../numbers/twofold.h"
#include "expansion_terms.h"
#include "half.h"
#include "lanes.h"

#include "../strict_fp.h"

namespace velquad {
namespace rules {

// f = s^A c^B P_n(cos t) / C_n and f' by the series of expansion.cpp.
struct Expansion : ExpansionTerms {
  double n, shift, rho, A;  // rho = n + shift

  explicit Expansion(const Half& h) : ExpansionTerms(h) {
    const double dn = static_cast<double>(h.n);
    n = dn;
    shift = normal_shift(h.a, h.b);
    rho = normal_rho(h.n, h.a, h.b);
    A = h.a + 0.5;
  }

  // f and f' at t + t_lo; s and c of t/2 on the way.
  void evaluate(double t, double t_lo, double* f, double* fp, double* s_out = nullptr,
                double* c_out = nullptr) const {
    const double s = std::sin(0.5 * t);
    const double c = std::cos(0.5 * t);
    if (s_out) {
      *s_out = s;
      *c_out = c;
    }
    const double inv_s = 1.0 / s, inv_c = 1.0 / c;
    const double ds = 0.5 * c * inv_s;  // d/dt of ln s
    const double dc = 0.5 * s * inv_c;  // -d/dt of ln c
    // phase = rho t - A pi/2 = hi + lo, rho t exact in two parts, rho and A
    // with their low parts, as in interior_lanes.cpp.
    const Twofold rt = two_prod(rho, t);
    const Twofold quarter = two_prod(A, kHalfPi);
    const Twofold lead = two_sum(rt.hi, -quarter.hi);
    const double rest =
        ((rt.lo - quarter.lo) + (rho * t_lo + rho_lo * t)) - (A * kHalfPiLow + A_lo * kHalfPi);
    const Twofold phase = fast_two_sum(lead.hi, lead.lo + rest);
    const double c0 = std::cos(phase.hi), s0 = std::sin(phase.hi);
    double cp = c0 - s0 * phase.lo, sp = s0 + c0 * phase.lo;
    double sum = 0.0, dsum = 0.0;
    double inv_cm = 1.0;  // c^-m
    for (int m = 0; m < kTerms; ++m) {
      // sum over l of c_{m,l} cos(phi_m - l pi/2) / (s^l c^(m-l)), and its
      // derivative, with s^-l c^-(m-l) = (c/s)^l c^-m.
      double term = 0.0, dterm = 0.0, size = 0.0;
      double ratio = 1.0;  // (c/s)^l
      for (int l = 0; l <= m; ++l) {
        const double coef = ca[l] * cb[m - l] * ratio;
        double cosv, sinv;
        lanes::quarter_turns<double>(l, cp, sp, cosv, sinv);
        const double log_slope = (m - l) * dc - l * ds;  // d/dt ln(s^-l c^-(m-l))
        term += coef * cosv;
        dterm += coef * (cosv * log_slope - sinv * speed[m]);
        size += std::fabs(coef);
        ratio *= c * inv_s;
      }
      const double k = scale[m] * inv_cm;
      sum += k * term;
      dsum += k * dterm;
      // Past the smallest term the series would only grow again; stop once
      // a term is below the last bit.
      if (m > 0 && k * size < 1e-17) break;
      inv_cm *= inv_c;
      // phi_{m+1} = phi_m + t/2.
      const double cn = cp * c - sp * s;
      sp = sp * c + cp * s;
      cp = cn;
    }
    *f = sum;
    *fp = dsum;
  }
};

// The node cos t of the zero near the angle t of e's half (within some ulps
// of the angle), to about half an ulp of itself: one Newton step on the
// expansion with the angle kept in two parts, and its cosine from both.
double expansion_node(const Expansion& e, double t);

}  // namespace rules
}  // namespace velquad

#endif
