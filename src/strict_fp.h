// Every result of this library is fixed to the last bit by the grouping
// written in the source. A fused multiply-add rounds once where the source
// rounds twice, so contraction must stay off whatever flags the build adds
// (R passes its own CXXFLAGS; a user's may hold -march=native or -mfma).
// Include this header last, after every system header, in each file that
// does floating-point arithmetic: the GCC pragma applies to the functions
// defined after it.
//
// Clang honours its pragma for -ffp-contract=on (its default) but not for
// -ffp-contract=fast, which by design overrides every pragma.
#ifndef VELQUAD_STRICT_FP_H
#define VELQUAD_STRICT_FP_H

#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

#endif
