// The rows of the fast rules' method table (src/fast_rules/half.cpp), each
// forced on the rule or on every half: on its region and just beyond it against the
// high-precision references, and the interrupt that reaches the polish of
// the isolation.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "fast_rules/assemble.h"
#include "rule_reference_checks.h"
#include "test_support.h"
#include "velquad.h"
#include "wide_rule_values.inc"

namespace {

using rule_references::ReferenceCase;
using velquad::rules::Method;

template <Method M>
int forced(double* z, double* w, int Q, double a, double b) {
  if (Q < 0) return JAC_EDOM;
  return velquad::fast_rule<velquad::Gj>(static_cast<std::size_t>(Q), a, b, z, w, nullptr, M);
}

// Where the table tries a row first it meets the tolerances of the
// references (beyond |alpha|, |beta| = 5 kTol2 in the weights); elsewhere
// in its region it loses a few digits of the weights (kTol3: the
// recurrence near -1, for which the expansion goes first), and the
// isolation, whose march crosses the whole half, about n eps beyond 1000
// nodes. Beyond its region a method is slower or loses some digits more,
// but its check keeps it from a wrong rule: it fails its check
// (JAC_ERANGE) or gives the nodes within the node tolerance and the
// weights within kTol4. The expansion declines (JAC_EDOM) wherever it
// reaches no zero, the per-node row wherever it does not reach all but
// the marched ones. Where the per-node row goes first, the first row over
// the halves is held to the same tolerances, as the one the table falls
// back on.
struct Row {
  const char* name;
  Method method;
  rule_references::RuleRoutine rule;
};
const Row kRows[] = {
    {"per_node", Method::per_node, forced<Method::per_node>},
    {"expansion", Method::expansion, forced<Method::expansion>},
    {"wide_expansion", Method::wide_expansion, forced<Method::wide_expansion>},
    {"recurrence", Method::recurrence, forced<Method::recurrence>},
    {"isolation", Method::isolation, forced<Method::isolation>},
};

TEST(FastRuleMethods, EachRowOnItsRegionAndBeyond) {
  for (const Row& row : kRows) {
    int inside = 0, beyond = 0, declined = 0, solved = 0;
    const auto results = rule_references::case_errors(
        "gj", row.rule, [](const ReferenceCase& c) { return c.Q <= 10000; });
    for (const rule_references::CaseResult& r : results) {
      const ReferenceCase& c = r.c;
      SCOPED_TRACE(::testing::Message()
                   << row.name << " Q=" << c.Q << " alpha=" << c.alpha << " beta=" << c.beta);
      const bool in = velquad::rules::in_region(row.method, c.Q, c.alpha, c.beta);
      const bool first = velquad::rules::first_method(c.Q, c.alpha, c.beta) == row.method ||
                         velquad::rules::first_half_method(c.Q, c.alpha, c.beta) == row.method;
      const bool moderate = std::fabs(c.alpha) <= 5 && std::fabs(c.beta) <= 5;
      double weight_tolerance = kTol4;
      if (first)
        weight_tolerance = moderate ? rule_references::kWeightTolerance : kTol2;
      else if (in && !(row.method == Method::isolation && c.Q > 1000))
        weight_tolerance = kTol3;
      (in ? inside : beyond) += 1;
      // The expansion's own check: it reaches a zero (not so at small n).
      if ((row.method == Method::expansion || row.method == Method::wide_expansion ||
           row.method == Method::per_node) &&
          r.e.status == JAC_EDOM)
        continue;
      if (!in && r.e.status == JAC_ERANGE) {
        ++declined;
        continue;
      }
      EXPECT_EQ(r.e.status, JAC_SUCCESS);
      if (in && r.e.status == JAC_SUCCESS) ++solved;
      EXPECT_LE(r.e.node, rule_references::kNodeTolerance) << "index " << r.e.node_index;
      EXPECT_LE(r.e.weight, weight_tolerance) << "index " << r.e.weight_index;
    }
    // Each row meets cases on both sides of its border but the isolation,
    // whose region is everything; the wide expansion's region, beyond
    // these references, has its own (WideExpansionOnItsRegionAndBeyond).
    if (row.method != Method::wide_expansion) {
      EXPECT_GT(solved, 100) << row.name;
    }
    if (row.method != Method::isolation) {
      EXPECT_GT(beyond, 100) << row.name;
    }
    if (row.method == Method::recurrence) {
      EXPECT_GT(declined, 0) << row.name;
    }
  }
}

// The sampled 40-digit references of large and skewed parameters
// (reference/wide_rule_reference.py), one rule per (Q, a, b).
struct WideValue {
  int Q;
  double a, b;
  int k;
  double node, probability, floor;
};
const WideValue kWideValues[] = {VELQUAD_WIDE_RULE_CASES};

// The end of the references of the rule that starts at entry first.
std::size_t wide_rule_end(std::size_t first) {
  const WideValue& c = kWideValues[first];
  std::size_t next = first;
  while (next < std::size(kWideValues) && kWideValues[next].Q == c.Q &&
         kWideValues[next].a == c.a && kWideValues[next].b == c.b)
    ++next;
  return next;
}

// The wide expansion forced on them, up to 10^5 nodes: inside its region
// the nodes within the node tolerance and the probabilities within 1e-14
// or twice the floor (the change of the weight formula between the zero
// and its rounding, or between the angle and its rounding: angle_floor),
// with no allowance for the amplitude s^A c^B (formed past |a|, |b| = 30
// from s and c in two parts) nor for the constants;
// just beyond, where it reaches too few zeros or the rule's constants
// leave the range, its check declines (JAC_EDOM, JAC_ERANGE) or it still
// gives the rule within kTol4.
TEST(FastRuleMethods, WideExpansionOnItsRegionAndBeyond) {
  int inside = 0, beyond = 0;
  for (std::size_t first = 0, next = 0; first < std::size(kWideValues); first = next) {
    const WideValue& c = kWideValues[first];
    next = wide_rule_end(first);
    if (c.Q > 100000) continue;
    SCOPED_TRACE(::testing::Message() << "Q=" << c.Q << " alpha=" << c.a << " beta=" << c.b);
    const bool in = velquad::rules::in_region(Method::wide_expansion, c.Q, c.a, c.b);
    std::vector<double> z(c.Q), w(c.Q);
    const int status = forced<Method::wide_expansion>(z.data(), w.data(), c.Q, c.a, c.b);
    (in ? inside : beyond) += 1;
    if (!in && (status == JAC_EDOM || status == JAC_ERANGE)) continue;
    ASSERT_EQ(status, JAC_SUCCESS);
    double mass = 0, log_mass = 0;
    ASSERT_EQ(jac_weight_mass(c.a, c.b, &mass, &log_mass), JAC_SUCCESS);
    for (std::size_t i = first; i < next; ++i) {
      const WideValue& v = kWideValues[i];
      EXPECT_LE(std::fabs(z[v.k] - v.node), rule_references::kNodeTolerance) << "k=" << v.k;
      const double floor = 2.0 * std::fmax(v.floor, angle_floor(v.node, c.a, c.b));
      const double tolerance = std::fmax(in ? rule_references::kWeightTolerance : kTol4, floor);
      EXPECT_LE(std::fabs(w[v.k] / mass - v.probability), tolerance * v.probability) << "k=" << v.k;
    }
  }
  EXPECT_GE(inside, 4);
  EXPECT_GE(beyond, 4);
}

// The per-node row on the same references where its region holds them,
// past |a| = 30 at its wide reach: the nodes within the node tolerance and
// the probabilities within 1e-14 or twice the floor, with no allowance for
// the amplitude (formed there from s and c in two parts).
TEST(FastRuleMethods, PerNodeAtTheWideParameters) {
  int inside = 0;
  for (std::size_t first = 0, next = 0; first < std::size(kWideValues); first = next) {
    const WideValue& c = kWideValues[first];
    next = wide_rule_end(first);
    if (!velquad::rules::in_region(Method::per_node, c.Q, c.a, c.b)) continue;
    SCOPED_TRACE(::testing::Message() << "Q=" << c.Q << " alpha=" << c.a << " beta=" << c.b);
    ++inside;
    std::vector<double> z(c.Q), w(c.Q);
    ASSERT_EQ(forced<Method::per_node>(z.data(), w.data(), c.Q, c.a, c.b), JAC_SUCCESS);
    double mass = 0, log_mass = 0;
    ASSERT_EQ(jac_weight_mass(c.a, c.b, &mass, &log_mass), JAC_SUCCESS);
    for (std::size_t i = first; i < next; ++i) {
      const WideValue& v = kWideValues[i];
      EXPECT_LE(std::fabs(z[v.k] - v.node), rule_references::kNodeTolerance) << "k=" << v.k;
      const double tolerance = std::fmax(rule_references::kWeightTolerance, 2.0 * v.floor);
      EXPECT_LE(std::fabs(w[v.k] / mass - v.probability), tolerance * v.probability) << "k=" << v.k;
    }
  }
  EXPECT_GE(inside, 4);
}

// The borders themselves, as the table states them.
TEST(FastRuleMethods, Regions) {
  struct Case {
    Method method;
    std::size_t n;
    double a, b;
    bool in;
  };
  const Case cases[] = {
      {Method::per_node, 65, 6.0, 3.0, true},
      {Method::per_node, 64, 0.0, 0.0, false},
      {Method::per_node, 1000, 30.0, -0.5, true},
      {Method::per_node, 1000, 30.5, 0.0, true},
      // Past 30 the wide reach a^2 / 4 within rho acos(0.9), up to 80.
      {Method::per_node, 3508, 80.0, -0.5, true},
      {Method::per_node, 3507, 80.0, -0.5, false},
      {Method::per_node, 3506, 3.0, 80.0, true},
      {Method::per_node, 3505, 3.0, 80.0, false},
      {Method::per_node, 100000, 80.5, 0.0, false},
      {Method::per_node, 129, -0.6, 0.0, true},
      {Method::per_node, 128, 0.0, -0.6, false},
      {Method::per_node, 10000, -0.9995, 0.0, false},
      {Method::expansion, 65, 0.0, 0.0, true},
      {Method::expansion, 64, 0.0, 0.0, false},
      {Method::expansion, 10, -0.6, 0.0, true},
      {Method::expansion, 10, 0.0, -0.5, false},
      {Method::expansion, 1000, 30.0, 2.0, true},
      {Method::expansion, 1000, 2.0, 30.5, false},
      {Method::recurrence, 2000, 6.0, -0.9, true},
      {Method::recurrence, 2001, 0.0, 0.0, false},
      {Method::recurrence, 10, 6.5, 0.0, false},
      {Method::isolation, 1000000, 1e3, 1e3, true},
      // Past degree 2048 (below, the isolation's weights cost O(n)), and
      // where the expansion takes at least half the zeros.
      {Method::wide_expansion, 2049, 40.0, 3.0, true},
      {Method::wide_expansion, 2048, 40.0, 3.0, false},
      {Method::wide_expansion, 10000, 30.0, 2.0, false},
      {Method::wide_expansion, 2049, 31.0, 0.0, true},
      {Method::wide_expansion, 6284, 200.0, 3.0, true},
      {Method::wide_expansion, 6283, 200.0, 3.0, false},
      {Method::wide_expansion, 14191, 3.0, 300.0, false},
      {Method::wide_expansion, 14192, 3.0, 300.0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(velquad::rules::in_region(c.method, c.n, c.a, c.b), c.in)
        << static_cast<int>(c.method) << " n=" << c.n << " a=" << c.a << " b=" << c.b;
}

// The isolation polishes its zeros up to degree 64 by Newton's method on
// the recurrence, the only loop of such a rule that asks the interrupt
// check: an interrupt answered there ends the rule with JAC_EINTR, NaN
// throughout, rather than being lost.
TEST(FastRuleMethods, InterruptInThePolishIsPassedOn) {
  struct Asked {
    int count = 0;
  } asked;
  jac_set_interrupt_check(
      [](void* data) {
        ++static_cast<Asked*>(data)->count;
        return 1;
      },
      &asked);
  const int Q = 64;
  std::vector<double> z(Q), w(Q);
  int status = JAC_SUCCESS, calls = 0;
  // The check is asked once enough work has been counted on the thread.
  while (asked.count == 0 && calls < 100000) {
    status = jac_rule_gj(z.data(), w.data(), Q, 10.0, 10.0);
    ++calls;
    if (asked.count == 0) {
      ASSERT_EQ(status, JAC_SUCCESS);
    }
  }
  jac_set_interrupt_check(nullptr, nullptr);
  ASSERT_EQ(asked.count, 1);
  EXPECT_EQ(status, JAC_EINTR);
  EXPECT_TRUE(std::isnan(z[0]) && std::isnan(w[Q - 1]));
  ASSERT_TRUE(velquad::rules::in_region(Method::isolation, Q, 10.0, 10.0));
  ASSERT_FALSE(velquad::rules::in_region(Method::recurrence, Q, 10.0, 10.0));
  ASSERT_FALSE(velquad::rules::in_region(Method::expansion, Q, 10.0, 10.0));
}

}  // namespace
