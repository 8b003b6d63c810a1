// The caller's work array, or a block of the heap where the caller gave
// none: the one form of the routines' optional work arguments. Two plain
// functions rather than an owning object, so that the routine's loops
// compile as they do over a pointer of their own.
#ifndef VELQUAD_WORK_ARRAY_H
#define VELQUAD_WORK_ARRAY_H

#include <cstddef>
#include <cstdlib>

namespace velquad {

// work, or count doubles from the heap where work is null and the routine
// needs them; null when that request failed (or nothing was needed).
inline double* work_or_heap(double* work, std::size_t count, bool needed = true) {
  if (work != nullptr || !needed) return work;
  return static_cast<double*>(std::malloc(count * sizeof(double)));
}

// Returns to the heap what work_or_heap took from it.
inline void release_work(double* used, const double* work) {
  if (used != work) std::free(used);
}

}  // namespace velquad

#endif
