// The instruction sets that the vectorised kernels have paths for, and the
// run-time choice among them.
#ifndef VELQUAD_SIMD_ISA_H
#define VELQUAD_SIMD_ISA_H

namespace velquad {

enum class Isa { portable, sse2, avx2, avx512 };

// Whether this build has a path for isa and this processor can run it.
bool isa_available(Isa isa);
// The widest available path; the processor is asked once per process.
Isa best_isa();
const char* isa_name(Isa isa);

}  // namespace velquad

#endif
