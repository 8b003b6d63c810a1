// Differences of doubles and products of many of them, which leave the
// double range long before the quantities built from them do (the
// differences of Q equispaced nodes on [-1, 1] multiply to about 2^-Q), as
// scaled numbers (numbers/scaled.h).
#ifndef VELQUAD_BARYCENTRIC_DIFFERENCES_H
#define VELQUAD_BARYCENTRIC_DIFFERENCES_H

#include <cstddef>

#include "../numbers/scaled.h"
#include "../simd/isa.h"

namespace velquad {
namespace barycentric {

// Beyond this magnitude the difference of two doubles may overflow.
constexpr double kWide = 0x1p+1022;

// a - b, rounded once as the double difference is (from the halves of a and
// b where that difference would overflow).
Scaled difference(double a, double b);

// The product of a - z[j] over j < Q, j != skip, multiplied in increasing
// j, as accurately as one rounding. Zero when a equals a node, NaN or
// infinite when a or a node is not finite.
Scaled product_of_differences(double a, std::size_t Q, const double* z, std::size_t skip);

// Whether the Q nodes are finite and no two are equal (0 and -0 are one
// node), from a sorted copy in scratch (Q doubles).
bool distinct_finite(const double* z, std::size_t Q, double* scratch);

// What the products at the nodes may meet: plain, every node finite and
// below kWide in magnitude; factors_within, moreover every difference of two
// nodes between 2^-400 and 2^400 in magnitude (no two nodes closer, none
// beyond 2^399).
struct NodeSurvey {
  bool plain, factors_within;
};
// From the nodes and a scratch array of Q doubles.
NodeSurvey survey_nodes(std::size_t Q, const double* z, double* scratch);

// The nodes whose products products_at_nodes forms side by side.
constexpr std::size_t kProductBlock = 32;

// out[k - first] = product_of_differences(z[k], Q, z, k) for k from first
// to first + count - 1 (all < Q), to the bit on every path; with survey
// that of z, blocks of kProductBlock plain nodes go side by side through
// the vectors of isa, the nodes beyond the last whole block one by one.
void products_at_nodes(Isa isa, const NodeSurvey& survey, std::size_t first, std::size_t count,
                       std::size_t Q, const double* z, Scaled* out);

}  // namespace barycentric
}  // namespace velquad

#endif
