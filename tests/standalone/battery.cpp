// The calls: polynomials and their arrays over degrees to 200 and points
// inside, on and beyond [-1, 1] (and IEEE specials); gamma, factorial and
// integer powers across the overflow of Gamma near 171.6; for each family
// and several (alpha, beta), the nodes, weights, differentiation matrix,
// interpolants, interpolation matrix, the three kernels, the barycentric
// weights and operators and the rules at any size, for Q up to 200, where
// the gamma values of the rule constants overflow; long calls under an
// interrupt check. Outputs start out as a marker NaN so that what a routine
// leaves unwritten is compared too.
#include "battery.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace velquad_test {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Copies the bit pattern instead of converting the integer, which would give a large ordinary
// number rather than the NaN with its payload.
double unwritten() {
  double v;
  std::memcpy(&v, &kUnwritten, sizeof v);
  return v;
}

// The arguments go straight to snprintf, so each must match its conversion in format and be a
// plain number or C string. A label is cut at 159 characters, the buffer less its terminator.
template <class... A>
std::string label(const char* format, A... args) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

struct Params {
  double a, b;
};

const std::vector<double> kPoints = {-kInf, -1.5,     -1.0, -0.999, -0.5, -1e-300, 0.0, 0.3,
                                     0.5,   0.999999, 1.0,  1.5,    3.0,  kInf,    kNaN};
const std::vector<int> kDegrees = {-1, 0, 1, 2, 3, 5, 10, 40, 171, 200};
// The last two pairs have a parameter at or below -1, where the weight (1 - x)^a (1 + x)^b has no
// finite integral but the polynomials can still be asked for. kRuleParams keeps both parameters
// above -1, as a quadrature rule needs.
const std::vector<Params> kPolynomialParams = {{0, 0},      {-0.5, -0.5}, {1, 0},   {0.5, 1.5},
                                               {-0.7, 0.3}, {3, 2},       {-1, -1}, {-1.5, 2}};
const std::vector<Params> kRuleParams = {{0, 0}, {-0.5, -0.5}, {0.5, 0.5}, {1, 0},
                                         {0, 1}, {-0.7, 0.3},  {2.5, 1.5}, {10, -0.5}};
// rule() picks scratch by Q % 2 and a flag by Q % 3, and these sizes reach all four combinations:
// 12 (scratch, flag 0), 4 (scratch, flag 1), 3 (null, flag 0) and 7 (null, flag 1). Keep that in
// mind when changing the list.
const std::vector<int> kSizes = {0, 1, 2, 3, 4, 7, 12, 25, 64, 171, 200};

void polynomials(const RoutineTable& t, Record& out) {
  const int np = static_cast<int>(kPoints.size());
  for (const Params& p : kPolynomialParams) {
    for (int basis = 0; basis < 2; ++basis) {
      for (int derivative = 0; derivative < 2; ++derivative) {
        out.call(label("every degree to 200 a=%g b=%g orthonormal %d derivative %d", p.a, p.b,
                       basis, derivative));
        // Degrees 0 to 200 make 201 values per point, so 201 * 15 = 3015 in all.
        std::vector<double> V(201 * kPoints.size(), unwritten());
        out.put_status(
            t.jac_jacobi_matrix(np, kPoints.data(), 200, V.data(), p.a, p.b, basis, derivative));
        out.put(V);
      }
    }
  }
  for (const Params& p : kPolynomialParams) {
    out.call(label("P0, P1 and their derivatives a=%g b=%g", p.a, p.b));
    for (double x : kPoints) {
      jac_result r[4];
      out.put(t.jac_jacobi_P0(x, p.a, p.b));
      out.put(t.jac_jacobi_P1(x, p.a, p.b));
      out.put(t.jac_djacobi_P0(x, p.a, p.b));
      out.put(t.jac_djacobi_P1(x, p.a, p.b));
      out.put_status(t.jac_jacobi_P0_e(x, p.a, p.b, &r[0]));
      out.put_status(t.jac_jacobi_P1_e(x, p.a, p.b, &r[1]));
      out.put_status(t.jac_djacobi_P0_e(x, p.a, p.b, &r[2]));
      out.put_status(t.jac_djacobi_P1_e(x, p.a, p.b, &r[3]));
      for (const jac_result& e : r) out.put(e.val), out.put(e.err);
    }
    for (int n : kDegrees) {
      out.call(label("jac_jacobi, jac_djacobi and _e forms n=%d a=%g b=%g", n, p.a, p.b));
      for (double x : kPoints) {
        jac_result r, dr;
        out.put(t.jac_jacobi(x, n, p.a, p.b));
        out.put(t.jac_djacobi(x, n, p.a, p.b));
        out.put_status(t.jac_jacobi_e(x, n, p.a, p.b, &r));
        out.put_status(t.jac_djacobi_e(x, n, p.a, p.b, &dr));
        out.put(r.val), out.put(r.err), out.put(dr.val), out.put(dr.err);
      }
      // With scratch given and taken from the heap.
      for (int own_work = 0; own_work < 2; ++own_work) {
        // dv is copied from v before either call, so both start as the marker. The scratch holds
        // two values per point and is not recorded.
        std::vector<double> v(kPoints.size(), unwritten()), dv(v), work(2 * kPoints.size());
        double* w = own_work ? work.data() : nullptr;
        out.call(label("jac_jacobi_array, jac_djacobi_array n=%d a=%g b=%g work=%d", n, p.a, p.b,
                       own_work));
        out.put_status(t.jac_jacobi_array(np, kPoints.data(), n, v.data(), p.a, p.b, w));
        out.put_status(t.jac_djacobi_array(np, kPoints.data(), n, dv.data(), p.a, p.b, w));
        out.put(v), out.put(dv);
      }
    }
  }
}

void special_functions(const RoutineTable& t, Record& out) {
  // 170 is the largest whole number whose factorial is a finite double, and 171.5 and 171.7 lie on
  // either side of the overflow of Gamma. The negative whole numbers and 0 are poles of Gamma.
  const std::vector<double> xs = {-kInf, -2.5,  -2.0,  -1.0, -0.5, 0.0,  1e-300, 0.5,
                                  1.0,   1.5,   2.0,   10.0, 20.5, 100., 170.0,  170.6,
                                  171.0, 171.5, 171.7, 172., 200., 1e3,  kInf,   kNaN};
  out.call("gsl_sf_gamma, gsl_sf_fact");
  for (double x : xs) out.put(t.gsl_sf_gamma(x)), out.put(t.gsl_sf_fact(x));
  const std::vector<double> bases = {0.0, -0.0, 2.0, -3.0, 0.5, 1.0000001, 1e-300, kInf, kNaN};
  // The smallest int has no positive counterpart, so a power routine cannot simply negate it. At
  // -1075 a base of 0.5 gives 2^1075, past the largest double, and a base of 2 gives 2^-1075,
  // below the smallest subnormal.
  const std::vector<int> powers = {
      std::numeric_limits<int>::min(), -1075, -3, -1, 0, 1, 2, 3, 31, 1000,
      std::numeric_limits<int>::max()};
  out.call("gsl_pow_int");
  for (double x : bases)
    for (int n : powers) out.put(t.gsl_pow_int(x, n));
  const std::vector<double> parameters = {-1.0, -0.5, 0.0, 0.3, 47.1,   600.0, 1999.0,
                                          1e4,  1e6,  2e6, 1e8, 0x1p52, kInf,  kNaN};
  out.call("jac_weight_mass");
  for (double a : parameters)
    for (double b : parameters) {
      // Set afresh for each pair, so that a result left over from the previous pair cannot pass
      // for an output of this one.
      double mass = unwritten(), log_mass = unwritten();
      out.put_status(t.jac_weight_mass(a, b, &mass, &log_mass));
      out.put(mass), out.put(log_mass);
    }
}

using Zeros = int (*)(double*, int, double, double);
using Weights = int (*)(const double*, double*, int, double, double, double*);
using Lagrange = double (*)(int, double, int, const double*, double, double);
using Interpmat = int (*)(double*, const double*, int, const double*, int, double, double);
using Rule = int (*)(double*, double*, int, double, double);
using RuleWeights = int (*)(double*, int, double, double, double*);
using RuleBarycentric = int (*)(double*, double*, double*, int, double, double);
using ProbRule = int (*)(double*, double*, int, double, double, double*);

// The field order must match the initializer list in run_battery. weights and diffmat share one
// type, so swapping those two there would still compile; the other pointer types all differ.
struct Family {
  const char* name;
  Zeros zeros;
  Weights weights, diffmat;
  Lagrange lagrange;
  Interpmat interpmat;
  Rule rule;
  RuleWeights barycentric_weights;
  RuleBarycentric rule_barycentric;
  ProbRule prob_rule;
};

// Runs one family at one size and parameter pair as a chain: the nodes z feed the weights,
// matrices, interpolants and barycentric calls, and those results feed the later ones. A
// difference in an early output therefore spreads, and the first call that differs is the one to
// look at. From the rule at any size on, the routines work out their own nodes and do not depend
// on z.
void rule(const RoutineTable& t, const Family& fam, int Q, Params p, Record& out) {
  const std::size_t q = static_cast<std::size_t>(Q);
  const std::vector<double> x = {-1.0, -0.8, -0.55, -0.3, 0.0, 0.123, 0.4, 0.7, 0.95, 1.0};
  const int np = static_cast<int>(x.size());
  // One more element than needed, so that no array is empty.
  std::vector<double> z(q + 1, unwritten()), w(z), D(q * q + 1, unwritten());
  // Output vectors are recorded whole, spare element included, so a routine writing one past its
  // last value changes the record.
  std::vector<double> I(x.size() * q + 1, unwritten()), work(3 * q + 2);
  // Even sizes pass a buffer and odd ones null, which covers both ways without running each size
  // twice. The same buffer goes to several calls below, still holding what the one before left in
  // it.
  double* scratch = Q % 2 == 0 ? work.data() : nullptr;

  out.call(label("%s nodes, weights, matrix Q=%d a=%g b=%g", fam.name, Q, p.a, p.b));
  out.put_status(fam.zeros(z.data(), Q, p.a, p.b));
  out.put_status(fam.weights(z.data(), w.data(), Q, p.a, p.b, scratch));
  out.put_status(fam.diffmat(z.data(), D.data(), Q, p.a, p.b, scratch));
  out.put_status(fam.interpmat(I.data(), x.data(), np, z.data(), Q, p.a, p.b));
  out.put(z), out.put(w), out.put(D), out.put(I);

  out.call(label("%s interpolants Q=%d a=%g b=%g", fam.name, Q, p.a, p.b));
  for (std::size_t i = 0; i < q; ++i) {
    // Past 12 nodes only the first two, the middle and the last interpolant are taken, to bound
    // the work: for Q = 64 these are i = 0, 1, 32 and 63.
    if (q > 12 && i > 1 && i != q / 2 && i + 1 != q) continue;
    const int ii = static_cast<int>(i);
    for (double xk : x) out.put(fam.lagrange(ii, xk, Q, z.data(), p.a, p.b));
    // The node itself, the next double above it and a point 1e-10 away: a formula that divides by
    // x - z[i] is at its most delicate here.
    for (double xk : {z[i], std::nextafter(z[i], 2.0), z[i] + 1e-10})
      out.put(fam.lagrange(ii, xk, Q, z.data(), p.a, p.b));
  }

  out.call(label("%s kernels Q=%d a=%g b=%g", fam.name, Q, p.a, p.b));
  std::vector<double> f(q + 1), df(q + 1, unwritten()), fi(x.size(), unwritten());
  // Stops at q, so the marker in the spare element of z never enters f.
  for (std::size_t k = 0; k < q; ++k) f[k] = std::cos(1.3 * z[k]) + 0.25;
  out.put(t.jac_integrate(Q, f.data(), w.data()));
  out.put_status(t.jac_differentiate(Q, f.data(), D.data(), df.data()));
  out.put_status(t.jac_interpolate(Q, np, I.data(), f.data(), fi.data()));
  out.put(df), out.put(fi);

  out.call(label("%s barycentric Q=%d a=%g b=%g", fam.name, Q, p.a, p.b));
  std::vector<double> lambda(q + 1, unwritten()), B(I.size(), unwritten()),
      Db(D.size(), unwritten());
  std::vector<double> bx(x.size(), unwritten()), bdf(q + 1, unwritten());
  out.put_status(t.jac_barycentric_weights(z.data(), lambda.data(), Q, scratch));
  out.put_status(t.jac_barycentric_interpmat(B.data(), x.data(), np, z.data(), Q, lambda.data()));
  out.put_status(
      t.jac_barycentric_apply(Q, np, z.data(), lambda.data(), f.data(), x.data(), bx.data()));
  out.put_status(t.jac_barycentric_diffmat(z.data(), Db.data(), Q, lambda.data()));
  out.put_status(t.jac_barycentric_differentiate(Q, z.data(), lambda.data(), f.data(), bdf.data()));
  out.put(t.jac_barycentric_interp(0.31, Q, z.data(), lambda.data(), f.data()));
  out.put(lambda), out.put(B), out.put(bx), out.put(Db), out.put(bdf);
  std::vector<double> rule_lambda(q + 1, unwritten());
  // This call gets no nodes, only Q and the parameters. Its result has its own array because
  // lambda, computed from z, is still needed for the matrices below.
  out.put_status(fam.barycentric_weights(rule_lambda.data(), Q, p.a, p.b, scratch));
  out.put(rule_lambda);

  out.call(label("%s higher derivatives, integration, coefficients Q=%d a=%g b=%g", fam.name, Q,
                 p.a, p.b));
  std::vector<double> D2(D.size(), unwritten()), D3(D2), Bi(D2), c(2 * q + 1, unwritten());
  std::vector<double> series(x.size(), unwritten()), big_work(q * q + q + 1);
  std::vector<double> f2(2 * q + 1);
  // Two functions sampled on the same nodes, one after the other: for Q = 4, f2[5] is sin(2.1 *
  // z[1]). The count 2 passed to jac_jacobi_coefficients below matches this.
  for (std::size_t k = 0; k < 2 * q; ++k) f2[k] = k < q ? f[k] : std::sin(2.1 * z[k - q]);
  out.put_status(t.jac_barycentric_diffmat_k(z.data(), D2.data(), Q, lambda.data(), 2, scratch));
  out.put_status(t.jac_barycentric_diffmat_k(z.data(), D3.data(), Q, lambda.data(), 3, scratch));
  // A separate buffer, as this one is far larger than work: for Q = 4 it has 90 elements against
  // 14.
  std::vector<double> intmat_work(18 * q + 18);
  out.put_status(t.jac_barycentric_intmat(z.data(), Bi.data(), Q, lambda.data(), -1.0,
                                          Q % 2 == 0 ? intmat_work.data() : nullptr));
  out.put_status(t.jac_jacobi_coefficients(Q, z.data(), w.data(), 2, f2.data(), c.data(), p.a, p.b,
                                           Q % 3 == 0 ? 0 : 1,
                                           Q % 2 == 0 ? big_work.data() : nullptr));
  // Must follow the coefficients call, which fills c, and must pass the same Q % 3 flag, so that
  // the series is summed in the convention its coefficients were made for.
  out.put_status(t.jac_jacobi_series(np, x.data(), Q, c.data(), series.data(), p.a, p.b,
                                     Q % 3 == 0 ? 0 : 1, scratch));
  out.put(D2), out.put(D3), out.put(Bi), out.put(c), out.put(series);

  out.call(label("%s rule at any size Q=%d a=%g b=%g", fam.name, Q, p.a, p.b));
  std::vector<double> zr(q + 1, unwritten()), wr(zr);
  out.put_status(fam.rule(zr.data(), wr.data(), Q, p.a, p.b));
  out.put(zr), out.put(wr);
  std::vector<double> zl(q + 1, unwritten()), wl(zl), ll(zl);
  out.put_status(fam.rule_barycentric(zl.data(), wl.data(), ll.data(), Q, p.a, p.b));
  out.put(zl), out.put(wl), out.put(ll);
  double log_mass = unwritten();
  out.put_status(fam.prob_rule(zl.data(), wl.data(), Q, p.a, p.b, &log_mass));
  out.put(zl), out.put(wl), out.put(log_mass);

  out.call(label("jac_jacobi_zeros n=%d a=%g b=%g", Q, p.a, p.b));
  std::vector<double> roots(q + 1, unwritten());
  out.put_status(t.jac_jacobi_zeros(roots.data(), Q, p.a, p.b));
  out.put(roots);
}

// b is recorded after all the calls, so the record shows whether any of them wrote to it. The two
// interpolate calls make first the node count and then the point count negative.
void negative_counts(const RoutineTable& t, Record& out) {
  // No interrupt check installed: the default, set again explicitly.
  t.jac_set_interrupt_check(nullptr, nullptr);
  std::vector<double> a(4, 1.0), b(4, unwritten());
  out.call("kernels with negative counts");
  out.put(t.jac_integrate(-3, a.data(), a.data()));
  out.put_status(t.jac_differentiate(-3, a.data(), a.data(), b.data()));
  out.put_status(t.jac_interpolate(-3, 2, a.data(), a.data(), b.data()));
  out.put_status(t.jac_interpolate(2, -2, a.data(), a.data(), b.data()));
  out.put(b);
}

// Long calls under an interrupt check: where they stop and what they wrote
// until then depend only on the work counted, the same in every build.
struct Asked {
  int count = 0;
  int stop_at = 0;  // 0: never
};
// Nonzero asks the routine to stop. That happens just once, when the count reaches stop_at: with
// 5, the first four calls return 0, the fifth 1 and later ones 0 again. The count is at least 1
// when compared, so a stop_at of 0 never matches.
int ask(void* data) {
  Asked* a = static_cast<Asked*>(data);
  return ++a->count == a->stop_at;
}

// Both calls share one Asked, so the count runs on from the zeros into the matrix, which is
// computed from whatever the first call left in z. Each round records over 2.25 million values,
// the bulk of the memory the battery takes.
void interrupted(const RoutineTable& t, Record& out) {
  for (int stop_at : {0, 1, 5}) {
    out.call(label("zeros and differentiation matrix under a check stopping at %d", stop_at));
    Asked asked;
    asked.stop_at = stop_at;
    std::vector<double> z(1500, unwritten()), D(1500 * 1500, unwritten());
    t.jac_set_interrupt_check(ask, &asked);
    out.put_status(t.jac_zeros_gj(z.data(), 1500, 0.5, -0.5));
    out.put_status(t.jac_diffmat_gj(z.data(), D.data(), 1500, 0.5, -0.5, nullptr));
    // The check must be removed before asked goes out of scope, or the library would keep a
    // pointer to a dead object.
    t.jac_set_interrupt_check(nullptr, nullptr);
    out.put(asked.count);
    out.put(z), out.put(D);
  }
}

}  // namespace

// Storing bits keeps apart what == would not, such as 0.0 and -0.0, and lets equal NaNs match.
// call() must have been used at least once before, since the index is calls.size() - 1 and would
// wrap round on an empty list.
void Record::put(double v) {
  std::uint64_t u;
  std::memcpy(&u, &v, sizeof u);
  bits.push_back(u);
  call_of.push_back(calls.size() - 1);
}

// A double holds every 32-bit int exactly, so statuses can share the one stream of values.
void Record::put_status(int s) { put(static_cast<double>(s)); }

// The sequence of calls is fixed and does not depend on results, so records from two tables line
// up index by index.
void run_battery(const RoutineTable& t, Record& out) {
  polynomials(t, out);
  special_functions(t, out);
// Expands to one Family initializer, in the order of its fields. It reads the local t, so the
// pointers belong to the build being run, and a family added to VELQUAD_FAMILIES is picked up here
// by itself.
#define VELQUAD_BATTERY_FAMILY(f) \
  {#f,                            \
   t.jac_zeros_##f,               \
   t.jac_weights_##f,             \
   t.jac_diffmat_##f,             \
   t.jac_lagrange_##f,            \
   t.jac_interpmat_##f,           \
   t.jac_rule_##f,                \
   t.jac_barycentric_weights_##f, \
   t.jac_rule_barycentric_##f,    \
   t.jac_prob_rule_##f},
  const Family families[] = {VELQUAD_FAMILIES(VELQUAD_BATTERY_FAMILY)};
#undef VELQUAD_BATTERY_FAMILY
  for (const Family& fam : families)
    for (const Params& p : kRuleParams)
      for (int Q : kSizes) rule(t, fam, Q, p, out);
  negative_counts(t, out);
  interrupted(t, out);
}

}  // namespace velquad_test
