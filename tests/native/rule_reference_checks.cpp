/*
 * Checks computed quadrature rules against tabulated nodes and weights, and against properties
 * that need no table: order, sign, mirror symmetry and orthogonality of the Jacobi polynomials.
 * check_case measures the worst errors of one rule; check_cases runs it over the selected table
 * rows, holds the errors to tolerances and prints a summary, while case_errors hands the errors
 * back unjudged. expect_structure and expect_orthogonal build their rule with make and go no
 * further on a bad status. Outputs start as NaN, and the comparisons are phrased so that NaN
 * fails.
 */
#include "rule_reference_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "special/gamma_ratio.h"
#include "rule_reference_values.inc"
#include "test_support.h"

namespace rule_references {
namespace {

const ReferenceCase kCases[] = {VELQUAD_RULE_REFERENCE_CASES};
// The cases share this flat array: a case's samples are the count entries from its first, so the
// order here must match the offsets in kCases.
const ReferenceValue kValues[] = {VELQUAD_RULE_REFERENCE_VALUES};

// Decides which weight tolerance check_cases applies. The limits are inclusive: alpha = 5 with Q =
// 100000 is still moderate, alpha = 5.5 is not.
bool moderate(const ReferenceCase& c) {
  return std::fabs(c.alpha) <= 5 && std::fabs(c.beta) <= 5 && c.Q <= 100000;
}

// Keeps the larger error; NaN counts as infinitely large.
void keep(double e, int i, double* worst, int* where) {
  // A negated <= because e > *worst is false for NaN, which would then slip by. An equal error
  // keeps the earlier index, and no finite error replaces an infinite one.
  if (!(e <= *worst)) {
    *worst = std::isnan(e) ? INFINITY : e;
    *where = i;
  }
}

const char* size_class(int Q) {
  return Q <= 10      ? "2-10"
         : Q <= 100   ? "11-100"
         : Q <= 200   ? "200"
         : Q <= 1000  ? "1000"
         : Q <= 10000 ? "1e4"
                      : "1e5";
}

}  // namespace

Rule make(const FamilyRoutines& f, int Q, double a, double b) {
  Rule r{std::vector<double>(Q, kNaN), std::vector<double>(Q, kNaN), 0};
  r.status = f.rule(r.z.data(), r.w.data(), Q, a, b);
  return r;
}

// The gamma factors are plain doubles, so this serves only exponents where none overflows (a + b +
// 2 up to about 171). For a = b = 0 it gives 2 * 1 * 1 / 1 = 2, the length of [-1, 1].
double mass(double a, double b) {
  return std::pow(2.0, a + b + 1) * std::tgamma(a + 1) * std::tgamma(b + 1) /
         std::tgamma(a + b + 2);
}

// Neumaier's compensated sum: c gathers what each addition rounds off. For 1, 1e100, 1, -1e100 the
// running s ends at 0 and c at 2, so the result is 2 where plain addition gives 0.
double sum(const std::vector<double>& t) {
  double s = 0, c = 0;
  for (double v : t) {
    const double u = s + v;
    c += std::fabs(s) >= std::fabs(v) ? (s - u) + v : (v - u) + s;
    s = u;
  }
  return s + c;
}

void expect_structure(const FamilyRoutines& f, int Q, double a, double b) {
  const Rule r = make(f, Q, a, b);
  ASSERT_EQ(r.status, JAC_SUCCESS);
  const FamilyRoutines& d = f;
  if (d.fixed_minus) {
    EXPECT_EQ(r.z[0], -1.0);
  }
  if (d.fixed_plus) {
    EXPECT_EQ(r.z[Q - 1], 1.0);
  }
  const int first = d.fixed_minus ? 1 : 0, last = d.fixed_plus ? Q - 2 : Q - 1;
  int order = -1, inside = -1, positive = -1, mirror = -1;
  // Only the first offending index of each kind is kept, so a broken rule gives one message per
  // property, not one per node.
  for (int i = 0; i < Q; ++i) {
    if (order < 0 && i + 1 < Q && !(r.z[i] < r.z[i + 1])) order = i;
    if (inside < 0 && i >= first && i <= last && !(std::fabs(r.z[i]) < 1.0)) inside = i;
    if (positive < 0 && !(r.w[i] > 0 && std::isfinite(r.w[i]))) positive = i;
  }
  EXPECT_EQ(order, -1) << "nodes not strictly ascending from this index";
  EXPECT_EQ(inside, -1) << "a free node not inside (-1, 1)";
  EXPECT_EQ(positive, -1) << "a weight not positive and finite";
  // A rule mirrors itself only if the weight function is even (a = b) and either both ends are
  // fixed or neither is.
  if (a != b || d.fixed_minus != d.fixed_plus) return;
  for (int i = 0; i < Q && mirror < 0; ++i)
    if (!(r.z[Q - 1 - i] == -r.z[i]) || bits(r.w[Q - 1 - i]) != bits(r.w[i])) mirror = i;
  EXPECT_EQ(mirror, -1) << "not its own mirror image at this index";
  if (Q % 2 == 1) {
    // The == in the mirror test takes 0 and -0 as equal, so the sign of the middle zero is checked
    // here.
    EXPECT_TRUE(SameBits(r.z[Q / 2], 0.0));
  }
}

void expect_orthogonal(const FamilyRoutines& f, int Q, double a, double b) {
  const Rule r = make(f, Q, a, b);
  ASSERT_EQ(r.status, JAC_SUCCESS);
  const int degree = 2 * Q - f.exact_degree_offset;
  auto values = [&](int n, bool derivative) {
    std::vector<double> p(Q);
    (derivative ? jac_djacobi_array : jac_jacobi_array)(Q, r.z.data(), n, p.data(), a, b, nullptr);
    return p;
  };
  // For i + j <= degree, sum w P_i P_j is h_i or 0. A rule within the
  // tolerances differs from the exact one by at most dx = kNodeTolerance
  // in each node and 1e-14 in each weight, which moves the sum by up to
  // sum w (|P_i' P_j| + |P_i P_j'|) dx + sum w |P_i P_j| (1e-14 + rounding).
  const int pairs[][2] = {{Q - 1, degree - (Q - 1)}, {0, degree}, {Q / 2, Q / 2}};
  // The first pair uses the full exact degree. With Q = 10 that is P_9 with P_10 for gj (19), P_9
  // with itself for the Radau rules (18) and P_9 with P_8 for glj (17).
  for (const auto& ij : pairs) {
    const int i = ij[0], j = ij[1];
    const std::vector<double> pi = values(i, false), pj = values(j, false);
    const std::vector<double> di = values(i, true), dj = values(j, true);
    std::vector<double> t(Q), moved(Q), size(Q);
    for (int k = 0; k < Q; ++k) {
      t[k] = r.w[k] * pi[k] * pj[k];
      moved[k] = r.w[k] * (std::fabs(di[k] * pj[k]) + std::fabs(pi[k] * dj[k]));
      size[k] = std::fabs(t[k]);
    }
    // The squared norm h_i, with the gamma values taken as quotients of nearby arguments so that
    // large i does not overflow. For a = b = 0 both quotients are 1 and h_i = 2 / (2i + 1).
    const double h = i != j ? 0.0
                            : std::pow(2.0, a + b + 1) / (2 * i + a + b + 1) *
                                  velquad::gamma_ratio(i + a + 1, i + 1) *
                                  velquad::gamma_ratio(i + b + 1, i + a + b + 1);
    const double bound =
        sum(moved) * kNodeTolerance + sum(size) * (kWeightTolerance + 4 * degree * kEps);
    EXPECT_LE(std::fabs(sum(t) - h), bound) << "P_" << i << " and P_" << j;
  }
}

CaseErrors check_case(const ReferenceCase& c, const ReferenceValue* values, bool bit_exact,
                      RuleRoutine rule) {
  const FamilyRoutines& f = family(c.family);
  const std::size_t Q = static_cast<std::size_t>(c.Q);
  std::vector<double> z(Q, kNaN), w(Q, kNaN);
  CaseErrors e;
  e.status = (rule ? rule : f.rule)(z.data(), w.data(), c.Q, c.alpha, c.beta);
  for (int k = 0; k < c.count; ++k) {
    const ReferenceValue& v = values[c.first + k];
    // Node errors are absolute, as a node may be 0; weight errors are relative, as weights differ
    // widely in size.
    keep(std::fabs(z[v.index] - v.node), v.index, &e.node, &e.node_index);
    keep(std::fabs(w[v.index] / v.weight - 1.0), v.index, &e.weight, &e.weight_index);
  }
  // Evaluates the weights at the reference nodes instead of the computed ones, so the error found
  // here is the weight formula's own and owes nothing to the zero finder.
  if (bit_exact) {
    // The documented weight of a node depends on that node alone (and the
    // end factors on the first and last index, which are always sampled):
    // the nodes not sampled are set to 0.3 (0 is a zero of the polynomials
    // of odd degree, where the weights are infinite and slow to form).
    std::vector<double> zr(Q, 0.3), wr(Q);
    for (int k = 0; k < c.count; ++k) zr[values[c.first + k].index] = values[c.first + k].node;
    f.weights(zr.data(), wr.data(), c.Q, c.alpha, c.beta, nullptr);
    int where = -1;
    for (int k = 0; k < c.count; ++k) {
      const ReferenceValue& v = values[c.first + k];
      keep(std::fabs(wr[v.index] / v.weight - 1.0), v.index, &e.bit_exact_weight, &where);
    }
  }
  return e;
}

// Passes false for bit_exact, so that error keeps its initial value in these results.
std::vector<CaseResult> case_errors(const char* family, RuleRoutine rule,
                                    bool (*select)(const ReferenceCase&)) {
  std::vector<CaseResult> out;
  for (const ReferenceCase& c : kCases)
    if (std::string(c.family) == family && select(c))
      out.push_back({c, check_case(c, kValues, false, rule)});
  return out;
}

// A case listed in known may miss its tolerances and is then only printed. If it passes, the test
// fails until the entry is removed, which keeps the list current.
void check_cases(bool (*select)(const ReferenceCase&), std::vector<KnownMiss> known) {
  struct Worst {
    double node = 0, weight = 0, bit_exact = 0;
    int cases = 0;
  };
  std::map<std::tuple<std::string, int, bool>, Worst> worst;
  std::map<std::tuple<std::string, int, bool>, std::string> label;
  int failures = 0;
  for (const ReferenceCase& c : kCases) {
    if (!select(c)) continue;
    const bool mod = moderate(c);
    const CaseErrors e = check_case(c, kValues, !mod);
    // Outside the moderate range a rule may be as inaccurate as the weights formed at the
    // reference nodes, but no worse; the usual tolerance remains the lower limit.
    const double weight_tolerance =
        mod ? kWeightTolerance : std::max(kWeightTolerance, e.bit_exact_weight);
    const bool ok =
        e.status == JAC_SUCCESS && e.node <= kNodeTolerance && e.weight <= weight_tolerance;
    const bool listed = std::any_of(known.begin(), known.end(), [&c](const KnownMiss& k) {
      return std::string(k.family) == c.family && k.Q == c.Q && k.alpha == c.alpha &&
             k.beta == c.beta;
    });
    if (listed && ok) {
      ADD_FAILURE() << c.family << " Q=" << c.Q << " alpha=" << c.alpha << " beta=" << c.beta
                    << " passes now: take it off the known misses";
    } else if (listed) {
      std::printf(
          "known miss: %s Q=%d alpha=%g beta=%g, node error %.3g at index %d, weight error %.3g\n",
          c.family, c.Q, c.alpha, c.beta, e.node, e.node_index, e.weight);
    } else if (!ok && ++failures <= 200) {
      ADD_FAILURE() << c.family << " Q=" << c.Q << " alpha=" << c.alpha << " beta=" << c.beta
                    << ": status " << e.status << ", node error " << e.node << " at index "
                    << e.node_index << " (tolerance " << kNodeTolerance << "), weight error "
                    << e.weight << " at index " << e.weight_index << " (tolerance "
                    << weight_tolerance << (mod ? "" : ", the documented weights' error") << ")";
    }
    // A number, so that the map orders the rows by size; the labels as text would put "1000"
    // before "11-100". Above 100 each Q has a row of its own.
    const int bucket = c.Q <= 10 ? 0 : c.Q <= 100 ? 1 : c.Q;
    const auto key = std::make_tuple(std::string(c.family), bucket, mod);
    Worst& wk = worst[key];
    label[key] = size_class(c.Q);
    wk.node = std::max(wk.node, e.node);
    wk.weight = std::max(wk.weight, e.weight);
    wk.bit_exact = std::max(wk.bit_exact, e.bit_exact_weight);
    ++wk.cases;
  }
  // Failures beyond 200 are counted but not described: 250 failing cases give 200 messages and one
  // saying 50 more.
  if (failures > 200) ADD_FAILURE() << failures - 200 << " more cases fail";
  std::printf("family  Q       |a|,|b|  cases  node error (2^-52)  weight error   bit-exact\n");
  for (const auto& [key, wk] : worst) {
    const bool mod = std::get<2>(key);
    char bit_exact[32] = "";
    if (!mod) std::snprintf(bit_exact, sizeof bit_exact, "%.2g", wk.bit_exact);
    // Node errors are shown in units of 2^-52, so 4.4e-16 prints as about 2.
    std::printf("%-7s %-7s %-8s %5d  %18.2f  %12.2g  %10s\n", std::get<0>(key).c_str(),
                label[key].c_str(), mod ? "<= 5" : "> 5", wk.cases, wk.node / 0x1p-52, wk.weight,
                bit_exact);
  }
}

}  // namespace rule_references
