// Stopping long loops when the caller asks (jac_set_interrupt_check in
// velquad.h). Every loop of the core that can run for more than a few
// milliseconds calls should_stop between its units of work (roots, rows,
// blocks of points) and returns JAC_EINTR when it is true, after releasing
// what it took. The check itself is asked only every kLookInterval of
// work, so a call costs a few nanoseconds; once it has said stop, every
// should_stop on the thread is true at once, so that nested loops and the
// routines that called them all unwind.
#ifndef VELQUAD_INTERRUPT_H
#define VELQUAD_INTERRUPT_H

#include <algorithm>
#include <cstddef>

#include "velquad.h"

namespace velquad {

// Work is counted in rough nanoseconds of a current core, as a cost per
// unit that errs high: a look at R's check costs about 30 ns, so asking ten
// times too often is harmless, while ten times too seldom is still well
// within a user's notice.
constexpr std::size_t kLookInterval = std::size_t{1} << 18;

// work: the cost of what was done since the last call.
bool should_stop(std::size_t work);

// Whether a check is installed on this thread.
bool interrupt_check_installed();

// body(first, count) over [0, total) in blocks of about kLookInterval of
// work at cost_each per item, asking between blocks, and at least
// min_block items to a block (by default the lanes of the widest vectors;
// more where each call of body has a fixed cost to spread); without a check
// the range is one block. Returns body's first non-zero status, JAC_EINTR
// when stopped, or JAC_SUCCESS.
constexpr std::size_t kMinBlock = 8;

template <class Body>
int in_blocks(std::size_t total, std::size_t cost_each, Body body,
              std::size_t min_block = kMinBlock) {
  const std::size_t block =
      interrupt_check_installed()
          ? std::max(min_block, kLookInterval / std::max<std::size_t>(1, cost_each))
          : std::max<std::size_t>(1, total);
  for (std::size_t first = 0; first < total; first += block) {
    const std::size_t count = std::min(block, total - first);
    const int status = body(first, count);
    if (status != JAC_SUCCESS) return status;
    if (should_stop(count * cost_each)) return JAC_EINTR;
  }
  return JAC_SUCCESS;
}

}  // namespace velquad

#endif
