// The zeros of P_n^(a,b), ascending in x, each in the angle of its own half
// (half.h): the first minus_count from -1 (x = -cos t, for P_n^(b,a)), the
// others from +1 (x = cos t). Symmetric parameters are solved once and
// mirrored, with the middle zero of odd n at t = pi/2, x = 0 exactly.
#ifndef VELQUAD_FAST_RULES_GAUSS_RULE_H
#define VELQUAD_FAST_RULES_GAUSS_RULE_H

#include <cstddef>
#include <cstdint>

#include "constants.h"
#include "half.h"

namespace velquad {
namespace rules {

struct GaussLayout {
  std::size_t minus_count;
  std::size_t middle;  // index of the zero x = 0, or n when there is none
  bool mirrored;       // the angles of the half of -1 are those of +1 reversed
  GaussConstants constants;
  std::size_t restarts = 0;  // zeros the marches isolated again and went on from (half.h)
};

// t[0..n), g[0..n) as in half.h, by the method table or the method given;
// with scaled, from the constants with their powers of two for the weights
// times 2^-weight_exponent (scaled_gauss_constants). Returns 0, JAC_ERANGE
// or JAC_EINTR. Where nodes is not null (n entries, NaN on entry), the
// nodes the methods have to their last bit, in their halves' own x (half.h).
int gauss_angles(std::size_t n, double a, double b, double* t, double* g, GaussLayout* layout,
                 Method method = Method::automatic, bool scaled = false,
                 std::int64_t weight_exponent = 0, double* nodes = nullptr);

}  // namespace rules
}  // namespace velquad

#endif
