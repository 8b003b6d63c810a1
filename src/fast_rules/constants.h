// The constants of a fast rule: the amplitude C_n of P_n^(a,b) in the
// interior, the weight constant, the closed-form end weights and the end
// values of P_n. Each is a quotient of gamma values formed without the
// gamma values themselves where those leave the double range.
#ifndef VELQUAD_FAST_RULES_CONSTANTS_H
#define VELQUAD_FAST_RULES_CONSTANTS_H

#include <cstddef>

namespace velquad {
namespace rules {

// For P_n^(a,b), n >= 1:
//   amplitude  C_n = 2^(2n+a+b+1) B(n+a+1, n+b+1) / pi, the factor of the
//              interior expansion P_n(cos t) ~ C_n cos(psi) / (s^(a+1/2) c^(b+1/2))
//              with s = sin(t/2), c = cos(t/2) (symmetric in a and b);
//   kappa      sqrt(C_w) / C_n, where C_w = 2^(a+b+1) G(n+a+1) G(n+b+1) /
//              (G(n+a+b+1) n!) is the constant of the Gauss weights
//              w_k = C_w / (dP_n/dt)^2 at the zeros.
// finite is false when either leaves the double range.
struct GaussConstants {
  double amplitude;
  double kappa;
  bool finite;
};
GaussConstants gauss_constants(std::size_t n, double a, double b);

// ln |P_n^(a,b)(1)|.
double log_value_at_one(std::size_t n, double a);

// |P_n^(a,b)(1)| = G(n+a+1) / (G(a+1) n!); the value at -1 is the same with b.
double value_at_one(std::size_t n, double a);

// The closed-form weight of the fixed node -1 of a Lobatto (shift 2) or
// Radau (-1) rule of Q nodes, for its weight (1-x)^alpha (1+x)^beta, where
// p has degree n and parameter a' = alpha + shift_alpha:
//   w = 2^(alpha+beta+1) G(beta+1) G(beta+2) G(n+1) G(n+a'+1) / (G(n+beta+2) G(n+a'+beta+2)).
// The weight at +1 is the same with alpha and beta exchanged.
double end_weight(std::size_t n, double alpha, double beta, double p_alpha);

}  // namespace rules
}  // namespace velquad

#endif
