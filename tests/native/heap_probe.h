// Counts the heap requests that the core makes and can make them fail.
// malloc and free are wrapped at link time (-Wl,--wrap), so only code in
// this binary's own objects and static libraries is seen.
#ifndef VELQUAD_TEST_HEAP_PROBE_H
#define VELQUAD_TEST_HEAP_PROBE_H

#include <cstddef>

struct HeapProbe {
  // While a probe is alive, requests are counted; with fail set, each fails.
  explicit HeapProbe(bool fail = false);
  ~HeapProbe();
  std::size_t requests() const;
  std::size_t releases() const;  // frees of non-null pointers
  std::size_t last_request_bytes() const;
};

#endif
