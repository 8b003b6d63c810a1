// Slices of the rules at any size, jac_rule_*_part: every slice holds the
// bits of the same entries of the rule, whatever its boundaries (the ends,
// single nodes, the march near each end, the middle where the halves meet,
// the kernel's chunks); with the barycentric magnitudes, which scaled by
// their largest are the rule's barycentric weights.
#include <cmath>
#include <vector>

#include "family_routines.h"
#include "rule_slices.h"
#include "rule_reference_checks.h"
#include "test_support.h"
#include "velquad.h"

namespace {

struct Pair {
  double alpha, beta;
  int per_node_from;  // the fewest nodes of the table's Q in the per-node row
};
// Past |a| = 30 the row takes the wide reach, from some a^2 / 1.8 nodes.
const Pair kPairs[] = {
    {0.0, 0.0, 67}, {0.5, -0.25, 67}, {3.0, 7.0, 67}, {40.0, 3.0, 67}, {70.0, 70.0, 200001}};

TEST(RuleParts, EverySliceHoldsTheBitsOfTheWholeRule) {
  for (const FamilyRoutines& f : kFamilies) {
    for (int Q : {37, 1000, 200001}) {
      for (const Pair& p : kPairs) {
        SCOPED_TRACE(::testing::Message()
                     << f.name << " Q=" << Q << " alpha=" << p.alpha << " beta=" << p.beta);
        std::vector<double> z(Q), w(Q), zr(Q), wr(Q);
        ASSERT_EQ(f.part(z.data(), w.data(), Q, p.alpha, p.beta, 0, Q), JAC_SUCCESS);
        ASSERT_EQ(f.rule(zr.data(), wr.data(), Q, p.alpha, p.beta), JAC_SUCCESS);
        EXPECT_TRUE(z == zr && w == wr);
        // The barycentric magnitudes of all Q, scaled to max 1, are the
        // rule's barycentric weights.
        std::vector<double> zl(Q), wl(Q), lam(Q), lr(Q);
        const bool lambdas = f.part_lambda(zl.data(), wl.data(), lam.data(), Q, p.alpha, p.beta, 0,
                                           Q) == JAC_SUCCESS;
        // The per-node row's region, alike for every family.
        EXPECT_EQ(lambdas, Q >= p.per_node_from);
        if (lambdas) {
          ASSERT_EQ(f.barycentric_weights(lr.data(), Q, p.alpha, p.beta, nullptr), JAC_SUCCESS);
          double top = 0;
          for (double v : lam) top = std::fmax(top, std::fabs(v));
          int differ = 0;
          for (int i = 0; i < Q; ++i)
            if (!(lam[i] / top == lr[i])) ++differ;
          EXPECT_EQ(differ, 0);
          EXPECT_TRUE(zl == z && wl == w);
        }
        for (const Slice& s : slices(Q)) {
          // One entry past each end of the slice must stay untouched.
          std::vector<double> zs(s.count + 2, -7.0), ws(s.count + 2, -7.0);
          ASSERT_EQ(f.part(zs.data() + 1, ws.data() + 1, Q, p.alpha, p.beta, s.first, s.count),
                    JAC_SUCCESS);
          int differ = 0;
          for (int i = 0; i < s.count; ++i)
            if (!(zs[i + 1] == z[s.first + i] && ws[i + 1] == w[s.first + i])) ++differ;
          EXPECT_EQ(differ, 0) << "slice " << s.first << " + " << s.count;
          EXPECT_TRUE(zs[0] == -7.0 && ws[0] == -7.0 && zs[s.count + 1] == -7.0 &&
                      ws[s.count + 1] == -7.0);
          if (lambdas) {
            std::vector<double> ls(s.count);
            ASSERT_EQ(f.part_lambda(zs.data() + 1, ws.data() + 1, ls.data(), Q, p.alpha, p.beta,
                                    s.first, s.count),
                      JAC_SUCCESS);
            for (int i = 0; i < s.count; ++i)
              if (!(ls[i] == lam[s.first + i])) ++differ;
            EXPECT_EQ(differ, 0) << "lambda, slice " << s.first << " + " << s.count;
          }
        }
      }
    }
  }
}

template <int (*Part)(double*, double*, int, double, double, int, int)>
int all_nodes(double* z, double* w, int Q, double a, double b) {
  return Part(z, w, Q, a, b, 0, Q);
}
const rule_references::RuleRoutine kWhole[] = {
    all_nodes<jac_rule_gj_part>, all_nodes<jac_rule_glj_part>, all_nodes<jac_rule_grjm_part>,
    all_nodes<jac_rule_grjp_part>};

// The slice of all Q nodes against the high-precision references, at the
// tolerances of the rules themselves, for |a|, |b| <= 5, up to 10^5 nodes.
// At (29, 3) the node nearest 0 (2e-4 at Q = 1000, 5e-9 at 200001) is
// within 8 (a^2 + b^2) / rho^2 of it, where the per-node row gives it the
// twofold last step, and 268 zeros at the end of 29 are marched:
// slices holding that node alone, or crossing the march's first zero,
// hold the whole rule's bits.
TEST(RuleParts, SlicesAtTheWideParametersHoldTheBitsOfTheWholeRule) {
  for (const FamilyRoutines& f : kFamilies) {
    for (int Q : {1000, 200001}) {
      SCOPED_TRACE(::testing::Message() << f.name << " Q=" << Q);
      std::vector<double> z(Q), w(Q);
      ASSERT_EQ(f.rule(z.data(), w.data(), Q, 29.0, 3.0), JAC_SUCCESS);
      int nearest = 0;
      for (int i = 0; i < Q; ++i)
        if (std::fabs(z[i]) < std::fabs(z[nearest])) nearest = i;
      EXPECT_LT(std::fabs(z[nearest]), 1e-3);
      for (const Slice& s : {Slice{nearest, 1}, Slice{nearest - 2, 5}, Slice{Q - 300, 60}}) {
        std::vector<double> zs(s.count), ws(s.count);
        ASSERT_EQ(f.part(zs.data(), ws.data(), Q, 29.0, 3.0, s.first, s.count), JAC_SUCCESS);
        int differ = 0;
        for (int i = 0; i < s.count; ++i)
          if (!(zs[i] == z[s.first + i] && ws[i] == w[s.first + i])) ++differ;
        EXPECT_EQ(differ, 0) << "slice " << s.first << " + " << s.count;
      }
    }
  }
}

TEST(RuleParts, TheSliceOfAllNodesMeetsTheReferences) {
  for (std::size_t i = 0; i < 4; ++i) {
    const auto results = rule_references::case_errors(
        kFamilies[i].name, kWhole[i], [](const rule_references::ReferenceCase& c) {
          return std::fabs(c.alpha) <= 5 && std::fabs(c.beta) <= 5;
        });
    EXPECT_GT(results.size(), 100u);
    for (const rule_references::CaseResult& r : results) {
      SCOPED_TRACE(::testing::Message() << kFamilies[i].name << " Q=" << r.c.Q
                                        << " alpha=" << r.c.alpha << " beta=" << r.c.beta);
      EXPECT_EQ(r.e.status, JAC_SUCCESS);
      EXPECT_LE(r.e.node, rule_references::kNodeTolerance) << "index " << r.e.node_index;
      EXPECT_LE(r.e.weight, rule_references::kWeightTolerance) << "index " << r.e.weight_index;
    }
  }
}

TEST(RuleParts, ArgumentsOutsideTheRule) {
  for (const FamilyRoutines& f : kFamilies) {
    SCOPED_TRACE(f.name);
    double z[4] = {-7, -7, -7, -7}, w[4] = {-7, -7, -7, -7};
    for (const PartArguments& c : part_arguments(f.min_nodes)) {
      EXPECT_EQ(f.part(z, w, c.Q, c.a, c.b, c.first, c.count), c.status)
          << "Q=" << c.Q << " first=" << c.first << " count=" << c.count;
    }
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(z[i] == -7.0 && w[i] == -7.0);
  }
}

}  // namespace
