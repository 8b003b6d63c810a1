// The core keeps no state, so calls from many threads at once on separate
// arrays must give exactly the bits of the same calls made one after
// another. Built under ThreadSanitizer too (tools/check-sanitizers.sh),
// where any shared write between the threads is reported.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include "rule_cases.h"
#include "test_support.h"
#include "velquad.h"
#include "velquad_gsl.h"

namespace {

struct Job {
  const FamilyRoutines* family;
  int Q;
  double alpha, beta;
  bool heap_scratch;  // NULL work arrays: each call takes its scratch from the heap
};

// Everything one job computes, in a fixed order, as one array of doubles.
std::vector<double> run(const Job& job) {
  const FamilyRoutines& f = *job.family;
  const int Q = job.Q;
  const std::size_t m = static_cast<std::size_t>(Q);
  const int np = 2 * Q + 1;
  std::vector<double> z(m), w(m), D(m * m), x(np), I(np * m), work(3 * m + 2 * np);
  double* scratch = job.heap_scratch ? nullptr : work.data();
  std::vector<double> out;
  auto keep = [&out](const std::vector<double>& v) { out.insert(out.end(), v.begin(), v.end()); };

  out.push_back(f.zeros(z.data(), Q, job.alpha, job.beta));
  out.push_back(f.weights(z.data(), w.data(), Q, job.alpha, job.beta, scratch));
  out.push_back(f.diffmat(z.data(), D.data(), Q, job.alpha, job.beta, scratch));
  for (int i = 0; i < np; ++i) x[i] = -1.0 + 2.0 * i / (np - 1);
  out.push_back(f.interpmat(I.data(), x.data(), np, z.data(), Q, job.alpha, job.beta));
  keep(z);
  keep(w);
  keep(D);
  keep(I);
  for (int i = 0; i < np; i += 3) out.push_back(f.lagrange(i % Q, x[i], Q, z.data(), 0.5, 0.5));

  std::vector<double> p(np), dp(np), fx(np), df(m);
  out.push_back(jac_jacobi_array(np, x.data(), Q, p.data(), job.alpha, job.beta, scratch));
  out.push_back(jac_djacobi_array(np, x.data(), Q, dp.data(), job.alpha, job.beta, scratch));
  keep(p);
  keep(dp);
  out.push_back(jac_jacobi(0.3, Q, job.alpha, job.beta));
  out.push_back(jac_djacobi(-0.7, Q, job.alpha, job.beta));
  out.push_back(gsl_sf_gamma(job.alpha + Q));
  double mass = 0.0, log_mass = 0.0;
  out.push_back(jac_weight_mass(job.alpha + Q, job.beta, &mass, &log_mass));
  out.push_back(mass);
  out.push_back(log_mass);
  std::vector<double> zp(m), pp(m);
  out.push_back(f.prob_rule(zp.data(), pp.data(), Q, job.alpha, job.beta, &log_mass));
  keep(zp);
  keep(pp);

  // Apply the rule and operators to the values of P_Q at the nodes.
  std::vector<double> f_at_nodes(m);
  jac_jacobi_array(Q, z.data(), Q, f_at_nodes.data(), job.alpha, job.beta, scratch);
  out.push_back(jac_integrate(Q, f_at_nodes.data(), w.data()));
  jac_differentiate(Q, f_at_nodes.data(), D.data(), df.data());
  jac_interpolate(Q, np, I.data(), f_at_nodes.data(), fx.data());
  keep(df);
  keep(fx);

  // The barycentric weights of the same nodes and their operators.
  std::vector<double> lambda(m), B(np * m), Db(m * m), bx(np), bdf(m);
  out.push_back(jac_barycentric_weights(z.data(), lambda.data(), Q, scratch));
  out.push_back(jac_barycentric_interpmat(B.data(), x.data(), np, z.data(), Q, lambda.data()));
  out.push_back(jac_barycentric_apply(Q, np, z.data(), lambda.data(), f_at_nodes.data(), x.data(),
                                      bx.data()));
  out.push_back(jac_barycentric_diffmat(z.data(), Db.data(), Q, lambda.data()));
  out.push_back(
      jac_barycentric_differentiate(Q, z.data(), lambda.data(), f_at_nodes.data(), bdf.data()));
  out.push_back(jac_barycentric_interp(0.3, Q, z.data(), lambda.data(), f_at_nodes.data()));
  for (const std::vector<double>* v : {&lambda, &B, &Db, &bx, &bdf}) keep(*v);

  // Higher derivatives, integration, every degree, series, coefficients.
  std::vector<double> D3(m * m), Bi(m * m), V((m + 1) * np), sx(np), c(m);
  out.push_back(jac_barycentric_diffmat_k(z.data(), D3.data(), Q, lambda.data(), 3, nullptr));
  out.push_back(jac_barycentric_intmat(z.data(), Bi.data(), Q, lambda.data(), -1.0, nullptr));
  out.push_back(jac_jacobi_matrix(np, x.data(), Q, V.data(), job.alpha, job.beta, 1, Q % 2));
  out.push_back(jac_jacobi_coefficients(Q, z.data(), w.data(), 1, f_at_nodes.data(), c.data(),
                                        job.alpha, job.beta, 1, nullptr));
  out.push_back(
      jac_jacobi_series(np, x.data(), Q, c.data(), sx.data(), job.alpha, job.beta, 1, nullptr));
  for (const std::vector<double>* v : {&D3, &Bi, &V, &sx, &c}) keep(*v);

  // A rule at any size, of a degree where each method of the fast rules
  // takes part.
  for (const int count : {Q, 40 * Q}) {
    std::vector<double> rz(count), rw(count), rl(count), bz(count), bw(count), bl(count);
    out.push_back(f.rule(rz.data(), rw.data(), count, job.alpha, job.beta));
    out.push_back(f.barycentric_weights(rl.data(), count, job.alpha, job.beta, nullptr));
    out.push_back(f.rule_barycentric(bz.data(), bw.data(), bl.data(), count, job.alpha, job.beta));
    for (const std::vector<double>* v : {&rz, &rw, &rl, &bz, &bw, &bl}) keep(*v);
    // And a slice of it, with its barycentric magnitudes.
    const int first = count / 3, length = count / 2;
    std::vector<double> sz(length), sw(length), sl(length);
    out.push_back(f.part(sz.data(), sw.data(), count, job.alpha, job.beta, first, length));
    out.push_back(
        f.part_lambda(sz.data(), sw.data(), sl.data(), count, job.alpha, job.beta, first, length));
    keep(sz);
    keep(sw);
    keep(sl);
    // And the same slice of the probability rule.
    double log_slice = 0.0;
    out.push_back(
        f.prob_part(sz.data(), sw.data(), count, job.alpha, job.beta, first, length, &log_slice));
    out.push_back(f.prob_part_lambda(sz.data(), sw.data(), sl.data(), count, job.alpha, job.beta,
                                     first, length, &log_slice));
    out.push_back(log_slice);
    keep(sz);
    keep(sw);
    keep(sl);
  }
  return out;
}

std::vector<Job> jobs() {
  std::vector<Job> all;
  const double params[][2] = {{0, 0}, {0.5, -0.5}, {-0.9, 2.5}, {3, 1}};
  int k = 0;
  for (const FamilyRoutines& f : kFamilies)
    for (const auto& ab : params) {
      all.push_back({&f, 6 + 5 * (k % 5), ab[0], ab[1], k % 2 == 0});
      ++k;
    }
  return all;
}

TEST(Concurrency, EightThreadsGiveTheBitsOfSequentialCalls) {
  const std::vector<Job> all = jobs();
  std::vector<std::vector<double>> expected;
  for (const Job& job : all) expected.push_back(run(job));

  constexpr int kThreads = 8;
  constexpr int kRounds = 3;
  // Thread t runs every job, starting at job t, so that at any moment the
  // threads run different families and sizes side by side.
  std::vector<std::vector<std::vector<double>>> got(kThreads);
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      ready.fetch_add(1);
      while (ready.load() < kThreads) std::this_thread::yield();
      std::vector<std::vector<double>>& mine = got[t];
      mine.resize(all.size() * kRounds);
      for (int r = 0; r < kRounds; ++r)
        for (std::size_t j = 0; j < all.size(); ++j) {
          const std::size_t k = (j + static_cast<std::size_t>(t)) % all.size();
          mine[r * all.size() + k] = run(all[k]);
        }
    });
  }
  for (std::thread& th : threads) th.join();

  for (int t = 0; t < kThreads; ++t) {
    for (std::size_t k = 0; k < got[t].size(); ++k) {
      const std::vector<double>& e = expected[k % all.size()];
      const std::vector<double>& g = got[t][k];
      ASSERT_EQ(g.size(), e.size());
      for (std::size_t i = 0; i < e.size(); ++i)
        ASSERT_EQ(bits(g[i]), bits(e[i]))
            << "thread " << t << ", job " << k % all.size() << ", value " << i;
    }
  }
}

}  // namespace
