// One fuzz input drives one public routine of the core: the bytes choose
// the routine, its counts (bounded so that a run stays short), its
// parameters and points (the awkward doubles as often as arbitrary bits)
// and whether work arrays are given. Shared by the libFuzzer entry and the
// replay driver of the normal test run.
#ifndef VELQUAD_FUZZ_HARNESS_H
#define VELQUAD_FUZZ_HARNESS_H

#include <cstddef>
#include <cstdint>

namespace velquad_fuzz {

// Runs the input; on a broken promise prints what and where, then aborts.
void run_one(const std::uint8_t* data, std::size_t size);

}  // namespace velquad_fuzz

#endif
