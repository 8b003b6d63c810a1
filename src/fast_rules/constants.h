// The constants of a fast rule: the amplitude C_n of P_n^(a,b) in the
// interior, the weight constant, the closed-form end weights and the end
// values of P_n. Each is a quotient of gamma values formed without the
// gamma values themselves where those leave the double range.
#ifndef VELQUAD_FAST_RULES_CONSTANTS_H
#define VELQUAD_FAST_RULES_CONSTANTS_H

#include <cstddef>
#include <cstdint>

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
//
// Where kappa passes the range (large a and b beyond 1000 nodes) or the
// slopes' reciprocals g = C_n / |dP/dt| fall below it at weights that are
// normal doubles, both are carried with a power of two: the amplitude
// C_n = amplitude 2^amplitude_exponent (0 where C_n is a normal double),
// and every g of the rule is C_n 2^exponent / |dP/dt|, exponent chosen so
// that kappa (then sqrt(C_w) / (C_n 2^exponent)) lies in [1/2, 1), which
// makes each g of the size of its weight's square root.
struct GaussConstants {
  double amplitude;
  double kappa;
  bool finite;
  std::int64_t amplitude_exponent = 0;
  std::int64_t exponent = 0;
};
GaussConstants gauss_constants(std::size_t n, double a, double b);

// The constants with their powers of two (above), for the weights times
// 2^-weight_exponent: kappa^2 is then C_w 2^-weight_exponent over
// (C_n 2^exponent)^2, so that a rule whose mass passes the range gives its
// weights over the mass's power of two.
GaussConstants scaled_gauss_constants(std::size_t n, double a, double b,
                                      std::int64_t weight_exponent);

// ln |P_n^(a,b)(1)|.
double log_value_at_one(std::size_t n, double a);

// |P_n^(a,b)(1)| = G(n+a+1) / (G(a+1) n!); the value at -1 is the same with b.
double value_at_one(std::size_t n, double a);

// The closed-form weight of the fixed node -1 of a Lobatto (shift 2) or
// Radau (-1) rule of Q nodes, for its weight (1-x)^alpha (1+x)^beta, where
// p has degree n and parameter a' = alpha + shift_alpha:
//   w = 2^(alpha+beta+1) G(beta+1) G(beta+2) G(n+1) G(n+a'+1) / (G(n+beta+2) G(n+a'+beta+2)).
// The weight at +1 is the same with alpha and beta exchanged. With
// weight_exponent, w 2^-weight_exponent, rounded once.
double end_weight(std::size_t n, double alpha, double beta, double p_alpha,
                  std::int64_t weight_exponent = 0);

}  // namespace rules
}  // namespace velquad

#endif
