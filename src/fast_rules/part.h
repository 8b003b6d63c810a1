// Any slice of a rule at any size: nodes first ... first + count - 1 and
// their weights, each from its own index. In the region of the method
// table's row per_node (half.cpp)
// every zero of the interior comes from interior_lanes.h alone, and the
// zeros nearest an end from the march that starts at the first interior
// zero, redone alike by every slice that reaches them; so a slice costs
// its count plus at most one short march per end, and holds the bits of
// the same entries of the whole rule (which is the slice of all Q nodes).
// Elsewhere, and where a zero fails its checks, the whole rule is formed
// by the method table and the slice copied from it.
#ifndef VELQUAD_FAST_RULES_PART_H
#define VELQUAD_FAST_RULES_PART_H

#include <cstddef>

namespace velquad {
namespace rules {

// The slice by the per-node method alone, the row per_node of the method
// table (half.cpp) with its region: as fast_rule_part
// but JAC_EDOM where the method does not serve (the expansion does not
// reach every zero but the marched ones, a zero not found, a constant or
// barycentric magnitude out of range), for the caller to take the method
// table instead; JAC_ERANGE where the slice is found but its nodes do not
// ascend strictly (they round to one double) or a weight leaves the double
// range, as it would by any method.
template <class F>
int per_node_slice(std::size_t Q, double alpha, double beta, std::size_t first, std::size_t count,
                   double* z, double* w, double* lam);

}  // namespace rules

// Nodes z[0..count) and weights w[0..count) of entries first ... first +
// count - 1 of the rule of family F (fast_rule in assemble.h); where lam
// is not null, the signed magnitudes of the barycentric weights of
// assemble.h before their scaling to max 1. Returns 0, JAC_EDOM (Q below
// the family's minimum, first + count > Q, a parameter not > -1 or not
// finite: nothing written), JAC_ENOMEM (outside the per-node region, no
// room for the whole rule), JAC_ERANGE (nodes of the slice not strictly
// ascending, a weight or magnitude outside the double range; with lam,
// also outside the per-node region) or JAC_EINTR.
template <class F>
int fast_rule_part(std::size_t Q, double alpha, double beta, std::size_t first, std::size_t count,
                   double* z, double* w, double* lam = nullptr);

}  // namespace velquad

#endif
