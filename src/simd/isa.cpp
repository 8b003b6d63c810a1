// The processor is asked once; the answer is kept in a constant-initialised
// atomic, not a function-local static, whose guard would make a C program
// that links the static library resolve the C++ runtime. Two threads asking
// at once both store the same answer.
#include "isa.h"

#include <atomic>

#include "vector.h"

namespace velquad {
namespace {

Isa detect() {
#if defined(VELQUAD_X86_PATHS)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f")) return Isa::avx512;
  if (__builtin_cpu_supports("avx2")) return Isa::avx2;
  return Isa::sse2;
#else
  return Isa::portable;
#endif
}

constexpr int kUnknown = -1;
std::atomic<int> detected{kUnknown};

}  // namespace

Isa best_isa() {
  int isa = detected.load(std::memory_order_relaxed);
  if (isa == kUnknown) {
    isa = static_cast<int>(detect());
    detected.store(isa, std::memory_order_relaxed);
  }
  return static_cast<Isa>(isa);
}

bool isa_available(Isa isa) {
  switch (isa) {
    case Isa::portable:
      return true;
#if defined(VELQUAD_X86_PATHS)
    case Isa::sse2:
      return true;
    case Isa::avx2:
      return best_isa() == Isa::avx2 || best_isa() == Isa::avx512;
    case Isa::avx512:
      return best_isa() == Isa::avx512;
#endif
    default:
      return false;
  }
}

const char* isa_name(Isa isa) {
  switch (isa) {
    case Isa::sse2:
      return "sse2";
    case Isa::avx2:
      return "avx2";
    case Isa::avx512:
      return "avx512";
    default:
      return "portable";
  }
}

}  // namespace velquad
