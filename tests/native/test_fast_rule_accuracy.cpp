// The rules at any size where they are hardest, against the 40-digit
// references of fast_rule_values.inc: parameters within 10^-2 ... 10^-6 of
// -1 on either or both ends; the fixed-end weights, the constant every
// weight carries (seen at the nodes beside both ends) and the barycentric
// weights at the fixed ends at 10^3 ... 10^6 nodes.
//
// The rules of 10^6 nodes take a third of a second each: they run in the
// long tests (this file built again with VELQUAD_LONG_SIZES), the rest in
// the quick ones.
//
// Each check names its class; a case known to miss is listed below with
// its class and reported, not failed, as long as it misses, and fails the
// test once it passes, so that the list shrinks with every fix.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fast_rule_values.inc"
#include "family_routines.h"
#include "test_support.h"
#include "velquad.h"

namespace {

struct Case {
  const char* family;
  int Q;
  double alpha, beta;
  int first, count;
};
struct Value {
  int index;
  double node, weight;
};
struct LambdaEnd {
  const char* family;
  int Q;
  double alpha, beta;
  int index;
  double ratio;
};

const Case kNearCases[] = {VELQUAD_FAST_NEAR_MINUS_ONE_CASES};
const Value kNearValues[] = {VELQUAD_FAST_NEAR_MINUS_ONE_VALUES};
const Case kLargeCases[] = {VELQUAD_FAST_LARGE_CASES};
const Value kLargeValues[] = {VELQUAD_FAST_LARGE_VALUES};
const LambdaEnd kLambdaEnds[] = {VELQUAD_FAST_LAMBDA_ENDS};

// The rules' stated accuracy: nodes to 2 units of 2^-52, weights to 1e-14
// relative where |alpha|, |beta| <= 5. The closed forms of the fixed-end
// weights and of the barycentric weights beside them hold it at any
// parameters.
constexpr double kNodeTolerance = kTol0;
constexpr double kWeightTolerance = 1e-14;

#ifdef VELQUAD_LONG_SIZES
constexpr bool kLongSizes = true;
#else
constexpr bool kLongSizes = false;
#endif
bool in_this_run(int Q) { return (Q >= 1000000) == kLongSizes; }

bool moderate(double a, double b) { return std::fabs(a) <= 5 && std::fabs(b) <= 5; }

std::string key(const char* what, const char* family, int Q, double a, double b) {
  char s[160];
  std::snprintf(s, sizeof s, "%s %s Q=%d a=%.17g b=%.17g", what, family, Q, a, b);
  return s;
}

// The largest error of each class and where, and the cases past tolerance.
struct Tally {
  std::map<std::string, std::pair<double, std::string>> worst;
  std::map<std::string, double> misses;
  void add(const char* what, const std::string& where, double error, double tolerance) {
    auto& w = worst[what];
    if (!(error <= w.first)) w = {error, where};
    if (!(error <= tolerance)) misses[where] = error;
  }
};

// Compares the misses with the known ones: an unlisted miss fails, a listed
// case that passes fails too.
void settle(const Tally& t, const std::set<std::string>& known) {
  for (const auto& m : t.misses) {
    if (known.count(m.first)) {
      std::printf("known miss: %s, error %.3g\n", m.first.c_str(), m.second);
    } else {
      ADD_FAILURE() << m.first << ": error " << m.second;
    }
  }
  for (const std::string& k : known) {
    const std::size_t q = k.find(" Q=");
    if (q == std::string::npos || !in_this_run(std::atoi(k.c_str() + q + 3))) continue;
    if (!t.misses.count(k)) ADD_FAILURE() << k << " passes now: take it off the known misses";
  }
  for (const auto& w : t.worst)
    std::printf("worst %-14s %.3g  (%s)\n", w.first.c_str(), w.second.first,
                w.second.second.c_str());
}

struct Rule {
  std::vector<double> z, w;
  int status;
};
Rule rule_of(const Case& c) {
  Rule r{std::vector<double>(c.Q, kNaN), std::vector<double>(c.Q, kNaN), 0};
  r.status = family(c.family).rule(r.z.data(), r.w.data(), c.Q, c.alpha, c.beta);
  return r;
}

// ---- Parameters near -1 ------------------------------------------------------
const std::set<std::string> kNearMisses = {
#include "fast_rule_known_misses_near.inc"
};

// In the quick tests only: left out of the long binary, so that its
// discovery does not list it.
#ifndef VELQUAD_LONG_SIZES
TEST(FastRuleAccuracy, ParametersNearMinusOne) {
  Tally t;
  for (const Case& c : kNearCases) {
    const Rule r = rule_of(c);
    EXPECT_EQ(r.status, JAC_SUCCESS) << key("status", c.family, c.Q, c.alpha, c.beta);
    double node = 0, weight = 0;
    for (int k = 0; k < c.count; ++k) {
      const Value& v = kNearValues[c.first + k];
      node = std::max(node, std::fabs(r.z[v.index] - v.node));
      weight = std::max(weight, std::fabs(r.w[v.index] / v.weight - 1));
    }
    t.add("node", key("node", c.family, c.Q, c.alpha, c.beta), node, kNodeTolerance);
    t.add("weight", key("weight", c.family, c.Q, c.alpha, c.beta), weight, kWeightTolerance);
  }
  settle(t, kNearMisses);
}
#endif

// ---- Large rules: fixed ends, constants, barycentric weights at the ends -------
const std::set<std::string> kLargeMisses = {
#include "fast_rule_known_misses_large.inc"
};

TEST(FastRuleAccuracy, FixedEndsAndConstantsOfLargeRules) {
  Tally t;
  for (const Case& c : kLargeCases) {
    if (!in_this_run(c.Q)) continue;
    const Rule r = rule_of(c);
    EXPECT_EQ(r.status, JAC_SUCCESS) << key("status", c.family, c.Q, c.alpha, c.beta);
    const FamilyRoutines& f = family(c.family);
    double end = 0, beside = 0;
    for (int k = 0; k < c.count; ++k) {
      const Value& v = kLargeValues[c.first + k];
      const double e = std::fabs(r.w[v.index] / v.weight - 1);
      const bool fixed = (f.fixed_minus && v.index == 0) || (f.fixed_plus && v.index == c.Q - 1);
      (fixed ? end : beside) = std::max(fixed ? end : beside, e);
    }
    if (f.fixed_minus || f.fixed_plus)
      t.add("end weight", key("end weight", c.family, c.Q, c.alpha, c.beta), end, kWeightTolerance);
    // Beside both ends and in the middle: an error in the constant moves
    // them all by one factor.
    if (moderate(c.alpha, c.beta))
      t.add("constant", key("constant", c.family, c.Q, c.alpha, c.beta), beside, kWeightTolerance);
  }
  for (const LambdaEnd& l : kLambdaEnds) {
    if (!in_this_run(l.Q)) continue;
    const FamilyRoutines& f = family(l.family);
    std::vector<double> lambda(static_cast<std::size_t>(l.Q));
    EXPECT_EQ(f.barycentric_weights(lambda.data(), l.Q, l.alpha, l.beta, nullptr), JAC_SUCCESS)
        << key("status", l.family, l.Q, l.alpha, l.beta);
    const int beside = l.index == 0 ? 1 : l.Q - 2;
    const double e = std::fabs(lambda[l.index] / lambda[beside] / l.ratio - 1);
    char what[40];
    std::snprintf(what, sizeof what, "lambda[%s]", l.index == 0 ? "0" : "Q-1");
    t.add("lambda at ends", key(what, l.family, l.Q, l.alpha, l.beta), e, kWeightTolerance);
  }
  settle(t, kLargeMisses);
}

}  // namespace
