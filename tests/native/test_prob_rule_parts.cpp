// Slices of the probability rules, jac_prob_rule_*_part: every slice holds
// the bits and the status of the whole probability rule, whichever source
// gives it (the Christoffel function's rule, the rule at any size over the
// mass, each zero by itself); with the barycentric magnitudes, those of
// jac_rule_*_part_lambda where the slices cost their count, and the rule's
// barycentric weights for all nodes past 1000. Built with
// VELQUAD_LONG_SIZES, the cases whose whole rule takes a second or more.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "family_routines.h"
#include "rule_slices.h"
#include "test_support.h"
#include "velquad.h"

namespace {

struct Case {
  int Q;
  double alpha, beta;
};

bool long_case(const Case& c) { return c.Q > 1000 && (c.alpha > 30 || c.beta > 30); }

std::vector<Case> cases() {
  const double pairs[][2] = {{0.0, 0.0}, {0.5, -0.25}, {3.0, 7.0}, {40.0, 3.0}, {600.0, 600.0}};
  std::vector<Case> all;
  for (int Q : {37, 1000, 200001})
    for (const auto& p : pairs) {
      const Case c{Q, p[0], p[1]};
#ifdef VELQUAD_LONG_SIZES
      if (long_case(c)) all.push_back(c);
#else
      if (!long_case(c)) all.push_back(c);
#endif
    }
  return all;
}

bool same_bits(double x, double y) {
  std::uint64_t a, b;
  std::memcpy(&a, &x, sizeof a);
  std::memcpy(&b, &y, sizeof b);
  return a == b;
}

TEST(ProbRuleParts, EverySliceHoldsTheBitsOfTheWholeProbabilityRule) {
  for (const FamilyRoutines& f : kFamilies) {
    for (const Case& c : cases()) {
      const int Q = c.Q;
      SCOPED_TRACE(::testing::Message()
                   << f.name << " Q=" << Q << " alpha=" << c.alpha << " beta=" << c.beta);
      std::vector<double> z(Q), p(Q);
      double log_mass = 0.0;
      const int status = f.prob_rule(z.data(), p.data(), Q, c.alpha, c.beta, &log_mass);
      // Only the rule at any size at 600, 600 and 200001 nodes has its
      // weights past the range today.
      if (!(c.alpha == 600.0 && Q == 200001)) {
        EXPECT_EQ(status, JAC_SUCCESS);
      }
      // The magnitudes where the probabilities are each zero's by itself.
      // (The per-node row's region: |a|, |b| <= 30 for every family, and
      // (40, 3) at its wide reach, from some 900 nodes.)
      const bool per_node =
          (std::fabs(c.alpha) <= 29 && std::fabs(c.beta) <= 29) || (c.alpha == 40.0 && Q >= 1000);
      const bool lambdas = Q > 66 && per_node && status == JAC_SUCCESS;
      std::vector<double> zr, wr, lr;
      if (lambdas) {
        zr.resize(Q), wr.resize(Q), lr.resize(Q);
        ASSERT_EQ(f.part_lambda(zr.data(), wr.data(), lr.data(), Q, c.alpha, c.beta, 0, Q),
                  JAC_SUCCESS);
      }
      for (const Slice& s : slices(Q)) {
        // One entry past each end of the slice must stay untouched.
        std::vector<double> zs(s.count + 2, -7.0), ps(s.count + 2, -7.0);
        double log_s = 0.0;
        EXPECT_EQ(
            f.prob_part(zs.data() + 1, ps.data() + 1, Q, c.alpha, c.beta, s.first, s.count, &log_s),
            status)
            << "slice " << s.first << " + " << s.count;
        EXPECT_TRUE(same_bits(log_s, log_mass));
        int differ = 0;
        for (int i = 0; i < s.count; ++i)
          if (!same_bits(zs[i + 1], z[s.first + i]) || !same_bits(ps[i + 1], p[s.first + i]))
            ++differ;
        EXPECT_EQ(differ, 0) << "slice " << s.first << " + " << s.count;
        EXPECT_TRUE(zs[0] == -7.0 && ps[0] == -7.0 && zs[s.count + 1] == -7.0 &&
                    ps[s.count + 1] == -7.0);
        std::vector<double> zl(s.count), pl(s.count), ll(s.count);
        const int sl = f.prob_part_lambda(zl.data(), pl.data(), ll.data(), Q, c.alpha, c.beta,
                                          s.first, s.count, &log_s);
        // Past 1000 nodes the slice of all of them has the rule's own
        // barycentric weights where the others have none.
        const bool whole = !lambdas && s.count == Q && Q > 1000 && status == JAC_SUCCESS;
        EXPECT_EQ(sl, lambdas || whole ? JAC_SUCCESS : JAC_ERANGE);
        if (sl != JAC_SUCCESS) continue;
        if (whole) {
          std::vector<double> zb(Q), wb(Q);
          lr.resize(Q);
          ASSERT_EQ(f.rule_barycentric(zb.data(), wb.data(), lr.data(), Q, c.alpha, c.beta),
                    JAC_SUCCESS);
        }
        for (int i = 0; i < s.count; ++i)
          if (!(zl[i] == zs[i + 1] && pl[i] == ps[i + 1] && ll[i] == lr[s.first + i])) ++differ;
        EXPECT_EQ(differ, 0) << "lambda, slice " << s.first << " + " << s.count;
      }
    }
  }
}

#ifndef VELQUAD_LONG_SIZES
TEST(ProbRuleParts, ArgumentsOutsideTheRule) {
  for (const FamilyRoutines& f : kFamilies) {
    SCOPED_TRACE(f.name);
    double z[4] = {-7, -7, -7, -7}, p[4] = {-7, -7, -7, -7}, l[4] = {-7, -7, -7, -7};
    std::vector<PartArguments> cases = part_arguments(f.min_nodes);
    cases.push_back({100, 0x1p52, 0.0, 0, 1, JAC_EDOM});  // past the mass's arguments
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << "Q=" << c.Q << " a=" << c.a << " first=" << c.first << " count=" << c.count);
      double log_mass = -7.0, log_lambda = -7.0, mass = 0.0, log_m = 0.0;
      jac_weight_mass(c.a, c.b, &mass, &log_m);
      EXPECT_EQ(f.prob_part(z, p, c.Q, c.a, c.b, c.first, c.count, &log_mass), c.status);
      EXPECT_EQ(f.prob_part_lambda(z, p, l, c.Q, c.a, c.b, c.first, c.count, &log_lambda),
                c.status);
      // The log of the mass, or NaN, whatever else is refused.
      EXPECT_TRUE(same_bits(log_mass, log_m) && same_bits(log_lambda, log_m));
    }
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(z[i] == -7.0 && p[i] == -7.0 && l[i] == -7.0);
  }
}
#endif

}  // namespace
