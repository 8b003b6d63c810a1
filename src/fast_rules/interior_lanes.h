// The interior zeros of a half (half.h) node by node, several side by side
// in the lanes of the widest vectors: each zero from its own index alone
// (its start, its Newton iteration on the interior expansion, its slope and
// its node), so that any range of indices gets exactly the bits that the
// whole half gets, on every instruction set.
#ifndef VELQUAD_FAST_RULES_INTERIOR_LANES_H
#define VELQUAD_FAST_RULES_INTERIOR_LANES_H

#include <cstddef>

#include "../simd/isa.h"
#include "half.h"

namespace velquad {
namespace rules {

// What interior_zeros writes for each zero, at [k - first]; any but t and
// g may be null: x = cos t, s = sin(t/2), c = cos(t/2), all from the angle
// to twice the precision.
struct ZeroOutputs {
  double* t;
  double* g;
  double* x;
  double* s;
  double* c;
};

// For k in [first, last) (0-based from the half's end): the zero's angle t,
// its q (half.h) and the outputs asked. lo, where not null, receives the
// part of zero `first` below its last bit (the seed of a march). Every
// zero needs rho t and rho (pi - t) at least the expansion's reach.
// Returns 0, JAC_ERANGE (an iteration that leaves (0, pi) or does not
// settle) or JAC_EINTR.
int interior_zeros(const Half& h, std::size_t first, std::size_t last, const ZeroOutputs& out,
                   double* lo, Isa isa = best_isa());

}  // namespace rules
}  // namespace velquad

#endif
