// Square roots lane by lane, in place. The square root is correctly rounded
// in IEEE arithmetic, so each instruction set's own gives the bits of
// std::sqrt. The vectors go by reference: these are compiled for their own
// instruction sets and may be called rather than inlined.
#ifndef VELQUAD_SIMD_SQRT_H
#define VELQUAD_SIMD_SQRT_H

#include <cmath>
#include <cstring>

#include "vector.h"

#if defined(VELQUAD_X86_PATHS) && defined(__clang__)
#include <immintrin.h>
#endif

#include "../strict_fp.h"

namespace velquad {

inline void sqrt_lanes(double& x) { x = std::sqrt(x); }

#if defined(VELQUAD_X86_PATHS)
#if defined(__clang__)
// Clang names its builtins otherwise: its intrinsics.
inline void sqrt_lanes(Vec2& x) { x = _mm_sqrt_pd(x); }
__attribute__((target("avx2"))) inline void sqrt_lanes(Vec4& x) { x = _mm256_sqrt_pd(x); }
__attribute__((target("avx512f"))) inline void sqrt_lanes(Vec8& x) { x = _mm512_sqrt_pd(x); }
#else
inline void sqrt_lanes(Vec2& x) { x = __builtin_ia32_sqrtpd(x); }
__attribute__((target("avx2"))) inline void sqrt_lanes(Vec4& x) { x = __builtin_ia32_sqrtpd256(x); }
__attribute__((target("avx512f"))) inline void sqrt_lanes(Vec8& x) {
  x = __builtin_ia32_sqrtpd512_mask(x, x, static_cast<unsigned char>(0xff), 4);
}
#endif
#else
// Elsewhere lane by lane.
template <class V>
inline void sqrt_lanes(V& x) {
  double l[sizeof(V) / sizeof(double)];
  std::memcpy(l, &x, sizeof l);
  for (double& v : l) v = std::sqrt(v);
  std::memcpy(&x, l, sizeof l);
}
#endif

}  // namespace velquad

#endif
