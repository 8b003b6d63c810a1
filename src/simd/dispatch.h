// The one run-time dispatch of the vectorised kernels. A kernel is a class
// with a member template
//   template <class V> static VELQUAD_INLINE void run(Args...);
// for V = double and the vector types of vector.h; dispatch<Kernel>(isa,
// args...) calls it for the vector of isa, compiled for that instruction
// set (never with FMA, which would round a*b+c once). Every lane of every
// path does the operations of the scalar path in the same order.
#ifndef VELQUAD_SIMD_DISPATCH_H
#define VELQUAD_SIMD_DISPATCH_H

#include "isa.h"
#include "vector.h"

// The paths below are defined here, before the including file reaches its
// own include of strict_fp.h: without it here they would be compiled with
// contraction allowed, whatever the kernels they inline.
#include "../strict_fp.h"

namespace velquad {
namespace simd_paths {

template <class Kernel, class... Args>
void portable(Args... args) {
  Kernel::template run<double>(args...);
}

#if defined(VELQUAD_X86_PATHS)
// SSE2 is part of x86-64; the wider paths are compiled for their own
// instruction sets.
template <class Kernel, class... Args>
void sse2(Args... args) {
  Kernel::template run<Vec2>(args...);
}
template <class Kernel, class... Args>
__attribute__((target("avx2"))) void avx2(Args... args) {
  Kernel::template run<Vec4>(args...);
}
template <class Kernel, class... Args>
__attribute__((target("avx512f"))) void avx512(Args... args) {
  Kernel::template run<Vec8>(args...);
}
#endif

}  // namespace simd_paths

template <class Kernel, class... Args>
void dispatch(Isa isa, Args... args) {
  switch (isa) {
#if defined(VELQUAD_X86_PATHS)
    case Isa::sse2:
      return simd_paths::sse2<Kernel>(args...);
    case Isa::avx2:
      return simd_paths::avx2<Kernel>(args...);
    case Isa::avx512:
      return simd_paths::avx512<Kernel>(args...);
#endif
    default:
      return simd_paths::portable<Kernel>(args...);
  }
}

}  // namespace velquad

#endif
