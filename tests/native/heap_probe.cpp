/*
 * Forwards malloc and free to the real allocator and, while active is set, tallies both in
 * file-level counters. The HeapProbe constructor zeroes the counters and its accessors read them;
 * the object holds nothing itself.
 */
#include "heap_probe.h"

#include <cstdlib>

extern "C" void* __real_malloc(std::size_t);
extern "C" void __real_free(void*);

namespace {
// The probe is used from one thread at a time.
bool active = false;
bool failing = false;
std::size_t request_count = 0;
std::size_t release_count = 0;
std::size_t last_bytes = 0;
}  // namespace

extern "C" void* __wrap_malloc(std::size_t bytes) {
  if (active) {
    // Counted before the failure check, so a refused request still appears in requests() and
    // last_request_bytes().
    ++request_count;
    last_bytes = bytes;
    if (failing) return nullptr;
  }
  return __real_malloc(bytes);
}

extern "C" void __wrap_free(void* p) {
  if (active && p != nullptr) ++release_count;
  __real_free(p);
}

HeapProbe::HeapProbe(bool fail) {
  active = true;
  failing = fail;
  request_count = release_count = last_bytes = 0;
}
HeapProbe::~HeapProbe() { active = failing = false; }
std::size_t HeapProbe::requests() const { return request_count; }
std::size_t HeapProbe::releases() const { return release_count; }
std::size_t HeapProbe::last_request_bytes() const { return last_bytes; }
