// Vectors of doubles for the fast paths (GCC and Clang vector extensions)
// and the macros their kernels share. Operations on these vectors round
// lane by lane as the scalar operations do.
#ifndef VELQUAD_SIMD_VECTOR_H
#define VELQUAD_SIMD_VECTOR_H

#include <cstddef>
#include <cstring>

#if defined(__GNUC__)
#define VELQUAD_INLINE inline __attribute__((always_inline))
#else
#define VELQUAD_INLINE inline
#endif

// The loops over the vectors of a block must unroll fully so that the block
// stays in registers.
#if defined(__clang__)
#define VELQUAD_UNROLL _Pragma("clang loop unroll(full)")
#elif defined(__GNUC__)
#define VELQUAD_UNROLL _Pragma("GCC unroll 16")
#else
#define VELQUAD_UNROLL
#endif

// -DVELQUAD_PORTABLE_ONLY builds the portable path alone, as on other
// processors.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(VELQUAD_PORTABLE_ONLY)
#define VELQUAD_X86_PATHS 1
#endif

namespace velquad {

#if defined(__GNUC__)
typedef double Vec2 __attribute__((vector_size(16)));
typedef double Vec4 __attribute__((vector_size(32)));
typedef double Vec8 __attribute__((vector_size(64)));
#endif

// The number of lanes of V (1 for double).
template <class V>
constexpr std::size_t width() {
  return sizeof(V) / sizeof(double);
}

// By reference: a wide vector passed or returned by value would change the
// calling convention between the paths.
template <class V>
VELQUAD_INLINE void load(V& v, const double* p) {
  std::memcpy(&v, p, sizeof v);
}
template <class V>
VELQUAD_INLINE void store(double* p, const V& v) {
  std::memcpy(p, &v, sizeof v);
}
// Every lane s.
template <class V>
VELQUAD_INLINE void broadcast(V& v, double s) {
  double lanes[sizeof(V) / sizeof(double)];
  for (double& l : lanes) l = s;
  load(v, lanes);
}

}  // namespace velquad

#endif
