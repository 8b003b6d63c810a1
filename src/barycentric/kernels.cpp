// Each kernel runs blocks of kLanes nodes through vectors of V (double on
// the portable path), keeping lane r of the sums in lane r mod w of
// accumulator r / w. The block that holds a skipped node, and the nodes
// after the last whole block, go lane by lane through the scalar form of
// the same expression, into the same lanes.
#include "kernels.h"

#include <cmath>

#include "../simd/dispatch.h"

#include "../strict_fp.h"

namespace velquad {
namespace barycentric {
namespace {

template <class V>
struct Sum {
  static constexpr std::size_t kVecs = kLanes / width<V>();
  V acc[kVecs];
  VELQUAD_INLINE void clear() {
    const double zero[kLanes] = {};
    read(zero);
  }
  VELQUAD_INLINE void read(const double* lanes) {
    VELQUAD_UNROLL for (std::size_t k = 0; k < kVecs; ++k) load(acc[k], lanes + k * width<V>());
  }
  VELQUAD_INLINE void write(double* lanes) const {
    VELQUAD_UNROLL for (std::size_t k = 0; k < kVecs; ++k) store(lanes + k * width<V>(), acc[k]);
  }
};

VELQUAD_INLINE double combine(const double* l) {
  return ((l[0] + l[1]) + (l[2] + l[3])) + ((l[4] + l[5]) + (l[6] + l[7]));
}

// The grouped sum of term(j) over j < Q, j != skip (skip >= Q skips
// nothing). Op::vec(j, t) forms the terms j .. j + w - 1 as a vector,
// Op::one(j) the term j alone; both may also store what they form.
template <class V, class Op>
VELQUAD_INLINE double grouped_sum(const Op& op, std::size_t Q, std::size_t skip) {
  constexpr std::size_t w = width<V>();
  const std::size_t skip_block = skip - skip % kLanes;
  Sum<V> s;
  s.clear();
  double lanes[kLanes];
  std::size_t j = 0;
  for (; j + kLanes <= Q; j += kLanes) {
    if (j == skip_block) {
      s.write(lanes);
      for (std::size_t r = 0; r < kLanes; ++r)
        if (j + r != skip) lanes[r] += op.one(j + r);
      s.read(lanes);
      continue;
    }
    VELQUAD_UNROLL for (std::size_t k = 0; k < Sum<V>::kVecs; ++k) {
      V t;
      op.vec(j + k * w, t);
      s.acc[k] += t;
    }
  }
  s.write(lanes);
  for (std::size_t r = 0; j + r < Q; ++r)
    if (j + r != skip) lanes[r] += op.one(j + r);
  return combine(lanes);
}

// t_j = lambda_j / (x - z_j), stored.
struct TermOp {
  double x;
  const double *z, *lambda;
  double* t;
  template <class V>
  VELQUAD_INLINE void vec(std::size_t j, V& out) const {
    V zv, lv;
    load(zv, z + j);
    load(lv, lambda + j);
    out = lv / (x - zv);
    store(t + j, out);
  }
  VELQUAD_INLINE double one(std::size_t j) const { return t[j] = lambda[j] / (x - z[j]); }
};

// lambda_j / (lambda_i (z_i - z_j)), stored into row, or times
// (f_j - f_i) and not stored.
template <bool kApply>
struct DiffOp {
  double zi, li, fi;
  const double *z, *lambda, *f;
  double* row;
  template <class V>
  VELQUAD_INLINE void vec(std::size_t j, V& out) const {
    V zv, lv;
    load(zv, z + j);
    load(lv, lambda + j);
    out = lv / (li * (zi - zv));
    if (kApply) {
      V fv;
      load(fv, f + j);
      out = out * (fv - fi);
    } else {
      store(row + j, out);
    }
  }
  VELQUAD_INLINE double one(std::size_t j) const {
    const double e = lambda[j] / (li * (zi - z[j]));
    if (kApply) return e * (f[j] - fi);
    return row[j] = e;
  }
};

// recip_j = 1 / (z_i - z_j) and (lambda_j recip_j) inv_li, the one stored
// into recip, the other into row and first.
struct FirstOp {
  double zi, inv_li;
  const double *z, *lambda;
  double *recip, *row, *first;
  template <class V>
  VELQUAD_INLINE void vec(std::size_t j, V& out) const {
    V zv, lv;
    load(zv, z + j);
    load(lv, lambda + j);
    const V q = 1.0 / (zi - zv);
    store(recip + j, q);
    out = (lv * q) * inv_li;
    store(row + j, out);
    store(first + j, out);
  }
  VELQUAD_INLINE double one(std::size_t j) const {
    const double q = recip[j] = 1.0 / (zi - z[j]);
    return row[j] = first[j] = (lambda[j] * q) * inv_li;
  }
};

// level (first_j diag - row_j recip_j), stored over row_j.
struct HigherOp {
  double diag, level;
  const double *recip, *first;
  double* row;
  template <class V>
  VELQUAD_INLINE void vec(std::size_t j, V& out) const {
    V qv, fv, rv;
    load(qv, recip + j);
    load(fv, first + j);
    load(rv, row + j);
    out = level * (fv * diag - rv * qv);
    store(row + j, out);
  }
  VELQUAD_INLINE double one(std::size_t j) const {
    return row[j] = level * (first[j] * diag - row[j] * recip[j]);
  }
};

template <class V>
VELQUAD_INLINE void scale_row(std::size_t Q, double r, double* row) {
  constexpr std::size_t w = width<V>();
  std::size_t j = 0;
  for (; j + w <= Q; j += w) {
    V v;
    load(v, row + j);
    v = v * r;
    store(row + j, v);
  }
  for (; j < Q; ++j) row[j] = row[j] * r;
}

struct Row {
  template <class V>
  static VELQUAD_INLINE void run(double x, std::size_t Q, const double* z, const double* lambda,
                                 double* row, double* sum) {
    const double s = grouped_sum<V>(TermOp{x, z, lambda, row}, Q, Q);
    *sum = s;
    if (invertible(s)) scale_row<V>(Q, 1.0 / s, row);
  }
};

struct DiffRow {
  template <class V>
  static VELQUAD_INLINE void run(std::size_t i, std::size_t Q, const double* z,
                                 const double* lambda, double* row, double* sum) {
    *sum = grouped_sum<V>(DiffOp<false>{z[i], lambda[i], 0.0, z, lambda, nullptr, row}, Q, i);
  }
};

struct DiffApply {
  template <class V>
  static VELQUAD_INLINE void run(std::size_t i, std::size_t Q, const double* z,
                                 const double* lambda, const double* f, double* sum) {
    *sum = grouped_sum<V>(DiffOp<true>{z[i], lambda[i], f[i], z, lambda, f, nullptr}, Q, i);
  }
};

struct HigherRow {
  template <class V>
  static VELQUAD_INLINE void run(std::size_t i, std::size_t Q, const double* recip,
                                 const double* first, double diag, double level, double* row,
                                 double* sum) {
    *sum = grouped_sum<V>(HigherOp{diag, level, recip, first, row}, Q, i);
  }
};

struct FirstRow {
  template <class V>
  static VELQUAD_INLINE void run(std::size_t i, std::size_t Q, const double* z,
                                 const double* lambda, double* recip, double* row, double* first,
                                 double* sum) {
    *sum = grouped_sum<V>(FirstOp{z[i], 1.0 / lambda[i], z, lambda, recip, row, first}, Q, i);
  }
};

// Two sums side by side, the terms not stored.
struct Sums {
  template <class V>
  static VELQUAD_INLINE void run(double x, std::size_t Q, const double* z, const double* lambda,
                                 const double* f, double* num, double* den) {
    constexpr std::size_t w = width<V>();
    Sum<V> sn, sd;
    sn.clear();
    sd.clear();
    std::size_t j = 0;
    for (; j + kLanes <= Q; j += kLanes) {
      VELQUAD_UNROLL for (std::size_t k = 0; k < Sum<V>::kVecs; ++k) {
        V zv, lv, fv;
        load(zv, z + j + k * w);
        load(lv, lambda + j + k * w);
        load(fv, f + j + k * w);
        const V t = lv / (x - zv);
        sd.acc[k] += t;
        sn.acc[k] += t * fv;
      }
    }
    double ln[kLanes], ld[kLanes];
    sn.write(ln);
    sd.write(ld);
    for (std::size_t r = 0; j + r < Q; ++r) {
      const double t = lambda[j + r] / (x - z[j + r]);
      ld[r] += t;
      ln[r] += t * f[j + r];
    }
    *num = combine(ln);
    *den = combine(ld);
  }
};

}  // namespace

double lane_sum(std::size_t Q, const double* v, std::size_t skip) {
  double lanes[kLanes] = {};
  for (std::size_t j = 0; j < Q; ++j)
    if (j != skip) lanes[j % kLanes] += v[j];
  return combine(lanes);
}

void row(Isa isa, double x, std::size_t Q, const double* z, const double* lambda, double* row,
         double* sum) {
  dispatch<Row>(isa, x, Q, z, lambda, row, sum);
}

void sums(Isa isa, double x, std::size_t Q, const double* z, const double* lambda, const double* f,
          double* num, double* den) {
  dispatch<Sums>(isa, x, Q, z, lambda, f, num, den);
}

void diff_row(Isa isa, std::size_t i, std::size_t Q, const double* z, const double* lambda,
              double* row, double* sum) {
  dispatch<DiffRow>(isa, i, Q, z, lambda, row, sum);
}

void diff_apply(Isa isa, std::size_t i, std::size_t Q, const double* z, const double* lambda,
                const double* f, double* sum) {
  dispatch<DiffApply>(isa, i, Q, z, lambda, f, sum);
}

void first_row(Isa isa, std::size_t i, std::size_t Q, const double* z, const double* lambda,
               double* recip, double* row, double* first, double* sum) {
  dispatch<FirstRow>(isa, i, Q, z, lambda, recip, row, first, sum);
}

void higher_row(Isa isa, std::size_t i, std::size_t Q, const double* recip, const double* first,
                double diag, double level, double* row, double* sum) {
  dispatch<HigherRow>(isa, i, Q, recip, first, diag, level, row, sum);
}

}  // namespace barycentric
}  // namespace velquad
