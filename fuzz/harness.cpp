// What every input checks, whatever the routine:
//  - nothing is written outside the documented elements of an output (each
//    output sits between guard elements holding a signalling NaN, a value
//    that IEEE arithmetic never produces), and every documented element is
//    written when the routine succeeds;
//  - inputs are never written, and are read only within their size (each
//    is its own heap block of exactly that size, for AddressSanitizer);
//  - statuses are those the routine may return: 0, 8 or -2 at most;
//  - a caller's work array and a NULL one give the same bits.
// Where the header promises an exact identity (the _e forms, closed forms,
// gj layout and zeros, matrix entry and single interpolant) it is checked
// to the bit. Leaks are LeakSanitizer's to find.
#include "harness.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "family_routines.h"
#include "velquad.h"
#include "velquad_gsl.h"

#include "../src/strict_fp.h"

namespace velquad_fuzz {
namespace {

[[noreturn]] void fail(const char* routine, const char* what, long detail = -1) {
  std::fprintf(stderr, "fuzz: %s: %s (%ld)\n", routine, what, detail);
  std::abort();
}

std::uint64_t bits(double v) {
  std::uint64_t u;
  std::memcpy(&u, &v, sizeof u);
  return u;
}

// Equal to the bit, any NaN matching any NaN.
bool same(double a, double b) { return bits(a) == bits(b) || (std::isnan(a) && std::isnan(b)); }

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Parameters and points that sit on the edges of the formulas: the ends of
// the interval and just inside them, the poles of gamma (a, b = -1, -2),
// where gamma leaves the double range, and the IEEE specials.
constexpr double kSpecials[] = {0.0,
                                -0.0,
                                1.0,
                                -1.0,
                                0.5,
                                -0.5,
                                2.0,
                                -2.0,
                                -1.5,
                                1.5,
                                kNaN,
                                kInf,
                                -kInf,
                                1e308,
                                -1e308,
                                1e-310,
                                -1e-310,
                                2.2250738585072014e-308,
                                1e16,
                                -1e16,
                                1.0 - 1.1102230246251565e-16,
                                -1.0 + 1.1102230246251565e-16,
                                1.0 + 2.220446049250313e-16,
                                -1.0 - 2.220446049250313e-16,
                                170.0,
                                171.5,
                                -0.999,
                                100.0,
                                1e6,
                                0.25,
                                -0.75,
                                3.0,
                                6.5e-14,
                                -6.7e-14};
constexpr std::size_t kSpecialCount = sizeof kSpecials / sizeof kSpecials[0];

// The input as a stream of choices; past its end every choice is 0.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : p_(data), n_(size) {}
  std::uint8_t byte() {
    if (n_ == 0) return 0;
    --n_;
    return *p_++;
  }
  // A count in -4..67: empty and negative counts, and up to a little past
  // the 64 that keeps a run short.
  int count() { return static_cast<int>(byte() % 72) - 4; }
  double value() {
    const std::uint8_t t = byte();
    if ((t & 3) == 0) {
      std::uint64_t u = 0;
      for (int k = 0; k < 8; ++k) u = (u << 8) | byte();
      double v;
      std::memcpy(&v, &u, sizeof v);
      return v;
    }
    return kSpecials[(t >> 2) % kSpecialCount];
  }
  int any_int() {
    std::uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u = (u << 8) | byte();
    int v;
    std::memcpy(&v, &u, sizeof v);
    return v;
  }

 private:
  const std::uint8_t* p_;
  std::size_t n_;
};

std::size_t size_of(int n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

// A signalling NaN with a payload of its own: arithmetic quiets every NaN
// it touches, so no routine can write this pattern.
constexpr std::uint64_t kSentinel = 0x7ff4badc0ffee5edULL;
constexpr std::size_t kGuard = 8;

double sentinel() {
  double v;
  std::memcpy(&v, &kSentinel, sizeof v);
  return v;
}

// An output of n elements between guards.
class Output {
 public:
  explicit Output(std::size_t n) : n_(n), v_(n + 2 * kGuard, sentinel()) {}
  double* data() { return v_.data() + kGuard; }
  double operator[](std::size_t k) const { return v_[kGuard + k]; }
  std::size_t size() const { return n_; }
  bool written(std::size_t k) const { return bits(v_[kGuard + k]) != kSentinel; }
  void check(const char* routine) const {
    for (std::size_t k = 0; k < kGuard; ++k) {
      if (bits(v_[k]) != kSentinel) fail(routine, "wrote before its output", -long(kGuard - k));
      if (bits(v_[kGuard + n_ + k]) != kSentinel) fail(routine, "wrote past its output", long(k));
    }
  }
  void check_all_written(const char* routine) const {
    check(routine);
    for (std::size_t k = 0; k < n_; ++k)
      if (!written(k)) fail(routine, "left an element unwritten", long(k));
  }

 private:
  std::size_t n_;
  std::vector<double> v_;
};

// An input of exactly n elements in its own heap block, with a copy to
// show that it was not written.
class Input {
 public:
  explicit Input(std::size_t n) : n_(n), p_(new double[n]), copy_(n) {}
  double* data() { return p_.get(); }
  const double* data() const { return p_.get(); }
  double& operator[](std::size_t k) { return p_[k]; }
  std::size_t size() const { return n_; }
  void seal() {
    if (n_ != 0) std::memcpy(copy_.data(), p_.get(), n_ * sizeof(double));
  }
  void check(const char* routine) const {
    if (n_ != 0 && std::memcmp(copy_.data(), p_.get(), n_ * sizeof(double)) != 0)
      fail(routine, "wrote into an input");
  }

 private:
  std::size_t n_;
  std::unique_ptr<double[]> p_;
  std::vector<double> copy_;
};

// Scratch of exactly n elements, holding garbage, or no work array at all.
class Work {
 public:
  Work(bool given, std::size_t n) : p_(given ? new double[n] : nullptr) {
    for (std::size_t k = 0; given && k < n; ++k) p_[k] = sentinel();
  }
  double* get() { return p_.get(); }

 private:
  std::unique_ptr<double[]> p_;
};

// range: the routine may say that its results, or the values they are
// formed from, are outside the double range (or its parameters beyond what
// it can form).
void check_status(const char* routine, int status, bool enomem, bool emaxiter, bool range = false) {
  if (status == JAC_SUCCESS) return;
  if (status == JAC_ENOMEM && enomem) return;
  if (status == JAC_EMAXITER && emaxiter) return;
  if ((status == JAC_ERANGE || status == JAC_EDOM) && range) return;
  fail(routine, "returned a status it may not return", status);
}

void check_same(const char* routine, const Output& a, const Output& b, const char* what) {
  for (std::size_t k = 0; k < a.size(); ++k)
    if (bits(a[k]) != bits(b[k])) fail(routine, what, long(k));
}

// ---- The families ----------------------------------------------------------
using Family = FamilyRoutines;

const Family& family(Reader& in) {
  return kFamilies[in.byte() % (sizeof kFamilies / sizeof kFamilies[0])];
}

// Nodes for an operator: the family's own, the family's own with one
// replaced or duplicated, or arbitrary values.
void fill_nodes(Reader& in, const Family& f, Input& z, int Q, double a, double b) {
  const std::size_t m = z.size();
  const std::uint8_t mode = in.byte() % 4;
  if (mode == 0 || m == 0) {
    for (std::size_t k = 0; k < m; ++k) z[k] = in.value();
    return;
  }
  Output nodes(m);
  f.zeros(nodes.data(), Q, a, b);
  for (std::size_t k = 0; k < m; ++k) z[k] = nodes.written(k) ? nodes[k] : in.value();
  const std::size_t k = in.byte() % m;
  if (mode == 2) z[k] = in.value();
  if (mode == 3 && m > 1) z[k == 0 ? 1 : k] = z[k == 0 ? 0 : k - 1];
}

void fill_points(Reader& in, Input& x, const Input& z) {
  for (std::size_t k = 0; k < x.size(); ++k) {
    // Now and then a point on a node or within the coincidence tolerance.
    const std::uint8_t t = in.byte();
    if (t < 32 && z.size() > 0) {
      x[k] = z.data()[t % z.size()] + (t & 1 ? 0.0 : 6e-14);
    } else {
      x[k] = in.value();
    }
  }
}

// ---- Routines ----------------------------------------------------------------
void scalar_polynomials(Reader& in) {
  const double x = in.value(), a = in.value(), b = in.value();
  const std::uint8_t t = in.byte();
  // Degrees of any sign; the most negative ones check that n - 1 does not
  // wrap. Large positive degrees only cost time and are left out.
  const int n = t < 8 ? std::numeric_limits<int>::min() + t : in.count();
  jac_result r{sentinel(), sentinel()};

  const double p = jac_jacobi(x, n, a, b);
  check_status("jac_jacobi_e", jac_jacobi_e(x, n, a, b, &r), false, false);
  if (!same(r.val, p) || r.err != 0.0) fail("jac_jacobi_e", "differs from jac_jacobi");
  if (n < 0 && !std::isnan(p)) fail("jac_jacobi", "a negative degree has a value", n);

  const double dp = jac_djacobi(x, n, a, b);
  r = {sentinel(), sentinel()};
  check_status("jac_djacobi_e", jac_djacobi_e(x, n, a, b, &r), false, false);
  // Degree 1 is a closed form in the plain form only; elsewhere the two
  // take the same steps.
  if ((n != 1 && !same(r.val, dp)) || r.err != 0.0)
    fail("jac_djacobi_e", "differs from jac_djacobi");
  if (n < 0 && !std::isnan(dp)) fail("jac_djacobi", "a negative degree has a value", n);

  if (!same(jac_jacobi_P0(x, a, b), 1.0)) fail("jac_jacobi_P0", "is not 1");
  if (!same(jac_jacobi_P1(x, a, b), jac_jacobi(x, 1, a, b))) fail("jac_jacobi_P1", "differs");
  if (!same(jac_djacobi_P0(x, a, b), 0.0)) fail("jac_djacobi_P0", "is not 0");
  if (!same(jac_djacobi_P1(x, a, b), jac_djacobi(x, 1, a, b))) fail("jac_djacobi_P1", "differs");
  using ClosedE = int (*)(double, double, double, jac_result*);
  using Closed = double (*)(double, double, double);
  const struct {
    const char* name;
    ClosedE e;
    Closed plain;
  } closed[] = {{"jac_jacobi_P0_e", jac_jacobi_P0_e, jac_jacobi_P0},
                {"jac_jacobi_P1_e", jac_jacobi_P1_e, jac_jacobi_P1},
                {"jac_djacobi_P0_e", jac_djacobi_P0_e, jac_djacobi_P0},
                {"jac_djacobi_P1_e", jac_djacobi_P1_e, jac_djacobi_P1}};
  for (const auto& c : closed) {
    r = {sentinel(), sentinel()};
    check_status(c.name, c.e(x, a, b, &r), false, false);
    if (!same(r.val, c.plain(x, a, b)) || r.err != 0.0) fail(c.name, "differs from its plain form");
  }
}

void special_functions(Reader& in) {
  const double x = in.value();
  const int n = in.any_int();
  const double g1 = gsl_sf_gamma(x + 1.0);
  if (!same(gsl_sf_fact(x), g1)) fail("gsl_sf_fact", "is not Gamma(x + 1)");
  static_cast<void>(gsl_sf_gamma(x));
  static_cast<void>(gsl_pow_int(x, n));
  if (!same(gsl_pow_int(x, 0), 1.0)) fail("gsl_pow_int", "x^0 is not 1");
  if (!same(gsl_pow_int(x, 1), x)) fail("gsl_pow_int", "x^1 is not x");
  // The mass: NaN in both exactly when refused, else a finite logarithm and
  // a positive mass, infinite only with JAC_ERANGE.
  const double a = in.value(), b = in.value();
  double mass = sentinel(), log_mass = sentinel();
  const int status = jac_weight_mass(a, b, &mass, &log_mass);
  if (status == JAC_EDOM) {
    if (!std::isnan(mass) || !std::isnan(log_mass)) fail("jac_weight_mass", "refused but not NaN");
  } else if (!std::isfinite(log_mass) || !(mass > 0.0) ||
             (status == JAC_ERANGE) != (mass == HUGE_VAL) || status > JAC_ERANGE) {
    fail("jac_weight_mass", "mass, logarithm and status disagree");
  }
}

void many_point_polynomials(Reader& in) {
  const bool derivative = in.byte() & 1;
  const char* name = derivative ? "jac_djacobi_array" : "jac_jacobi_array";
  auto routine = derivative ? jac_djacobi_array : jac_jacobi_array;
  const int np = in.count(), n = in.byte() < 16 ? std::numeric_limits<int>::min() : in.count();
  const double a = in.value(), b = in.value();
  const std::size_t m = size_of(np);
  Input x(m);
  for (std::size_t k = 0; k < m; ++k) x[k] = in.value();
  x.seal();

  Output with_work(m), without(m);
  Work work(true, 2 * m);
  check_status(name, routine(np, x.data(), n, with_work.data(), a, b, work.get()), false, false);
  const int status = routine(np, x.data(), n, without.data(), a, b, nullptr);
  check_status(name, status, true, false);
  x.check(name);
  with_work.check_all_written(name);
  if (status != JAC_SUCCESS) return;
  without.check_all_written(name);
  check_same(name, with_work, without, "work array and heap scratch differ");
  for (std::size_t k = 0; k < m; ++k) {
    if (n < 0 && !std::isnan(without[k])) fail(name, "a negative degree has a value", n);
    if (n == 0 && !same(without[k], derivative ? 0.0 : 1.0)) fail(name, "wrong degree 0", long(k));
  }
}

void nodes(Reader& in) {
  const Family& f = family(in);
  const int Q = in.count();
  const double a = in.value(), b = in.value();
  const std::size_t m = size_of(Q);

  Output z(m);
  const int status = f.zeros(z.data(), Q, a, b);
  check_status(f.name, status, false, true);
  z.check(f.name);
  // The fixed ends are written first, then the zeros in order until one
  // is not found.
  if (f.fixed_minus && m > 0 && !(m == 1 && f.fixed_plus) && !same(z[0], -1.0))
    fail(f.name, "z[0] is not -1");
  if (f.fixed_plus && m > 0 && !same(z[m - 1], 1.0)) fail(f.name, "z[Q-1] is not +1");
  const std::size_t end = m - (f.fixed_plus && m > 0 ? 1 : 0);
  std::size_t k = f.fixed_minus && m > 0 ? 1 : 0;
  if (k > end) k = end;  // one glj node: both ends, no zeros
  while (k < end && z.written(k)) ++k;
  const std::size_t first_unwritten = k;
  while (k < end && !z.written(k)) ++k;
  if (k != end) fail(f.name, "wrote a zero after one it did not find", long(k));
  if (status == JAC_SUCCESS && first_unwritten != end) fail(f.name, "left a node unwritten");

  if (&f == &kFamilies[0]) {
    Output zz(m);
    const int s2 = jac_jacobi_zeros(zz.data(), Q, a, b);
    zz.check("jac_jacobi_zeros");
    if (s2 != status) fail("jac_jacobi_zeros", "status differs from the gj layout", s2);
    check_same("jac_jacobi_zeros", z, zz, "differs from the gj layout");
  }
}

// Weights (k = 2, Q elements) and differentiation matrices (k = 3, Q^2).
void at_nodes(Reader& in, bool matrix) {
  const Family& f = family(in);
  const int Q = in.count();
  const double a = in.value(), b = in.value();
  const std::size_t m = size_of(Q);
  const char* name = matrix ? "diffmat" : "weights";
  auto routine = matrix ? f.diffmat : f.weights;
  Input z(m);
  fill_nodes(in, f, z, Q, a, b);
  z.seal();

  const std::size_t out = matrix ? m * m : m;
  Output with_work(out), without(out);
  Work work(true, (matrix ? 3 : 2) * m);
  const int given = routine(z.data(), with_work.data(), Q, a, b, work.get());
  check_status(name, given, false, false, true);
  const int status = routine(z.data(), without.data(), Q, a, b, nullptr);
  check_status(name, status, true, false, true);
  z.check(name);
  with_work.check_all_written(name);
  if (status == JAC_ENOMEM) {
    for (std::size_t k = 0; k < out; ++k)
      if (without.written(k)) fail(name, "wrote although its scratch request failed", long(k));
    return;
  }
  without.check_all_written(name);
  if (status != given) fail(name, "work array and heap scratch give different statuses", status);
  check_same(name, with_work, without, "work array and heap scratch differ");
  if (matrix && Q < f.min_nodes)
    for (std::size_t k = 0; k < out; ++k)
      if (!std::isnan(without[k])) fail(name, "a matrix below its fewest nodes is not NaN");
}

void interpolants(Reader& in) {
  const Family& f = family(in);
  const int Q = in.count(), np = in.count();
  const double a = in.value(), b = in.value();
  const std::size_t m = size_of(Q), rows = size_of(np);
  Input z(m), x(rows);
  fill_nodes(in, f, z, Q, a, b);
  fill_points(in, x, z);
  z.seal();
  x.seal();

  Output I(rows * m);
  check_status("interpmat", f.interpmat(I.data(), x.data(), np, z.data(), Q, a, b), false, false);
  z.check("interpmat");
  x.check("interpmat");
  I.check_all_written("interpmat");
  // The matrix is the single interpolant, entry by entry.
  for (std::size_t i = 0; i < rows; ++i) {
    for (std::size_t j = 0; j < m; ++j) {
      const double h = f.lagrange(static_cast<int>(j), x[i], Q, z.data(), a, b);
      if (!same(I[i * m + j], h)) fail("interpmat", "differs from lagrange", long(i * m + j));
      if (Q < f.min_nodes && !std::isnan(h)) fail("lagrange", "below its fewest nodes");
      if (Q >= f.min_nodes && std::fabs(x[i] - z[j]) < 300 * 2.220446049250313e-16 && h != 1.0)
        fail("lagrange", "is not 1 at its node", long(j));
    }
  }
  // Below the fewest nodes the index is not looked at.
  if (m == 0 && rows > 0 && !std::isnan(f.lagrange(0, x[0], Q, z.data(), a, b)))
    fail("lagrange", "without nodes is not NaN");
}

// Rules at any size: a status it may return; nothing written for a domain
// error; every element written otherwise, and for a rule that succeeds
// ascending nodes (equal where the doubles do not resolve them) with the
// fixed ends exactly +-1 and finite weights >= 0. The rule with its
// barycentric weights in one call: the same bits as the rule, and its
// status or JAC_ERANGE (the weights alone likewise).
void fast_rules(Reader& in) {
  const Family& f = family(in);
  const std::uint8_t t = in.byte();
  // Mostly small counts; now and then one for the large-degree methods.
  const int Q = t < 32 ? 100 + 4 * t : in.count();
  const double a = in.value(), b = in.value();
  const std::size_t m = size_of(Q);
  Output z(m), w(m);
  const int status = f.rule(z.data(), w.data(), Q, a, b);
  if (status != JAC_SUCCESS && status != JAC_EDOM && status != JAC_ERANGE && status != JAC_ENOMEM)
    fail(f.name, "rule: a status it may not return", status);
  z.check(f.name);
  w.check(f.name);
  Output zl(m), wl(m), ll(m);
  const int bary = f.rule_barycentric(zl.data(), wl.data(), ll.data(), Q, a, b);
  if (bary != status && !(status == JAC_SUCCESS && bary == JAC_ERANGE))
    fail(f.name, "rule with barycentric weights: status differs from the rule's");
  zl.check(f.name);
  wl.check(f.name);
  ll.check(f.name);
  check_same(f.name, z, zl, "rule with barycentric weights: nodes differ");
  check_same(f.name, w, wl, "rule with barycentric weights: weights differ");
  const bool domain =
      (Q == 0 || Q >= f.min_nodes) && std::isfinite(a) && std::isfinite(b) && a > -1.0 && b > -1.0;
  if (domain == (status == JAC_EDOM)) fail(f.name, "rule: domain error misreported", status);
  if (status == JAC_EDOM) {
    for (std::size_t k = 0; k < m; ++k)
      if (z.written(k) || w.written(k) || ll.written(k))
        fail(f.name, "rule: wrote on a domain error", long(k));
    return;
  }
  z.check_all_written(f.name);
  w.check_all_written(f.name);
  if (status != JAC_SUCCESS || m == 0) return;
  if (f.fixed_minus && !same(z[0], -1.0)) fail(f.name, "rule: z[0] is not -1");
  if (f.fixed_plus && !same(z[m - 1], 1.0)) fail(f.name, "rule: z[Q-1] is not +1");
  for (std::size_t k = 0; k < m; ++k) {
    if (k > 0 && !(z[k] >= z[k - 1])) fail(f.name, "rule: nodes not ascending", long(k));
    if (!(z[k] >= -1.0 && z[k] <= 1.0)) fail(f.name, "rule: node outside [-1, 1]", long(k));
    if (!(w[k] >= 0.0 && std::isfinite(w[k]))) fail(f.name, "rule: weight negative", long(k));
  }
  // The rule's barycentric weights: its status, the same bits with and
  // without a work array, the largest exactly 1, the last positive and the
  // signs alternating.
  Output lambda(m), lambda_work(m);
  Work work(true, 2 * m);
  if (f.barycentric_weights(lambda.data(), Q, a, b, nullptr) != bary ||
      f.barycentric_weights(lambda_work.data(), Q, a, b, work.get()) != bary)
    fail(f.name, "barycentric weights: status differs from the rule's");
  lambda.check_all_written(f.name);
  check_same(f.name, lambda, lambda_work, "barycentric weights: work array and heap differ");
  check_same(f.name, lambda, ll, "rule with barycentric weights: lambda differs");
  if (bary == JAC_SUCCESS) {
    double largest = 0.0;
    for (std::size_t k = 0; k < m; ++k) {
      largest = std::fmax(largest, std::fabs(lambda[k]));
      if (!((lambda[k] > 0.0) == ((m - 1 - k) % 2 == 0) && std::isfinite(lambda[k])))
        fail(f.name, "barycentric weights: wrong sign", long(k));
    }
    if (largest != 1.0) fail(f.name, "barycentric weights: largest is not 1");
  }
  // A slice of the rule: the bits of the same entries of the rule, and
  // nothing written outside it.
  const std::size_t first = in.byte() * m / 256, count = (in.byte() * (m - first) + 255) / 256;
  Output zs(count), ws(count);
  const int fi = static_cast<int>(first), ci = static_cast<int>(count);
  if (f.part(zs.data(), ws.data(), Q, a, b, fi, ci) != JAC_SUCCESS)
    fail(f.name, "part: fails where the rule succeeds");
  zs.check(f.name);
  ws.check(f.name);
  zs.check_all_written(f.name);
  ws.check_all_written(f.name);
  for (std::size_t k = 0; k < count; ++k)
    if (!same(zs[k], z[first + k]) || !same(ws[k], w[first + k]))
      fail(f.name, "part: a slice differs from the rule", long(first + k));
  // With the barycentric magnitudes: the same slice, or JAC_ERANGE.
  Output zp(count), wp(count), lp(count);
  const int sl = f.part_lambda(zp.data(), wp.data(), lp.data(), Q, a, b, fi, ci);
  if (sl != JAC_SUCCESS && sl != JAC_ERANGE)
    fail(f.name, "part_lambda: a status it may not return");
  zp.check(f.name);
  wp.check(f.name);
  lp.check(f.name);
  if (sl == JAC_SUCCESS) {
    for (std::size_t k = 0; k < count; ++k)
      if (!same(zp[k], zs[k]) || !same(wp[k], ws[k]) || !std::isfinite(lp[k]))
        fail(f.name, "part_lambda: differs from the slice", long(first + k));
  }
  // The probabilities: at moderate parameters, from four nodes on, and
  // where the weights sum to the mass, the same nodes and the weights
  // divided by the mass.
  double mass = 0.0, log_mass = 0.0;
  if (jac_weight_mass(a, b, &mass, &log_mass) == JAC_EDOM) return;
  if (Q <= 3 || std::fabs(a) > 30.0 || std::fabs(b) > 30.0) return;
  double sum = 0.0;
  for (std::size_t k = 0; k < m; ++k) sum += std::fmin(w[k] / mass, 1.0);
  if (!(std::fabs(sum - 1.0) <= 1e-12 * (1.0 + 0.01 * Q))) return;  // not the rule's own then
  Output zq(m), p(m);
  double log_p = 0.0;
  if (f.prob_rule(zq.data(), p.data(), Q, a, b, &log_p) != status || !same(log_p, log_mass))
    fail(f.name, "probabilities: status or log of the mass differs");
  check_same(f.name, z, zq, "probabilities: nodes differ from the rule's");
  for (std::size_t k = 0; k < m; ++k)
    if (!same(p[k], std::fmin(w[k] / mass, 1.0)))
      fail(f.name, "probabilities: not the weights over the mass", long(k));
}

// A slice of the probabilities: the rule's log of the mass, its refusal,
// and where the rule succeeds the bits of its entries and nothing written
// outside them; with the barycentric magnitudes the same slice or
// JAC_ERANGE.
void prob_slice(Reader& in, const Family& f, int Q, double a, double b, int status, const Output& z,
                const Output& p) {
  const std::size_t m = size_of(Q);
  const std::size_t first = in.byte() * m / 256, count = (in.byte() * (m - first) + 255) / 256;
  const int fi = static_cast<int>(first), ci = static_cast<int>(count);
  Output zs(count), ps(count), zl(count), pl(count), ll(count);
  double log_s = 0.0, log_l = 0.0, log_m = 0.0;
  const int ss = f.prob_part(zs.data(), ps.data(), Q, a, b, fi, ci, &log_s);
  const int sl = f.prob_part_lambda(zl.data(), pl.data(), ll.data(), Q, a, b, fi, ci, &log_l);
  for (const Output* o : {&zs, &ps, &zl, &pl, &ll}) o->check(f.name);
  double mass = 0.0;
  jac_weight_mass(a, b, &mass, &log_m);
  if (!same(log_s, log_m) || !same(log_l, log_m))
    fail(f.name, "probability slice: log of the mass differs");
  if (status == JAC_EDOM) {
    if (ss != JAC_EDOM || sl != JAC_EDOM) fail(f.name, "probability slice: domain misreported");
    for (std::size_t k = 0; k < count; ++k)
      if (zs.written(k) || ps.written(k)) fail(f.name, "probability slice: wrote on EDOM");
    return;
  }
  if (status != JAC_SUCCESS) return;
  if (ss != JAC_SUCCESS) fail(f.name, "probability slice: fails where the rule succeeds", ss);
  if (sl != JAC_SUCCESS && sl != JAC_ERANGE)
    fail(f.name, "probability slice with lambda: a status it may not return", sl);
  for (std::size_t k = 0; k < count; ++k) {
    if (!same(zs[k], z[first + k]) || !same(ps[k], p[first + k]))
      fail(f.name, "probability slice: differs from the rule", long(first + k));
    if (sl == JAC_SUCCESS && (!same(zl[k], zs[k]) || !same(pl[k], ps[k]) || !std::isfinite(ll[k])))
      fail(f.name, "probability slice with lambda: differs from the slice", long(first + k));
  }
}

// The probabilities at any parameters: a status they may return, nothing
// but the nodes and probabilities written, and where they succeed
// ascending nodes (equal where the doubles do not resolve them),
// probabilities in [0, 1] summing to 1 (Q up to 1000, parameters up to
// 1e4), a finite log of the mass; up to Q = 1000 they succeed wherever the
// mass is defined.
void prob_rules(Reader& in) {
  const Family& f = family(in);
  const int Q = in.byte() < 128 ? in.byte() : in.count();
  const double a = in.value(), b = in.value();
  const std::size_t m = size_of(Q);
  Output z(m), p(m);
  double log_mass = 0.0, mass = 0.0, log_m = 0.0;
  const int status = f.prob_rule(z.data(), p.data(), Q, a, b, &log_mass);
  z.check(f.name);
  p.check(f.name);
  const int mass_status = jac_weight_mass(a, b, &mass, &log_m);
  const bool domain = Q >= 0 && (Q == 0 || Q >= f.min_nodes) && mass_status != JAC_EDOM;
  prob_slice(in, f, Q, a, b, status, z, p);
  if (!domain) {
    if (status != JAC_EDOM) fail(f.name, "probabilities: domain error misreported", status);
    return;
  }
  if (!same(log_mass, log_m)) fail(f.name, "probabilities: log of the mass differs");
  if (Q <= 1000 ? status != JAC_SUCCESS : (status != JAC_SUCCESS && status != JAC_ERANGE))
    fail(f.name, "probabilities: a status they may not return", status);
  if (status != JAC_SUCCESS) return;
  double sum = 0.0;
  for (std::size_t k = 0; k < m; ++k) {
    if (k > 0 && !(z[k] >= z[k - 1])) fail(f.name, "probabilities: nodes not ascending", long(k));
    if (!(p[k] >= 0.0 && p[k] <= 1.0)) fail(f.name, "probabilities: not in [0, 1]", long(k));
    sum += p[k];
  }
  // Past parameters of 1e4 the nodes crowd an end so closely that their
  // doubles no longer resolve 1 -+ x to the digits the sum needs.
  if (m > 0 && Q <= 1000 && std::fmax(std::fabs(a), std::fabs(b)) <= 1e4 &&
      !(std::fabs(sum - 1.0) <= 1e-10))
    fail(f.name, "probabilities: sum is not 1");
}

double increasing_sum(std::size_t m, const double* f, const double* v) {
  double sum = 0.0;
  for (std::size_t k = 0; k < m; ++k) sum += f[k] * v[k];
  return sum;
}

void apply_kernels(Reader& in) {
  const int Q = in.count(), np = in.count();
  const std::size_t m = size_of(Q), rows = size_of(np);
  Input f(m), w(m), D(m * m), I(Q < 0 ? 0 : rows * m);
  for (Input* v : {&f, &w, &D, &I})
    for (std::size_t k = 0; k < v->size(); ++k) (*v)[k] = in.value();
  for (Input* v : {&f, &w, &D, &I}) v->seal();

  const double s = jac_integrate(Q, f.data(), w.data());
  if (!same(s, increasing_sum(m, f.data(), w.data()))) fail("jac_integrate", "wrong sum");

  Output df(m);
  check_status("jac_differentiate", jac_differentiate(Q, f.data(), D.data(), df.data()), false,
               false);
  df.check_all_written("jac_differentiate");
  for (std::size_t i = 0; i < m; ++i)
    if (!same(df[i], increasing_sum(m, f.data(), D.data() + i * m)))
      fail("jac_differentiate", "wrong sum", long(i));

  const std::size_t out = Q < 0 ? 0 : rows;
  Output fi(out);
  check_status("jac_interpolate", jac_interpolate(Q, np, I.data(), f.data(), fi.data()), false,
               false);
  fi.check_all_written("jac_interpolate");
  for (std::size_t i = 0; i < out; ++i)
    if (!same(fi[i], increasing_sum(m, f.data(), I.data() + i * m)))
      fail("jac_interpolate", "wrong sum", long(i));
  for (const Input* v : {&f, &w, &D, &I}) v->check("apply kernels");
}

// Barycentric weights of the nodes (or arbitrary weights), then every
// barycentric operator with them.
void barycentric(Reader& in) {
  const Family& f = family(in);
  const int Q = in.count(), np = in.count();
  const double a = in.value(), b = in.value();
  const std::size_t m = size_of(Q), rows = size_of(np);
  Input z(m), x(rows), fz(m);
  fill_nodes(in, f, z, Q, a, b);
  fill_points(in, x, z);
  for (std::size_t k = 0; k < m; ++k) fz[k] = in.value();
  z.seal();
  x.seal();
  fz.seal();

  Output with_work(m), without(m);
  Work work(true, m);
  const char* name = "jac_barycentric_weights";
  const int given = jac_barycentric_weights(z.data(), with_work.data(), Q, work.get());
  const int status = jac_barycentric_weights(z.data(), without.data(), Q, nullptr);
  if (given != JAC_SUCCESS && given != JAC_EDOM) fail(name, "returned a status it may not", given);
  if (status != given && status != JAC_ENOMEM) fail(name, "status depends on the work array");
  z.check(name);
  with_work.check_all_written(name);
  if (status != JAC_ENOMEM) check_same(name, with_work, without, "work array and heap differ");
  double largest = 0.0;
  for (std::size_t k = 0; k < m; ++k) largest = std::fmax(largest, std::fabs(with_work[k]));
  if (given == JAC_SUCCESS && m > 0 && largest != 1.0) fail(name, "largest weight is not 1");
  if (given == JAC_EDOM)
    for (std::size_t k = 0; k < m; ++k)
      if (!std::isnan(with_work[k])) fail(name, "refused nodes but wrote a weight", long(k));

  // Arbitrary weights when the nodes have none.
  Input lambda(m);
  for (std::size_t k = 0; k < m; ++k) lambda[k] = given == JAC_SUCCESS ? with_work[k] : in.value();
  lambda.seal();

  Output fx(rows), I(rows * m), D(m * m), df(m);
  name = "jac_barycentric_apply";
  check_status(
      name, jac_barycentric_apply(Q, np, z.data(), lambda.data(), fz.data(), x.data(), fx.data()),
      false, false);
  fx.check_all_written(name);
  check_status("jac_barycentric_interpmat",
               jac_barycentric_interpmat(I.data(), x.data(), np, z.data(), Q, lambda.data()), false,
               false);
  I.check_all_written("jac_barycentric_interpmat");
  check_status("jac_barycentric_diffmat",
               jac_barycentric_diffmat(z.data(), D.data(), Q, lambda.data()), false, false);
  D.check_all_written("jac_barycentric_diffmat");
  check_status("jac_barycentric_differentiate",
               jac_barycentric_differentiate(Q, z.data(), lambda.data(), fz.data(), df.data()),
               false, false);
  df.check_all_written("jac_barycentric_differentiate");
  for (const Input* v : {&z, &x, &fz, &lambda}) v->check("barycentric operators");

  for (std::size_t i = 0; i < rows; ++i) {
    const double single = jac_barycentric_interp(x[i], Q, z.data(), lambda.data(), fz.data());
    if (!same(single, fx[i])) fail(name, "differs from jac_barycentric_interp", long(i));
    if (!std::isfinite(x[i]) && !std::isnan(single)) fail(name, "a non-finite point has a value");
    // On a node of valid nodes: the nodal value and the unit row, exactly.
    if (given != JAC_SUCCESS || !std::isfinite(x[i])) continue;
    for (std::size_t j = 0; j < m; ++j) {
      if (x[i] != z[j]) continue;
      if (!same(single, fz[j])) fail(name, "is not the nodal value at a node", long(j));
      for (std::size_t k = 0; k < m; ++k)
        if (I[i * m + k] != (k == j ? 1.0 : 0.0))
          fail("jac_barycentric_interpmat", "row of a node is not its unit row", long(k));
    }
  }
}

// Derivative matrices of any order and integration matrices of the nodes,
// every degree of a basis at arbitrary points, series and coefficients:
// refusals write nothing (bad k, n, counts or parameters) or NaN into every
// element (bad nodes), successes every element; work arrays and NULL give
// the same bits; order 1 is the first-derivative matrix and every column
// of P_k the single-degree evaluators' values, to the bit.
void spectral(Reader& in) {
  const Family& f = family(in);
  const int Q = in.count();
  const double a = in.value(), b = in.value();
  const int k = static_cast<int>(in.byte() % 8) - 1;
  const double from = in.value();
  const std::size_t m = size_of(Q);
  Input z(m), lambda(m);
  fill_nodes(in, f, z, Q, a, b);
  z.seal();
  Output l0(m);
  const bool weighted = jac_barycentric_weights(z.data(), l0.data(), Q, nullptr) == JAC_SUCCESS;
  for (std::size_t j = 0; j < m; ++j) lambda[j] = weighted ? l0[j] : in.value();
  lambda.seal();

  struct NodeMatrix {
    const char* name;
    int status_work, status_heap;
    Output with, without;
    explicit NodeMatrix(const char* n, std::size_t size) : name(n), with(size), without(size) {}
  };
  const std::size_t mm = m * m;
  NodeMatrix dk("jac_barycentric_diffmat_k", mm), bi("jac_barycentric_intmat", mm);
  {
    Work work(true, 2 * m);
    dk.status_work =
        jac_barycentric_diffmat_k(z.data(), dk.with.data(), Q, lambda.data(), k, work.get());
    dk.status_heap =
        jac_barycentric_diffmat_k(z.data(), dk.without.data(), Q, lambda.data(), k, nullptr);
  }
  {
    Work work(true, 18 * m + 18);
    bi.status_work =
        jac_barycentric_intmat(z.data(), bi.with.data(), Q, lambda.data(), from, work.get());
    bi.status_heap =
        jac_barycentric_intmat(z.data(), bi.without.data(), Q, lambda.data(), from, nullptr);
  }
  for (NodeMatrix* op : {&dk, &bi}) {
    const int s = op->status_work;
    if (s != JAC_SUCCESS && s != JAC_EDOM) fail(op->name, "returned a status it may not", s);
    if (op->status_heap != s && op->status_heap != JAC_ENOMEM)
      fail(op->name, "status depends on the work array");
    op->with.check(op->name);
    if (op->status_heap != JAC_ENOMEM)
      check_same(op->name, op->with, op->without, "work array and heap differ");
    const bool refused_k = op == &dk && k < 1;
    for (std::size_t t = 0; t < mm; ++t) {
      if (refused_k ? op->with.written(t) : !op->with.written(t))
        fail(op->name, refused_k ? "refused k but wrote" : "left an element unwritten", long(t));
      if (s == JAC_EDOM && !refused_k && !std::isnan(op->with[t]))
        fail(op->name, "refused the nodes but wrote a number", long(t));
    }
  }
  if (k == 1 && dk.status_work == JAC_SUCCESS) {
    Output D(mm);
    jac_barycentric_diffmat(z.data(), D.data(), Q, lambda.data());
    check_same("jac_barycentric_diffmat_k", dk.with, D, "order 1 differs from the first");
  }

  // Every degree at arbitrary points.
  const int np = in.count(), n = in.count();
  const int normalized = in.byte() & 1, derivative = static_cast<int>(in.byte() % 3);
  const std::size_t rows = size_of(np);
  Input x(rows);
  fill_points(in, x, z);
  x.seal();
  const bool refuse =
      np < 0 || n < 0 || derivative > 1 ||
      (normalized && !(a > -1.0 && b > -1.0 && std::isfinite(a) && std::isfinite(b)));
  const std::size_t cells = n >= 0 ? rows * size_of(n + 1) : 0;
  Output V(cells);
  const int vs = jac_jacobi_matrix(np, x.data(), n, V.data(), a, b, normalized, derivative);
  if (vs != (refuse ? JAC_EDOM : JAC_SUCCESS)) fail("jac_jacobi_matrix", "wrong status", vs);
  V.check("jac_jacobi_matrix");
  for (std::size_t t = 0; t < cells; ++t)
    if (V.written(t) == refuse) fail("jac_jacobi_matrix", "wrote where it may not", long(t));
  if (!refuse && !normalized) {
    Output one(rows);
    for (int d = 0; d <= n; ++d) {
      if (derivative)
        jac_djacobi_array(np, x.data(), d, one.data(), a, b, nullptr);
      else
        jac_jacobi_array(np, x.data(), d, one.data(), a, b, nullptr);
      for (std::size_t j = 0; j < rows; ++j)
        if (!same(one[j], V[static_cast<std::size_t>(d) * rows + j]))
          fail("jac_jacobi_matrix", "a column differs from the single degree", d);
    }
  }

  // A series of ncoef coefficients at the points.
  const int ncoef = in.count();
  const std::size_t nc = size_of(ncoef);
  Input coef(nc);
  for (std::size_t t = 0; t < nc; ++t) coef[t] = in.value();
  coef.seal();
  Output sw(rows), sh(rows);
  Work series_work(true, 3 * nc);
  const int ss = jac_jacobi_series(np, x.data(), ncoef, coef.data(), sw.data(), a, b, normalized,
                                   series_work.get());
  const int sn =
      jac_jacobi_series(np, x.data(), ncoef, coef.data(), sh.data(), a, b, normalized, nullptr);
  if (ss != JAC_SUCCESS && ss != JAC_EDOM) fail("jac_jacobi_series", "wrong status", ss);
  if (sn != ss && sn != JAC_ENOMEM) fail("jac_jacobi_series", "status depends on the work array");
  sw.check("jac_jacobi_series");
  for (std::size_t j = 0; j < rows; ++j)
    if (sw.written(j) != (ss == JAC_SUCCESS)) fail("jac_jacobi_series", "wrong writes", long(j));
  if (sn == ss) check_same("jac_jacobi_series", sw, sh, "work array and heap differ");

  // Coefficients of nf value vectors on the nodes, with their weights or
  // arbitrary ones.
  const int nf = static_cast<int>(in.byte() % 3);
  Input w(m), fv(m * static_cast<std::size_t>(nf));
  Output rule_w(m);
  const bool rule_weights = in.byte() & 1;
  if (rule_weights) f.weights(z.data(), rule_w.data(), Q, a, b, nullptr);
  for (std::size_t j = 0; j < m; ++j) w[j] = rule_weights ? rule_w[j] : in.value();
  for (std::size_t t = 0; t < fv.size(); ++t) fv[t] = in.value();
  w.seal();
  fv.seal();
  Output cw(fv.size()), ch(fv.size());
  Work coef_work(true, mm + m);
  const int cs = jac_jacobi_coefficients(Q, z.data(), w.data(), nf, fv.data(), cw.data(), a, b,
                                         normalized, coef_work.get());
  const int cn = jac_jacobi_coefficients(Q, z.data(), w.data(), nf, fv.data(), ch.data(), a, b,
                                         normalized, nullptr);
  if (cs != JAC_SUCCESS && cs != JAC_EDOM) fail("jac_jacobi_coefficients", "wrong status", cs);
  if (cn != cs && cn != JAC_ENOMEM) fail("jac_jacobi_coefficients", "status depends on work");
  cw.check("jac_jacobi_coefficients");
  for (std::size_t t = 0; t < cw.size(); ++t)
    if (cw.written(t) != (cs == JAC_SUCCESS)) fail("jac_jacobi_coefficients", "wrong writes");
  if (cn == cs) check_same("jac_jacobi_coefficients", cw, ch, "work array and heap differ");
  for (const Input* v : {&z, &lambda, &x, &coef, &w, &fv}) v->check("spectral operators");
}

}  // namespace

void run_one(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  // The top values of the first byte go to the routines added last, so that
  // the kept cases below them keep their routine.
  const std::uint8_t pick = in.byte();
  if (pick >= 248) return prob_rules(in);
  if (pick >= 240) return barycentric(in);
  if (pick >= 232) return spectral(in);
  switch (pick % 8) {
    case 0:
      scalar_polynomials(in);
      break;
    case 1:
      special_functions(in);
      break;
    case 2:
      many_point_polynomials(in);
      break;
    case 3:
      // The rest of the input, past what the layouts read, chooses a rule
      // at any size: the kept cases keep exercising what they did.
      nodes(in);
      fast_rules(in);
      break;
    case 4:
      at_nodes(in, false);
      break;
    case 5:
      at_nodes(in, true);
      break;
    case 6:
      interpolants(in);
      break;
    default:
      apply_kernels(in);
      break;
  }
}

}  // namespace velquad_fuzz
