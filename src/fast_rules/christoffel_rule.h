// A rule of any family for any parameters, whatever their size or skew, in
// O(Q^2): the nodes as eigenvalues of the Jacobi matrix by Sturm counts,
// the probabilities as the reciprocal Christoffel function of the
// orthonormal polynomials of the probability measure. Nothing overflows:
// the probabilities fall to their subnormals or 0 like the weights of the
// tails do, and the weights are the mass times them in scaled numbers.
#ifndef VELQUAD_FAST_RULES_CHRISTOFFEL_RULE_H
#define VELQUAD_FAST_RULES_CHRISTOFFEL_RULE_H

#include <cstddef>

#include "../family.h"

namespace velquad {
namespace rules {

// Nodes z[0..Q-1], ascending with the family's fixed ends exactly -1, +1,
// and into p (if not null) the probabilities w_k / M, into w (if not null)
// the weights w_k, for a, b > -1 below 2^52 - 1 and Q >= the family's
// fewest nodes (Q = 0 writes nothing). Returns 0; JAC_ERANGE when a weight
// passes the largest double (the probabilities and the other weights
// stand); JAC_EINTR.
template <class F>
int christoffel_rule(std::size_t Q, double a, double b, double* z, double* p, double* w);

// The degree up to which its O(Q^2) cost stays below a tenth of a second
// (80 ms at 1000 nodes).
constexpr std::size_t kChristoffelLimit = 1000;

}  // namespace rules
}  // namespace velquad

#endif
