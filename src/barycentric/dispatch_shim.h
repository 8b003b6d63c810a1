// TEMPORARY: stands in for src/simd/dispatch.h until that lands on main.
#ifndef VELQUAD_BARYCENTRIC_DISPATCH_SHIM_H
#define VELQUAD_BARYCENTRIC_DISPATCH_SHIM_H
#include "../jacobi/recurrence_kernel.h"
#include "../jacobi/simd.h"
namespace velquad {
namespace simd_paths {
// Kernel is a type with a static member template run<V>, called here with V = double. Args are
// deduced by value, so a kernel hands back results only through pointers.
template <class Kernel, class... Args>
void portable(Args... args) {
  Kernel::template run<double>(args...);
}
#if defined(VELQUAD_X86_PATHS)
template <class Kernel, class... Args>
void sse2(Args... args) {
  Kernel::template run<Vec2>(args...);
}
// The target attribute covers this function alone; the body of run is compiled for AVX2 only where
// it is inlined here.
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
// Nothing here checks isa against the processor, so the caller must pass one it supports.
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
    // Without VELQUAD_X86_PATHS this is the sole label, so every isa runs on plain doubles.
    default:
      return simd_paths::portable<Kernel>(args...);
  }
}
}  // namespace velquad
#endif
