// The frame of the matrices of any nodes that refuse repeated or
// non-finite ones (derivatives of higher order, integration): scratch from
// the caller's work array or from the heap for the call, the nodes checked
// on a sorted copy in it, and a matrix of NaN where they, or the routine's
// own argument, are refused.
#ifndef VELQUAD_BARYCENTRIC_CHECKED_NODES_H
#define VELQUAD_BARYCENTRIC_CHECKED_NODES_H

#include <cstddef>
#include <limits>

#include "velquad.h"

#include "../work_array.h"
#include "differences.h"

namespace velquad {
namespace barycentric {

// need >= m doubles of scratch; argument_ok: whether the routine's own
// argument is valid. Returns body(scratch)'s status, JAC_EDOM (every
// element of the m x m matrix M NaN) or JAC_ENOMEM (M untouched).
template <class Body>
int on_distinct_nodes(const double* z, std::size_t m, double* M, std::size_t need, double* work,
                      bool argument_ok, Body body) {
  double* scratch = work_or_heap(work, need);
  if (scratch == nullptr) return JAC_ENOMEM;
  int status = JAC_EDOM;
  if (argument_ok && distinct_finite(z, m, scratch))
    status = body(scratch);
  else
    for (std::size_t t = 0; t < m * m; ++t) M[t] = std::numeric_limits<double>::quiet_NaN();
  release_work(scratch, work);
  return status;
}

}  // namespace barycentric
}  // namespace velquad

#endif
