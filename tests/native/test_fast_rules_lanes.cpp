// The per-node interior kernel: the same bits on every instruction-set path
// and for any range of indices, beside the zero-by-zero Newton iteration it
// replaces; its sin and cos beside long double.
#include <cmath>
#include <cstddef>
#include <vector>

#include "fast_rules/constants.h"
#include "fast_rules/interior_lanes.h"
#include "fast_rules/lanes.h"
#include "fast_rules/methods.h"
#include "fast_rules/refine.h"
#include "fast_rules/starts.h"
#include "simd/isa.h"
#include "test_support.h"
#include "velquad.h"

namespace {

using velquad::Isa;
using velquad::rules::Half;

struct Case {
  std::size_t n;
  double a, b;
};
// Legendre, quarter-integer parameters (square roots), others (pow), a
// parameter near -1, large parameters, past 30 at the wide reach (powers
// past 64 by pow); sizes that leave a partial vector.
const Case kCases[] = {{1000, 0.0, 0.0},   {1001, 0.5, -0.25}, {4099, 0.3, -0.7},
                       {100003, 5.0, 5.0}, {2000, -0.9, 2.5},  {30011, 4.75, 1.5},
                       {20011, 40.0, 3.0}, {5003, 70.0, 70.0}, {9001, 3.5, 79.75}};

struct Zeros {
  std::vector<double> t, g, x;
  double lo = 0.0;
  int status = -1;
};

struct Covered {
  Half h;
  std::size_t first, last;  // the zeros the expansion covers
};

Covered covered(const Case& c) {
  const std::size_t m = velquad::rules::zeros_below_middle(c.n, c.a, c.b);
  const velquad::rules::GaussConstants k = velquad::rules::gauss_constants(c.n, c.a, c.b);
  Covered s{Half{c.n, c.a, c.b, k.amplitude, m, false}, 0, m};
  const double rho = static_cast<double>(c.n) + (c.a + c.b + 1.0) / 2.0;
  const double reach_a = velquad::rules::expansion_reach(c.a, true);
  const double reach_b = velquad::rules::expansion_reach(c.b, true);
  while (rho * velquad::rules::interior_start(s.first + 1, c.n, c.a, c.b) < reach_a) ++s.first;
  while (s.last > s.first &&
         rho * (velquad::kPi - velquad::rules::interior_start(s.last, c.n, c.a, c.b)) < reach_b)
    --s.last;
  return s;
}

Zeros run(const Covered& s, std::size_t first, std::size_t last, Isa isa) {
  Zeros z;
  const std::size_t count = last - first;
  z.t.assign(count, NAN);
  z.g.assign(count, NAN);
  z.x.assign(count, NAN);
  const velquad::rules::ZeroOutputs out{z.t.data(), z.g.data(), z.x.data(), nullptr, nullptr};
  z.status = velquad::rules::interior_zeros(s.h, first, last, out, &z.lo, isa);
  return z;
}

bool same_bits(const std::vector<double>& u, const std::vector<double>& v, std::size_t offset) {
  for (std::size_t i = 0; i < u.size(); ++i)
    if (!(u[i] == v[offset + i])) return false;
  return true;
}

TEST(InteriorLanes, SameBitsOnEveryPathAndForEveryRange) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "n=" << c.n << " a=" << c.a << " b=" << c.b);
    const Covered s = covered(c);
    const Zeros whole = run(s, s.first, s.last, Isa::portable);
    ASSERT_EQ(whole.status, JAC_SUCCESS);
    for (Isa isa : {Isa::sse2, Isa::avx2, Isa::avx512}) {
      if (!velquad::isa_available(isa)) continue;
      SCOPED_TRACE(velquad::isa_name(isa));
      const Zeros z = run(s, s.first, s.last, isa);
      EXPECT_TRUE(same_bits(z.t, whole.t, 0) && same_bits(z.g, whole.g, 0) &&
                  same_bits(z.x, whole.x, 0) && z.lo == whole.lo);
    }
    // Ranges that start and end inside a vector, single zeros, the ends.
    const std::size_t m = s.last - s.first;
    const std::size_t ranges[][2] = {{0, 1},    {m - 1, m}, {3, 4}, {5, 22}, {m / 2 - 7, m / 2 + 6},
                                     {1, m - 1}};
    for (const auto& r : ranges) {
      SCOPED_TRACE(::testing::Message() << "range " << r[0] << ".." << r[1]);
      const Zeros z = run(s, s.first + r[0], s.first + r[1], velquad::best_isa());
      ASSERT_EQ(z.status, JAC_SUCCESS);
      EXPECT_TRUE(same_bits(z.t, whole.t, r[0]) && same_bits(z.g, whole.g, r[0]) &&
                  same_bits(z.x, whole.x, r[0]));
    }
  }
}

// The zero-by-zero iteration on the same expansion: the angles agree to
// their last bits, the slopes to a few roundings (of the amplitude's
// factors, raised to the parameters' powers), the nodes to the ulp of
// the cosine (the kernel's includes the angle's low part).
TEST(InteriorLanes, AgreesWithTheIterationZeroByZero) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "n=" << c.n << " a=" << c.a << " b=" << c.b);
    const Covered s = covered(c);
    const Zeros z = run(s, s.first, s.last, velquad::best_isa());
    ASSERT_EQ(z.status, JAC_SUCCESS);
    std::vector<double> t(s.h.m), g(s.h.m);
    for (std::size_t k = 0; k < s.h.m; ++k)
      t[k] = velquad::rules::interior_start(k + 1, c.n, c.a, c.b);
    double lo = 0.0;
    ASSERT_EQ(velquad::rules::expansion_newton(s.h, s.first, s.last, t.data(), g.data(), &lo),
              JAC_SUCCESS);
    double dt = 0, dg = 0, dx = 0;
    for (std::size_t k = s.first; k < s.last; ++k) {
      const std::size_t i = k - s.first;
      dt = std::fmax(dt, std::fabs(z.t[i] - t[k]) / t[k]);
      dg = std::fmax(dg, std::fabs(z.g[i] / g[k] - 1.0));
      dx = std::fmax(dx, std::fabs(z.x[i] - std::cos(t[k])));
    }
    EXPECT_LE(dt, kTol0);
    // s^A c^B takes A and B times the ulp by which the two paths' sines
    // and cosines of t/2 may differ.
    EXPECT_LE(dg, std::fmax(kTol1, (std::fabs(c.a) + std::fabs(c.b)) * kTol0));
    EXPECT_LE(dx, kTol0);
  }
}

// sin and cos of hi + lo within an ulp of the long double values, over
// reduced angles and phases up to 2^30 (the phase of a rule of 10^9 nodes).
TEST(InteriorLanes, SinAndCosWithinAnUlp) {
  double worst = 0.0;
  for (double scale : {1e-3, 0.7, 3.0, 1e3, 1e6, 1e9}) {
    for (int i = 0; i < 20000; ++i) {
      const double hi = scale * std::sin(0.1 * i + 0.3) + 1e-9 * i;
      const double lo = hi * 1e-17 * std::cos(0.37 * i);
      double s, c;
      velquad::lanes::sin_cos(hi, lo, s, c);
      // hi + lo is not a long double at large hi: sin(hi) + cos(hi) lo.
      const long double x = hi, sx = std::sin(x), cx = std::cos(x);
      const double rs = static_cast<double>(sx + cx * lo), rc = static_cast<double>(cx - sx * lo);
      worst = std::fmax(worst, std::fabs(s - rs) / std::fmax(std::fabs(rs), 0x1p-3));
      worst = std::fmax(worst, std::fabs(c - rc) / std::fmax(std::fabs(rc), 0x1p-3));
    }
  }
  EXPECT_LE(worst, kTol0);
}

// The rules' last step (refine.h): nodes moved off the rule's by a few ulps
// come back to within an ulp of it, with the same bits on every path and
// whatever the nodes beside them in a block (one at a time); an x that is
// no zero's stays. With the recurrence's steps stored (formed side by side,
// the bits of each formed alone) and formed on the way; the large
// parameters rescale the recurrence. The probabilities from the same pass
// too.
TEST(RefineLanes, SameBitsOnEveryPathAndBlock) {
  struct Step {
    std::size_t n;
    double a, b;
    bool stored;
  };
  for (const Step& c : {Step{10, 0.0, 0.0, true}, Step{37, 0.5, -0.25, true},
                        Step{300, -0.7, 2.5, false}, Step{1500, 40.0, 3.0, false}}) {
    SCOPED_TRACE(::testing::Message() << "n=" << c.n << " a=" << c.a << " b=" << c.b);
    std::vector<double> z(c.n), w(c.n);
    ASSERT_EQ(jac_rule_gj(z.data(), w.data(), static_cast<int>(c.n), c.a, c.b), JAC_SUCCESS);
    std::vector<velquad::rules::RecurrenceStep> steps;
    for (std::size_t k = 0; c.stored && k < c.n; ++k)
      steps.push_back(velquad::rules::recurrence_step(k, c.a, c.b));
    const velquad::rules::RecurrenceStep* at = c.stored ? steps.data() : nullptr;
    // Every other node but the ends, each moved by up to 3 ulps either way,
    // and one x between zeros.
    std::vector<double> start, rule;
    for (std::size_t i = 1; i + 1 < c.n && start.size() < velquad::rules::kRefineBlock - 1;
         i += 2) {
      double x = z[i];
      for (std::size_t u = 0; u < i % 4; ++u) x = std::nextafter(x, i % 3 ? 2.0 : -2.0);
      start.push_back(x);
      rule.push_back(z[i]);
    }
    start.push_back(0.5 * (z[c.n / 2] + z[c.n / 2 + 1]));
    std::vector<double> plain = start;
    velquad::rules::refine_zeros(c.n, c.a, c.b, at, plain.data(), plain.size(), Isa::portable);
    EXPECT_EQ(plain.back(), start.back());
    for (std::size_t j = 0; j < rule.size(); ++j)
      EXPECT_LE(std::fabs(plain[j] - rule[j]), std::fabs(std::nextafter(rule[j], 2.0) - rule[j]))
          << j;
    // The probabilities from the same pass (rescaled at (40, 3): the
    // exponents taken out on the vectors).
    const velquad::rules::ProbabilityScale scale =
        velquad::rules::probability_scale(c.n, c.a, c.b, at);
    velquad::rules::ZeroProbability weighed[velquad::rules::kRefineBlock];
    velquad::rules::weigh_zeros(c.n, c.a, c.b, at, scale, start.data(), start.size(), weighed,
                                nullptr, Isa::portable);
    for (Isa isa : {Isa::sse2, Isa::avx2, Isa::avx512}) {
      if (!velquad::isa_available(isa)) continue;
      SCOPED_TRACE(velquad::isa_name(isa));
      std::vector<double> x = start;
      velquad::rules::refine_zeros(c.n, c.a, c.b, at, x.data(), x.size(), isa);
      EXPECT_TRUE(same_bits(x, plain, 0));
      velquad::rules::ZeroProbability p[velquad::rules::kRefineBlock];
      velquad::rules::weigh_zeros(c.n, c.a, c.b, at, scale, start.data(), start.size(), p, nullptr,
                                  isa);
      for (std::size_t j = 0; j < start.size(); ++j)
        EXPECT_TRUE(p[j].m.hi == weighed[j].m.hi && p[j].m.lo == weighed[j].m.lo &&
                    p[j].e == weighed[j].e)
            << "probability " << j;
      // The recurrence's steps formed side by side, each k's bits.
      std::vector<velquad::rules::RecurrenceStep> formed(c.n);
      velquad::rules::recurrence_steps(c.n, c.a, c.b, formed.data(), isa);
      for (std::size_t k = 0; k < c.n; ++k) {
        const velquad::rules::RecurrenceStep one = velquad::rules::recurrence_step(k, c.a, c.b);
        ASSERT_TRUE(formed[k].alpha.hi == one.alpha.hi && formed[k].alpha.lo == one.alpha.lo &&
                    formed[k].beta4.hi == one.beta4.hi && formed[k].beta4.lo == one.beta4.lo)
            << k;
      }
      for (std::size_t j = 0; j < start.size(); ++j) {
        double one = start[j];
        velquad::rules::refine_zeros(c.n, c.a, c.b, at, &one, 1, isa);
        EXPECT_EQ(one, plain[j]) << j;
      }
    }
  }
}

}  // namespace
