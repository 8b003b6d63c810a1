// The fast paths against straightforward references kept here: each is a
// plain copy of the loop the fast path replaces, and every output must match
// it to the bit, on every instruction-set path this processor can run.
#include <climits>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "barycentric/differences.h"
#include "heap_probe.h"
#include "jacobi/jacobi_pair.h"
#include "jacobi/recurrence.h"
#include "jacobi/recurrence_kernel.h"
#include "operators/interpolant_rows.h"
#include "rule_cases.h"
#include "test_support.h"
#include "velquad.h"

namespace {

using velquad::Grouping;
using velquad::Isa;

// The many-point loop as first written: degree outside, points inside,
// three arrays streamed at every degree.
void reference_array(int np, const double* x, int n, double* out, double alpha, double beta) {
  // The caller must pass n of at least 2: out is written only inside the degree loop, which starts
  // at k = 1, so for n = 1 it would keep its old contents. The two arrays start as the polynomials
  // of degree 0 and 1.
  std::vector<double> current(np), previous(np);
  for (int j = 0; j < np; ++j) {
    previous[j] = 1.0;
    current[j] = ((alpha + beta + 2.0) * x[j] + (alpha - beta)) * 0.5;
  }
  const double sq_diff = alpha * alpha - beta * beta;
  for (int k = 1; k < n; ++k) {
    const velquad::RecurrenceCoefficients c = velquad::recurrence_step(k, alpha, beta, sq_diff);
    // Dividing each coefficient by a1 before it meets x fixes where the roundings fall.
    // reference_scalar multiplies by 1 / a1 at the end instead, so the two references can differ
    // in the last bits and each serves its own Grouping.
    const double c2 = c.a2 / c.a1;
    const double c3 = c.a3 / c.a1;
    const double c4 = c.a4 / c.a1;
    for (int j = 0; j < np; ++j) {
      out[j] = (c3 * x[j] + c2) * current[j] - c4 * previous[j];
      // The shift must run in this order: previous takes the old current before current is
      // overwritten. out needs no copy at the end, since the last pass, k = n - 1, leaves degree n
      // in it.
      previous[j] = current[j];
      current[j] = out[j];
    }
  }
}

// The scalar loop, one point at a time.
double reference_scalar(double x, int n, double alpha, double beta) {
  // Holds for n of at least 1: the loop does not run for n = 1 and the degree 1 value is returned
  // as it stands.
  double previous = 1.0;
  double current = ((alpha - beta) + (alpha + beta + 2.0) * x) * 0.5;
  const double sq_diff = alpha * alpha - beta * beta;
  for (int k = 1; k < n; ++k) {
    const velquad::RecurrenceCoefficients c = velquad::recurrence_step(k, alpha, beta, sq_diff);
    // One reciprocal and a final multiplication, not a division of the sum: the two round
    // differently, and the comparisons are to the bit.
    const double inv_a1 = 1.0 / c.a1;
    const double next = ((c.a2 + c.a3 * x) * current - c.a4 * previous) * inv_a1;
    previous = current;
    current = next;
  }
  return current;
}

// The tests loop over this list and not over the enum, because running a path whose instructions
// the processor lacks would end the process.
std::vector<Isa> available_isas() {
  std::vector<Isa> isas;
  for (Isa isa : {Isa::portable, Isa::sse2, Isa::avx2, Isa::avx512})
    if (velquad::isa_available(isa)) isas.push_back(isa);
  return isas;
}

// Points in [-1, 1] with the ends, signed zeros, points just outside and,
// when asked, a NaN and infinities mixed in.
std::vector<double> random_points(std::mt19937_64& rng, std::size_t np, bool specials) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> x(np);
  for (double& v : x) v = u(rng);
  const double edge[] = {-1.0, 1.0, 0.0, -0.0, 1.0000001, -3.5, kNaN, HUGE_VAL, -HUGE_VAL};
  // The first six edge values are finite; the last three are the NaN and the infinities, so the
  // order of the array matters here.
  const std::size_t count = specials ? 9 : 6;
  // The stride scatters the edge values over different vector lanes. Where np is small they
  // collide and the later one wins: for np = 3 the indices run 0, 2, 1, 0, 2, 1, so without
  // specials the points end as -0.0, -3.5 and 1.0000001, and with them as NaN, -infinity and
  // +infinity.
  for (std::size_t k = 0; k < count && np > 0; ++k) x[(k * 7919) % np] = edge[k];
  return x;
}

// Degrees around the coefficient-table length (the state goes through the
// work array beyond it), point counts around every block width.
const int kDegrees[] = {2, 3, 7, 64, 127, 128, 129, 130, 200, 257, 400};
// Counts on both sides of multiples of 8, 16 and 32 make the vector loops end with full blocks,
// with one point left over and with one point missing.
const std::size_t kCounts[] = {1, 3, 7, 8, 15, 16, 17, 31, 32, 33, 63, 65, 100, 1000};
// Three of the pairs have alpha equal to beta, which makes sq_diff zero; the last has a negative
// zero as alpha, so a path that loses the sign of a zero parameter has a chance to show it.
const double kParams[][2] = {{0, 0}, {0.5, -0.25}, {-0.5, -0.5}, {2, 2}, {-0.9, 3.7}, {-0.0, 1}};

// Each point set is evaluated once by reference_array, then by each available path through the
// internal entry point, then by the public routines. The engine has a fixed seed, so a failure
// comes back with the same points under the same standard library.
TEST(FastPaths, ManyPointRecurrenceMatchesTheStreamingLoopOnEveryPath) {
  std::mt19937_64 rng(20261222);
  std::string ran;
  for (Isa isa : available_isas()) ran += std::string(" ") + velquad::isa_name(isa);
  // A path the processor lacks is skipped without a failure, so the log and the recorded property
  // are what tells which paths a passing run really covered.
  std::printf("[ isa paths ]%s (best: %s)\n", ran.c_str(), velquad::isa_name(velquad::best_isa()));
  RecordProperty("isa_paths", ran);
  for (const auto& p : kParams) {
    for (int n : kDegrees) {
      for (std::size_t np : kCounts) {
        // From degree 127 on, the NaN and the infinities are left out, but -3.5 is the last edge
        // value written and so is present at each count; at degree 400 its values outgrow a
        // double, so overflow is compared too.
        const std::vector<double> x = random_points(rng, np, n < 100);
        std::vector<double> expected(np);
        reference_array(static_cast<int>(np), x.data(), n, expected.data(), p[0], p[1]);
        for (Isa isa : available_isas()) {
          SCOPED_TRACE(::testing::Message() << velquad::isa_name(isa) << " n=" << n << " np=" << np
                                            << " a=" << p[0] << " b=" << p[1]);
          // Guards after out and after the work array must stay untouched.
          std::vector<double> out(np + 8, 42.0), work(2 * np + 8, 42.0);
          velquad::recurrence_points(isa, Grouping::array, np, x.data(), n, out.data(), p[0], p[1],
                                     work.data());
          // A comparison by == would reject a NaN that matches a NaN and accept 0.0 for -0.0, so
          // the bits are compared.
          for (std::size_t j = 0; j < np; ++j)
            ASSERT_TRUE(SameBits(out[j], expected[j])) << "point " << j << " x=" << x[j];
          // Eight guard doubles are one 512-bit vector: a full-width store that starts anywhere in
          // the tail of the array and runs past its end lands in them.
          for (std::size_t j = np; j < np + 8; ++j) ASSERT_EQ(out[j], 42.0);
          for (std::size_t j = 2 * np; j < 2 * np + 8; ++j) ASSERT_EQ(work[j], 42.0);
        }
        // The public routines take the path chosen at run time.
        std::vector<double> out(np), dout(np), dexpected(np), work(2 * np);
        ASSERT_EQ(jac_jacobi_array(static_cast<int>(np), x.data(), n, out.data(), p[0], p[1],
                                   work.data()),
                  0);
        for (std::size_t j = 0; j < np; ++j) ASSERT_TRUE(SameBits(out[j], expected[j]));
        // The derivative is asked for at degree n + 1 so that the recurrence beneath it runs at
        // degree n, at least 2, as reference_array needs. It gets no work array, unlike the call
        // above, so both ways of supplying scratch are run.
        ASSERT_EQ(jac_djacobi_array(static_cast<int>(np), x.data(), n + 1, dout.data(), p[0], p[1],
                                    nullptr),
                  0);
        reference_array(static_cast<int>(np), x.data(), n, dexpected.data(), p[0] + 1.0,
                        p[1] + 1.0);
        // The derivative of degree N is (alpha + beta + N + 1) / 2 times the polynomial of degree
        // N - 1 with both parameters raised by one. For n = 2 and alpha = beta = 0, N is 3 and the
        // factor is (0 + 3 + 1) * 0.5 = 2. The grouping of the sum is part of the expected bits.
        const double f = ((p[0] + p[1]) + (n + 1) + 1.0) * 0.5;
        for (std::size_t j = 0; j < np; ++j) ASSERT_TRUE(SameBits(dout[j], dexpected[j] * f));
      }
    }
  }
}

TEST(FastPaths, ScalarGroupingMatchesTheScalarLoopOnEveryPath) {
  std::mt19937_64 rng(7);
  for (const auto& p : kParams) {
    for (int n : kDegrees) {
      // 37 leaves a remainder for vectors of 2, 4 and 8 doubles (1, 1 and 5 points), so the tail
      // code of each width runs as well as its full blocks.
      const std::size_t np = 37;
      const std::vector<double> x = random_points(rng, np, true);
      for (Isa isa : available_isas()) {
        SCOPED_TRACE(::testing::Message() << velquad::isa_name(isa) << " n=" << n);
        std::vector<double> out(np), work(2 * np);
        velquad::recurrence_points(isa, Grouping::scalar, np, x.data(), n, out.data(), p[0], p[1],
                                   work.data());
        for (std::size_t j = 0; j < np; ++j) {
          ASSERT_TRUE(SameBits(out[j], reference_scalar(x[j], n, p[0], p[1]))) << "x=" << x[j];
          // The public one-point routine must agree as well, which ties the many-point scalar
          // grouping to what a caller gets from jac_jacobi.
          ASSERT_TRUE(SameBits(out[j], jac_jacobi(x[j], n, p[0], p[1])));
        }
      }
    }
  }
}

TEST(FastPaths, NoHeapRequestWithAWorkArray) {
  const std::vector<double> x(300, 0.25);
  std::vector<double> out(300), work(600);
  // Built after the vectors, so that their own allocations are not counted.
  HeapProbe probe;
  for (int n : {2, 129, 1000}) {
    EXPECT_EQ(jac_jacobi_array(300, x.data(), n, out.data(), 0.5, 0.5, work.data()), 0);
    EXPECT_EQ(jac_djacobi_array(300, x.data(), n, out.data(), 0.5, 0.5, work.data()), 0);
  }
  EXPECT_EQ(probe.requests(), 0u);
}

TEST(FastPaths, InterleavedPairsEqualTwoScalarCalls) {
  std::mt19937_64 rng(99);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  // INT_MIN is here because n - 1 would overflow for it; the degrees below 1 check that the pair
  // handles them before it forms the lower degree.
  const int degrees[] = {INT_MIN, -3, -1, 0, 1, 2, 3, 4, 9, 64, 257, 1024};
  for (const auto& p : kParams) {
    for (int n : degrees) {
      for (double x : {u(rng), u(rng), -1.0, 1.0, 0.0, 1.5, kNaN}) {
        SCOPED_TRACE(::testing::Message() << "n=" << n << " x=" << x << " a=" << p[0]);
        const double value = jac_jacobi(x, n, p[0], p[1]);
        // The second value of a pair is the polynomial that the derivative formula needs: one
        // degree lower, both parameters one higher. For n of 0 or less it must be NaN, and the
        // test on n also keeps n - 1 from overflowing here.
        const double shifted = n <= 0 ? kNaN : jac_jacobi(x, n - 1, p[0] + 1.0, p[1] + 1.0);
        const velquad::JacobiPair r = velquad::jacobi_and_shifted(x, n, p[0], p[1]);
        EXPECT_TRUE(SameBits(r.p, value));
        EXPECT_TRUE(SameBits(r.shifted, shifted));
        // One double more than pair_table_size asks for: the constructor must fill its table
        // without touching it. The size must also hold for negative degrees, since the table is
        // built for each n in the list.
        std::vector<double> storage(velquad::pair_table_size(n) + 1, 42.0);
        const velquad::PairTable table(n, p[0], p[1], storage.data());
        EXPECT_EQ(storage.back(), 42.0);
        const velquad::JacobiPair t = table(x);
        EXPECT_TRUE(SameBits(t.p, value));
        EXPECT_TRUE(SameBits(t.shifted, shifted));
      }
    }
  }
}

TEST(FastPaths, InterpolantValuesEqualTheirOwnCalls) {
  std::mt19937_64 rng(17);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const int degrees[] = {INT_MIN, -1, 0, 1, 2, 3, 5, 64, 300};
  for (const auto& p : kParams) {
    for (int n : degrees) {
      // A NaN sits once in x and once in z, so a value computed side by side with it must come out
      // as in its own call. Other pairs swap the ends, let x and z coincide, and put x outside the
      // interval.
      const double pts[][2] = {{u(rng), u(rng)}, {-1.0, 1.0}, {1.0, -1.0}, {0.5, 0.5},
                               {kNaN, 0.3},      {0.3, kNaN}, {2.5, -0.0}};
      for (const auto& xz : pts) {
        SCOPED_TRACE(::testing::Message() << "n=" << n << " x=" << xz[0] << " z=" << xz[1]);
        for (bool with_pz : {true, false}) {
          const velquad::InterpolantValues v =
              velquad::interpolant_values(xz[0], xz[1], n, p[0], p[1], with_pz);
          EXPECT_TRUE(SameBits(v.px, jac_jacobi(xz[0], n, p[0], p[1])));
          // Without with_pz the field must still be set, to exactly +0.0, and the other two values
          // must not change.
          EXPECT_TRUE(SameBits(v.pz, with_pz ? jac_jacobi(xz[1], n, p[0], p[1]) : 0.0));
          EXPECT_TRUE(SameBits(v.dpz, jac_djacobi(xz[1], n, p[0], p[1])));
        }
      }
    }
  }
}

// Points for an interpolation matrix: random, every node, points within and
// just beyond the coincidence distance of a node, the ends and beyond, NaN.
std::vector<double> matrix_points(std::mt19937_64& rng, const std::vector<double>& z) {
  std::vector<double> x = random_points(rng, 40, true);
  // The step keeps the list short for large rules and takes each node of small ones: Q = 5 gives
  // step 1, while Q = 300 gives step 38 and 8 nodes, hence 40 + 3 * 8 = 64 points.
  for (std::size_t j = 0; j < z.size(); j += 1 + z.size() / 8) {
    x.push_back(z[j]);
    x.push_back(z[j] + 6e-14);
    x.push_back(z[j] - 7e-14);
  }
  return x;
}

TEST(FastPaths, InterpolationMatrixEntriesEqualTheSingleInterpolant) {
  std::mt19937_64 rng(3);
  // Degrees past one coefficient table (Q > 129) and columns past one block
  // of 256.
  const int counts[] = {1, 2, 3, 5, 16, 64, 131, 300};
  const double params[][2] = {{0, 0}, {0.5, -0.25}, {-0.9, 3.7}};
  for (const FamilyRoutines& f : kFamilies) {
    for (const auto& p : params) {
      for (int Q : counts) {
        if (Q < f.min_nodes) continue;
        SCOPED_TRACE(::testing::Message() << f.name << " Q=" << Q << " a=" << p[0]);
        std::vector<double> z(Q);
        ASSERT_EQ(f.zeros(z.data(), Q, p[0], p[1]), 0);
        const std::vector<double> x = matrix_points(rng, z);
        const int np = static_cast<int>(x.size());
        std::vector<double> I(static_cast<std::size_t>(np) * Q + 8, 42.0);
        // interpmat takes no work array, so this shows that it also asks for no heap memory at any
        // Q here. The count is read before the loop below, whose single-interpolant calls are not
        // part of the claim.
        HeapProbe probe;
        ASSERT_EQ(f.interpmat(I.data(), x.data(), np, z.data(), Q, p[0], p[1]), 0);
        EXPECT_EQ(probe.requests(), 0u);
        for (int i = 0; i < np; ++i)
          for (int j = 0; j < Q; ++j)
            ASSERT_TRUE(SameBits(I[static_cast<std::size_t>(i) * Q + j],
                                 f.lagrange(j, x[i], Q, z.data(), p[0], p[1])))
                << "x_" << i << " = " << x[i] << ", h_" << j;
        for (std::size_t k = static_cast<std::size_t>(np) * Q; k < I.size(); ++k)
          ASSERT_EQ(I[k], 42.0);
      }
    }
  }
}

TEST(FastPaths, InterpolantRowsMatchTheEntryFormulaOnEveryPath) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  // The stride exceeds the columns by 4, so each row is followed by padding that must keep its
  // 42.0; a kernel that rounds a row up to full vectors would overwrite it.
  const std::size_t cols = 37, rows = 9, stride = 41;
  std::vector<double> z(cols), q(cols), x(rows), num(rows);
  for (double& v : z) v = u(rng);
  for (double& v : q) v = u(rng) * 10.0;
  for (double& v : num) v = u(rng);
  q[3] = 0.0;
  q[4] = kNaN;
  // Row i lies at 0, 3e-14 or 6e-14 from node 5 * i mod 37, so it has an entry that must be
  // exactly 1. Row 2 meets node 10 at 6e-14: with its infinite numerator set below, that entry
  // must still be 1, while the others follow the quotient.
  for (std::size_t i = 0; i < rows; ++i) x[i] = z[(i * 5) % cols] + (i % 3) * 3e-14;
  x[rows - 1] = kNaN;
  num[2] = HUGE_VAL;
  for (Isa isa : available_isas()) {
    SCOPED_TRACE(velquad::isa_name(isa));
    std::vector<double> I(rows * stride, 42.0);
    velquad::interpolant_rows(isa, rows, x.data(), num.data(), cols, z.data(), q.data(), I.data(),
                              stride);
    for (std::size_t i = 0; i < rows; ++i) {
      for (std::size_t j = 0; j < cols; ++j) {
        const double d = x[i] - z[j];
        // The grouping q * d first, then one division, is what the kernel must reproduce. A NaN in
        // x fails the comparison and falls through to the quotient, so it spreads along its row
        // and is not taken for a coincidence.
        const double expected = std::fabs(d) < 300.0 * kEps ? 1.0 : num[i] / (q[j] * d);
        ASSERT_TRUE(SameBits(I[i * stride + j], expected)) << i << "," << j;
      }
      for (std::size_t j = cols; j < stride; ++j) ASSERT_EQ(I[i * stride + j], 42.0);
    }
  }
}

TEST(FastPaths, DifferentiationQuotientsMatchTheEntryLoopOnEveryPath) {
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (std::size_t m : {1, 2, 3, 5, 8, 17, 33}) {
    std::vector<double> z(m), v(m);
    for (double& e : z) e = u(rng);
    for (double& e : v) e = u(rng) * 100.0;
    // Needs indices up to 3, so the smaller sizes stay purely random.
    if (m > 4) {
      z[1] = z[0];  // a repeated node: a zero difference
      v[2] = 0.0;
      v[3] = kNaN;
    }
    for (Isa isa : available_isas()) {
      SCOPED_TRACE(::testing::Message() << velquad::isa_name(isa) << " m=" << m);
      std::vector<double> D(m * m + 8, 42.0);
      // The same nodes and values serve as rows and as columns, so the diagonal is a division by
      // zero too: infinity in general, NaN where v is zero or NaN. The kernel must deliver these
      // raw quotients and not treat the diagonal apart.
      velquad::quotient_rows(isa, m, z.data(), v.data(), m, z.data(), v.data(), D.data());
      for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < m; ++j)
          ASSERT_TRUE(SameBits(D[i * m + j], (v[i] / v[j]) / (z[i] - z[j]))) << i << "," << j;
      for (std::size_t k = m * m; k < D.size(); ++k) ASSERT_EQ(D[k], 42.0);
    }
  }
}

// The apply kernels run several rows' sums side by side; each must still be
// the plain sum from index 0 upwards.
TEST(FastPaths, MatrixTimesVectorMatchesTheRowByRowSums) {
  std::mt19937_64 rng(23);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int rows : {0, 1, 3, 4, 5, 8, 11}) {
    // Q = 0 makes each row an empty sum: the result must be written as 0.0, not left at the 42.0
    // put there before the call.
    for (int Q : {0, 1, 7, 64}) {
      std::vector<double> M(static_cast<std::size_t>(rows) * Q), f(Q);
      for (double& v : M) v = u(rng) * 1e3;
      for (double& v : f) v = u(rng);
      std::vector<double> expected(rows);
      for (int i = 0; i < rows; ++i) {
        double sum = 0.0;
        // The additions go strictly upwards from 0.0; splitting one row's sum over several lanes
        // would round differently and fail the comparison.
        for (int k = 0; k < Q; ++k) sum += f[k] * M[static_cast<std::size_t>(i) * Q + k];
        expected[i] = sum;
      }
      std::vector<double> fi(rows + 4, 42.0);
      ASSERT_EQ(jac_interpolate(Q, rows, M.data(), f.data(), fi.data()), 0);
      for (int i = 0; i < rows; ++i) ASSERT_TRUE(SameBits(fi[i], expected[i])) << rows << " " << Q;
      for (int i = rows; i < rows + 4; ++i) ASSERT_EQ(fi[i], 42.0);
      if (rows == Q) {
        std::vector<double> df(rows + 4, 42.0);
        ASSERT_EQ(jac_differentiate(Q, f.data(), M.data(), df.data()), 0);
        for (int i = 0; i < rows; ++i) ASSERT_TRUE(SameBits(df[i], expected[i]));
        ASSERT_EQ(df[rows], 42.0);
      }
    }
  }
}

// The products of differences at every node, many nodes side by side,
// against the one-node product, including the steps that leave the
// vectors: factors and products beyond 2^+-400, a repeated node (a zero
// factor ends its lanes), and nodes too large or not finite for the
// vectorised steps at all.
TEST(FastPaths, ProductsAtNodesMatchTheOneNodeProductOnEveryPath) {
  std::mt19937_64 rng(29);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  using Edit = void (*)(std::vector<double>&);
  // The edits reach the limits by these sizes: 3e-120 and 3.1e-120 differ by 1e-121, about 2^-402;
  // 1e130 and -1e130 differ by 2e130, about 2^433; and 1e308 is about 2^1023. They write up to
  // index 9, so they need at least 10 nodes.
  const struct {
    const char* name;
    Edit edit;
  } kCases[] = {
      {"random", [](std::vector<double>&) {}},
      {"a factor below 2^-400", [](std::vector<double>& z) { z[4] = 3e-120, z[5] = 3.1e-120; }},
      {"factors above 2^400", [](std::vector<double>& z) { z[6] = 1e130, z[7] = -1e130; }},
      {"a repeated node", [](std::vector<double>& z) { z[9] = z[8]; }},
      {"a node beyond 2^1022", [](std::vector<double>& z) { z[3] = 1e308; }},
      {"a NaN node", [](std::vector<double>& z) { z[2] = kNaN; }},
  };
  for (std::size_t Q : {1, 2, 31, 32, 33, 64, 97, 1500}) {
    for (const auto& c : kCases) {
      std::vector<double> z(Q);
      for (double& v : z) v = u(rng);
      if (Q >= 10) c.edit(z);
      std::vector<double> scratch(Q);
      // One survey describes the node set and is reused for both ranges and each path; it must be
      // taken after the edit, since it has to match the z passed along with it.
      const velquad::barycentric::NodeSurvey survey =
          velquad::barycentric::survey_nodes(Q, z.data(), scratch.data());
      std::vector<velquad::Scaled> expected(Q);
      for (std::size_t k = 0; k < Q; ++k)
        expected[k] = velquad::barycentric::product_of_differences(z[k], Q, z.data(), k);
      // All nodes, and a range that starts off the blocks' boundaries.
      for (const std::size_t first : {std::size_t{0}, Q / 3}) {
        // The second range stays inside the nodes, as Q / 3 + Q / 2 never exceeds Q. For Q = 64 it
        // covers nodes 21 to 52. For Q below 3 both starts are 0 and the full range runs twice.
        const std::size_t count = first == 0 ? Q : Q / 2;
        for (Isa isa : available_isas()) {
          SCOPED_TRACE(::testing::Message() << velquad::isa_name(isa) << " Q=" << Q << " " << c.name
                                            << " first=" << first);
          std::vector<velquad::Scaled> out(count + 1, velquad::Scaled{42.0, 42});
          velquad::barycentric::products_at_nodes(isa, survey, first, count, Q, z.data(),
                                                  out.data());
          for (std::size_t k = 0; k < count; ++k) {
            // Output is indexed from the start of the range, the reference from node 0. Mantissa
            // and exponent are compared separately, so an equal product split differently between
            // the two would fail.
            ASSERT_TRUE(SameBits(out[k].m, expected[first + k].m)) << "node " << first + k;
            ASSERT_EQ(out[k].e, expected[first + k].e) << "node " << first + k;
          }
          ASSERT_EQ(out[count].m, 42.0);
        }
      }
    }
  }
}

}  // namespace
