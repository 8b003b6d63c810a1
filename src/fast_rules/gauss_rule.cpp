/*
 * Splits a rule's zeros between its two ends, has the method table solve them, and lays angles,
 * slopes and nodes out in ascending x. The constants come first, since each Half carries their
 * amplitude and exponents into its slopes. On a failed status minus_count is left unset, so the
 * status must be tested before the layout is read.
 */
#include "gauss_rule.h"

#include <algorithm>

#include "half.h"
#include "velquad.h"

#include "../strict_fp.h"

namespace velquad {
namespace rules {

int gauss_angles(std::size_t n, double a, double b, double* t, double* g, GaussLayout* layout,
                 Method method, bool scaled, std::int64_t weight_exponent, double* nodes) {
  layout->constants =
      scaled ? scaled_gauss_constants(n, a, b, weight_exponent) : gauss_constants(n, a, b);
  layout->middle = n;
  layout->mirrored = a == b;
  layout->restarts = 0;
  if (n == 0) {
    layout->minus_count = 0;
    return JAC_SUCCESS;
  }
  if (!layout->constants.finite) return JAC_ERANGE;
  const double amplitude = layout->constants.amplitude;
  const std::int64_t ea = layout->constants.amplitude_exponent, e = layout->constants.exponent;
  if (a == b) {
    // The half of +1 holds the middle zero; the half of -1 is its mirror.
    const std::size_t below = n / 2;
    const bool odd = n % 2 == 1;
    const Half plus{n,
                    a,
                    b,
                    amplitude,
                    below + (odd ? 1 : 0),
                    odd,
                    ea,
                    e,
                    scaled,
                    nodes ? nodes + below : nullptr,
                    &layout->restarts};
    double* pt = t + below;
    double* pg = g + below;
    const int status = solve_half(plus, pt, pg, method);
    if (status != JAC_SUCCESS) return status;
    // Angles come back ascending from +1, so x descends; reversing puts a middle zero, until now
    // last, at index below.
    std::reverse(pt, pt + plus.m);
    std::reverse(pg, pg + plus.m);
    if (nodes) std::reverse(plus.nodes, plus.nodes + plus.m);
    // For n = 5, below = 2 and plus.m = 3: t[0] takes pt[2] = t[4], t[1] takes pt[1] = t[3]. Nodes
    // are not mirrored; their first below entries stay as the caller filled them.
    for (std::size_t k = 0; k < below; ++k) {
      t[k] = pt[plus.m - 1 - k];
      g[k] = pg[plus.m - 1 - k];
    }
    layout->minus_count = below;
    if (odd) layout->middle = below;
    return JAC_SUCCESS;
  }
  const std::size_t plus_count = zeros_below_middle(n, a, b);
  const std::size_t minus_count = n - plus_count;
  // With a and b swapped, ascending angles here already mean ascending x, so only the plus part is
  // reversed afterwards.
  const Half minus{n, b, a, amplitude, minus_count, false, ea, e, scaled, nodes, &layout->restarts};
  const Half plus{n,
                  a,
                  b,
                  amplitude,
                  plus_count,
                  false,
                  ea,
                  e,
                  scaled,
                  nodes ? nodes + minus_count : nullptr,
                  &layout->restarts};
  const int status =
      solve_halves({&minus, t, g}, {&plus, t + minus_count, g + minus_count}, method);
  if (status != JAC_SUCCESS) return status;
  std::reverse(t + minus_count, t + n);
  std::reverse(g + minus_count, g + n);
  if (nodes) std::reverse(nodes + minus_count, nodes + n);
  layout->minus_count = minus_count;
  return JAC_SUCCESS;
}

}  // namespace rules
}  // namespace velquad
