// Products of many differences of doubles, which leave the double range
// long before the quantities built from them do (the differences of Q
// equispaced nodes on [-1, 1] multiply to about 2^-Q), carried as a
// mantissa and a binary exponent.
#ifndef VELQUAD_BARYCENTRIC_SCALED_H
#define VELQUAD_BARYCENTRIC_SCALED_H

#include <cstddef>

namespace velquad {
namespace barycentric {

// m 2^e with 0.5 <= |m| < 1, or m = 0, infinite or NaN (e then 0).
struct Scaled {
  double m;
  long long e;
};

// Beyond this magnitude the difference of two doubles may overflow.
constexpr double kWide = 0x1p+1022;

// a - b, rounded once as the double difference is (from the halves of a and
// b where that difference would overflow).
Scaled difference(double a, double b);

// The product of a - z[j] over j < Q, j != skip, multiplied in increasing
// j. Zero when a equals a node, NaN when a or a node is not finite.
Scaled product_of_differences(double a, std::size_t Q, const double* z, std::size_t skip);

}  // namespace barycentric
}  // namespace velquad

#endif
