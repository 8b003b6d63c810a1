/* velquad: Jacobi polynomials, Gauss-type quadrature rules and the nodal
 * operators of spectral methods on [-1, 1].
 *
 * P_n^(a,b) is the Jacobi polynomial of degree n, orthogonal on [-1, 1]
 * under the weight (1 - x)^a (1 + x)^b (a, b > -1). Four rule families,
 * named by suffix, share one construction:
 *   gj    Gauss-Jacobi:            the Q zeros of P_Q^(a,b)
 *   glj   Gauss-Lobatto-Jacobi:    -1, the zeros of P_{Q-2}^(a+1,b+1), +1
 *   grjm  Gauss-Radau-Jacobi (-1): -1, the zeros of P_{Q-1}^(a,b+1)
 *   grjp  Gauss-Radau-Jacobi (+1): the zeros of P_{Q-1}^(a+1,b), +1
 *
 * Conventions. Arrays belong to the caller and outputs must not overlap
 * inputs. Matrices are dense and row-major: element (i, j) of a matrix with
 * c columns is at index i*c + j. A work argument is scratch of the stated
 * size, or NULL to let the routine take it from the heap for the duration
 * of the call. No routine keeps state beyond a thread's interrupt check;
 * all may run concurrently on separate arrays. The statuses listed with
 * each routine leave out JAC_EINTR, which the long ones return when the
 * thread's interrupt check stops them. No routine checks pointers or the
 * sizes of arrays.
 *
 * Which routines check their arguments:
 *   checked, JAC_EDOM when refused: jac_rule_*, jac_prob_rule_*,
 *     jac_weight_mass and
 *     jac_barycentric_weights_* (Q, alpha, beta; nothing written), and
 *     jac_barycentric_weights (nodes that coincide or are not finite;
 *     lambda all NaN), jac_barycentric_diffmat_k and jac_barycentric_intmat
 *     (k, from; and their nodes as jac_barycentric_weights: D or B all
 *     NaN), and jac_jacobi_matrix, jac_jacobi_series and
 *     jac_jacobi_coefficients (counts, degree, derivative order, the
 *     parameters of the orthonormal form; nothing written);
 *   the barycentric formulas check their points (jac_barycentric_interp,
 *     _interpmat, _apply: a point that is not finite gives NaN, as Q < 1
 *     does) and take their nodes and weights (those and
 *     jac_barycentric_diffmat, _differentiate) as jac_barycentric_weights
 *     or a rule gave them, unchecked;
 *   not checked, passed through IEEE arithmetic as they come, so that
 *     values outside the usual ranges give NaN, infinities or the value
 *     of the formula, and a status reports only what the arithmetic met:
 *     the polynomials (jac_jacobi*, jac_djacobi*), jac_jacobi_zeros and
 *     jac_zeros_*, jac_weights_*, jac_diffmat_*, jac_lagrange_*,
 *     jac_interpmat_*, and jac_integrate, jac_differentiate,
 *     jac_interpolate. */
#ifndef VELQUAD_H
#define VELQUAD_H

#if defined(_WIN32)
#define VELQUAD_API
#elif defined(__GNUC__)
#define VELQUAD_API __attribute__((visibility("default")))
#else
#define VELQUAD_API
#endif

/* The families by the suffix of their routines, in this order, for code
 * that writes one line per family: X(gj) X(glj) X(grjm) X(grjp). */
#define VELQUAD_FAMILIES(X) X(gj) X(glj) X(grjm) X(grjp)

#ifdef __cplusplus
extern "C" {
#endif

/* Statuses, with the values of the GNU Scientific Library; JAC_EINTR,
 * which it lacks, has a value outside its range. */
enum {
  JAC_SUCCESS = 0,   /* success */
  JAC_EDOM = 1,      /* an argument is outside the routine's domain */
  JAC_ERANGE = 2,    /* the result cannot be represented in double precision */
  JAC_ENOMEM = 8,    /* no work array was given and the heap request failed */
  JAC_EMAXITER = -2, /* the zero finder did not converge on a root */
  JAC_EINTR = 64     /* the thread's interrupt check asked the routine to stop */
};

/* Value and error estimate of the status-returning evaluators; err is
 * always 0. */
typedef struct {
  double val;
  double err;
} jac_result;

/* ---- Stopping long calls -----------------------------------------------
 * Installs check for the calling thread (NULL removes it). Routines whose
 * work can grow large (zero finders, weights, matrices, many-point
 * evaluators) call check(data) on that thread after every fraction of a
 * millisecond of work; when it returns nonzero they stop, release what they
 * took and return JAC_EINTR, their outputs unspecified. The stop holds for
 * the thread's later calls until a check is installed again. check must
 * return normally (no longjmp or exception through the library). */
typedef int (*jac_interrupt_check)(void* data);
VELQUAD_API void jac_set_interrupt_check(jac_interrupt_check check, void* data);

/* ---- Jacobi polynomials ------------------------------------------------
 * P_n^(a,b)(x) by the three-term recurrence in the degree, started from
 * P_0 = 1 and P_1 = ((a - b) + (a + b + 2) x) / 2. A negative degree has no
 * value: the plain forms give NaN. The _e forms always return 0. Where
 * a + b is a negative whole number the recurrence divides by zero at a step
 * k (2k + a + b = 0 or k + a + b + 1 = 0): for k <= 64 the degrees up to
 * k + 1 come from the finite sum of C(n+a, n-s) C(n+b, s) ((x-1)/2)^s
 * ((x+1)/2)^(n-s), the recurrence going on beyond (so P_2^(-1,-1)(x) =
 * (x^2 - 1)/4); at a later step the value is NaN. */
VELQUAD_API double jac_jacobi(double x, int n, double alpha, double beta);
VELQUAD_API int jac_jacobi_e(double x, int n, double alpha, double beta, jac_result* r);
VELQUAD_API double jac_jacobi_P0(double x, double alpha, double beta);
VELQUAD_API double jac_jacobi_P1(double x, double alpha, double beta);
VELQUAD_API int jac_jacobi_P0_e(double x, double alpha, double beta, jac_result* r);
VELQUAD_API int jac_jacobi_P1_e(double x, double alpha, double beta, jac_result* r);

/* out[j] = P_n^(a,b)(x[j]), j < np. work: 2*np doubles or NULL (used for
 * n >= 2 only). Returns 0, or JAC_ENOMEM with out untouched. The scalar and
 * many-point forms round differently and agree to within rounding. */
VELQUAD_API int jac_jacobi_array(int np, const double* x, int n, double* out, double alpha,
                                 double beta, double* work);

/* First derivatives, from d/dx P_n^(a,b) = ((n + a + b + 1)/2) P_{n-1}^(a+1,b+1). */
VELQUAD_API double jac_djacobi(double x, int n, double alpha, double beta);
VELQUAD_API int jac_djacobi_e(double x, int n, double alpha, double beta, jac_result* r);
VELQUAD_API double jac_djacobi_P0(double x, double alpha, double beta);
VELQUAD_API double jac_djacobi_P1(double x, double alpha, double beta);
VELQUAD_API int jac_djacobi_P0_e(double x, double alpha, double beta, jac_result* r);
VELQUAD_API int jac_djacobi_P1_e(double x, double alpha, double beta, jac_result* r);
/* work: 2*np doubles or NULL (used for n >= 3 only). */
VELQUAD_API int jac_djacobi_array(int np, const double* x, int n, double* out, double alpha,
                                  double beta, double* work);

/* ---- The mass of the weight ---------------------------------------------
 * M = 2^(a+b+1) B(a+1, b+1), the integral of the weight over [-1, 1], and
 * ln M, for the parameters as given: to a few ulp while min(a, b) < 2^20,
 * to about (a + b) 2^-53 relative up to 2^52. Returns 0, JAC_ERANGE (M
 * past the largest double: +inf, ln M still finite) or JAC_EDOM (a or b
 * not in (-1, 2^52 - 1): NaN in both). */
VELQUAD_API int jac_weight_mass(double alpha, double beta, double* mass, double* log_mass);

/* ---- Every degree at once, orthonormal polynomials, series -------------
 * The orthonormal p_n = P_n / sqrt(h_n), h_n the integral of P_n^2 under
 * the weight, come from their own recurrence (the Jacobi matrix of the
 * weight), so they stay in range where h_n does not; they need a, b > -1.
 * V is (n+1) x np: V[k*np + j] = v_k(x[j]) for k <= n, v_k = P_k (normalized
 * 0) or p_k (1), or their first derivatives (derivative 1); with P_k each
 * column equals jac_jacobi_array's (jac_djacobi_array's) values bitwise.
 * One pass of the recurrence per point. Returns 0, or JAC_EDOM (np or n
 * negative, derivative not 0 or 1, normalized with a or b not > -1:
 * nothing written). */
VELQUAD_API int jac_jacobi_matrix(int np, const double* x, int n, double* V, double alpha,
                                  double beta, int normalized, int derivative);
/* out[j] = sum_{k < ncoef} coef[k] v_k(x[j]) by Clenshaw's recurrence.
 * work: 3*ncoef doubles or NULL. Returns 0, JAC_ENOMEM (out untouched) or
 * JAC_EDOM (np < 0, ncoef < 1, normalized with a or b not > -1, or a + b a
 * negative whole number that the recurrence of P_k divides by: nothing
 * written). */
VELQUAD_API int jac_jacobi_series(int np, const double* x, int ncoef, const double* coef,
                                  double* out, double alpha, double beta, int normalized,
                                  double* work);

/* ---- Quadrature nodes --------------------------------------------------
 * jac_jacobi_zeros writes the n zeros of P_n^(a,b) into z[0..n-1], in the
 * order found (ascending for usual parameters). The layouts write the Q
 * nodes of their family: fixed ends at z[0] and/or z[Q-1], the zeros
 * between. Q < 1 writes nothing. Returns 0, or JAC_EMAXITER when a root
 * could not be found (the nodes from that root on are not written). */
VELQUAD_API int jac_jacobi_zeros(double* z, int n, double alpha, double beta);
VELQUAD_API int jac_zeros_gj(double* z, int Q, double alpha, double beta);
VELQUAD_API int jac_zeros_glj(double* z, int Q, double alpha, double beta);
VELQUAD_API int jac_zeros_grjm(double* z, int Q, double alpha, double beta);
VELQUAD_API int jac_zeros_grjp(double* z, int Q, double alpha, double beta);

/* ---- Rules at any size -------------------------------------------------
 * Nodes z[0..Q-1], strictly ascending with the fixed ends exactly -1 and +1
 * in their places, and weights w[0..Q-1] of the family's rule, in O(Q)
 * time: beside jac_zeros_* and jac_weights_*, not equal to them in the
 * last bits. Every node within 1 ulp of itself (measured: 0.72) for |a|,
 * |b| <= 30 at any Q and for larger a, b up to degree 2048, wherever
 * the interior expansion reaches the zero beyond, and wherever the march
 * from one isolated zero gives it (from its own 1 - x in twofold
 * arithmetic, at every degree); weights within 1e-14
 * relative, or twice the error of the weight formula at the rounded node
 * where that is larger (measured over |a|, |b| <= 1e4), parameters
 * however near -1 included; the
 * fixed-end weights to a few ulp at any a, b whose weights are in range, and the
 * barycentric weights at the fixed ends to 1e-14 up to a, b = 20 (5e-14
 * at 29.5). One method table (src/fast_rules/half.cpp) chooses: Newton's
 * method on the recurrence for degrees up to 64; above, for |a|, |b| <= 30
 * but not near -1 (and up to 80 from about a^2 / 1.8 nodes), each zero by
 * itself on the interior expansion of P_n (as jac_rule_*_part), elsewhere
 * the expansion's Newton iteration; the
 * zeros nearest the ends from the differential equation (those of a
 * parameter near -1 taken again on the recurrence in twofold arithmetic);
 * for larger a or b one zero isolated by Sturm counts and the rest marched
 * from it; where none of these finds the zeros, up to Q = 1000, the rule of
 * the Christoffel function (O(Q^2)), which also stands in at once where
 * the rule's constants leave the range and a or b passes 1e5, and where a
 * march went on from a zero it had to isolate again. Where a or b of P_n
 * passes 30, the marched weights of each half take one factor from the
 * recurrence in twofold arithmetic at their largest (O(Q)), the outermost
 * weight of each half and the fixed ends' come from that recurrence; up to
 * degree 64, and up to 2048 where a march went on from a zero it isolated
 * again, every weight comes from it (O(Q^2)). Weights below the double range are
 * their subnormals or 0, and nodes closer than the doubles resolve come
 * back equal, both with success; Q = 0 is the empty rule. One node: the
 * node (b - a) / (a + b + 2) correctly rounded (or the fixed end) and the
 * weight the mass of jac_weight_mass; Legendre's rules of 2 and 3 nodes
 * correctly rounded, and the others of up to 3 nodes too, from the
 * Christoffel function. Returns 0,
 * JAC_EDOM (Q below 0, 1 for glj; a or b not > -1 or not finite: nothing
 * written) or JAC_ERANGE (the largest weight past the largest double: the
 * nodes and the other weights stand; NaN throughout where no zero could be
 * found) or JAC_ENOMEM (no room on the heap for the Christoffel function's
 * coefficients or, where a or b passes 30, for the nodes the march keeps:
 * NaN throughout). */
VELQUAD_API int jac_rule_gj(double* z, double* w, int Q, double alpha, double beta);
VELQUAD_API int jac_rule_glj(double* z, double* w, int Q, double alpha, double beta);
VELQUAD_API int jac_rule_grjm(double* z, double* w, int Q, double alpha, double beta);
VELQUAD_API int jac_rule_grjp(double* z, double* w, int Q, double alpha, double beta);

/* Entries first .. first+count-1 of the same rule into z[0..count-1] and
 * w[0..count-1], with exactly the bits of those entries of jac_rule_*, in
 * time proportional to count (plus a march of some ten nodes at an end)
 * for Q above 66 and |a|, |b| <= 5 but not near -1 (where jac_rule_*
 * takes each zero by itself); otherwise from the whole rule.
 * Returns 0, JAC_EDOM (as jac_rule_*, or first, count < 0, first + count
 * > Q: nothing written), JAC_ENOMEM (no room for the whole rule) or
 * JAC_ERANGE (the slice's nodes not strictly ascending, a weight out of
 * range). */
VELQUAD_API int jac_rule_gj_part(double* z, double* w, int Q, double alpha, double beta, int first,
                                 int count);
VELQUAD_API int jac_rule_glj_part(double* z, double* w, int Q, double alpha, double beta, int first,
                                  int count);
VELQUAD_API int jac_rule_grjm_part(double* z, double* w, int Q, double alpha, double beta,
                                   int first, int count);
VELQUAD_API int jac_rule_grjp_part(double* z, double* w, int Q, double alpha, double beta,
                                   int first, int count);

/* The same slice with lambda[0..count-1]: its barycentric weights times
 * one positive factor of the whole rule, the same for every slice, so that
 * each divided by the largest magnitude over all Q nodes is, to the bit,
 * that of jac_barycentric_weights_*. Only where the slices cost
 * their count: elsewhere, and where a magnitude leaves the double range,
 * JAC_ERANGE (then jac_barycentric_weights_* serves); other statuses as
 * jac_rule_*_part. */
VELQUAD_API int jac_rule_gj_part_lambda(double* z, double* w, double* lambda, int Q, double alpha,
                                        double beta, int first, int count);
VELQUAD_API int jac_rule_glj_part_lambda(double* z, double* w, double* lambda, int Q, double alpha,
                                         double beta, int first, int count);
VELQUAD_API int jac_rule_grjm_part_lambda(double* z, double* w, double* lambda, int Q, double alpha,
                                          double beta, int first, int count);
VELQUAD_API int jac_rule_grjp_part_lambda(double* z, double* w, double* lambda, int Q, double alpha,
                                          double beta, int first, int count);
/* The same rules with probabilities p[k] = w[k] / M for weights, M the mass
 * of jac_weight_mass, whose logarithm goes to *log_mass: they sum to 1 and
 * give expectations under the density of the weight, for any parameters,
 * however large or skewed, up to Q = 1000 (where |a| or |b| > 30 outside
 * the per-node method of jac_rule_*_part: from the Christoffel function in
 * O(Q^2) up to 100 nodes; beyond, from jac_rule_* over the mass where its
 * weights take one factor per half, else from the recurrence at its nodes
 * in O(Q^2); Q <= 3 or the weights above pass the range), beyond as
 * jac_rule_* (where the mass passes the range, from the weights over its
 * power of two). Q = 0 is the empty rule. Returns 0,
 * JAC_EDOM (as jac_rule_*, and for a parameter
 * past jac_weight_mass's arguments, log_mass NaN) or JAC_ERANGE (Q > 1000
 * only: nodes as jac_rule_* leaves them, p NaN). */
VELQUAD_API int jac_prob_rule_gj(double* z, double* p, int Q, double alpha, double beta,
                                 double* log_mass);
VELQUAD_API int jac_prob_rule_glj(double* z, double* p, int Q, double alpha, double beta,
                                  double* log_mass);
VELQUAD_API int jac_prob_rule_grjm(double* z, double* p, int Q, double alpha, double beta,
                                   double* log_mass);
VELQUAD_API int jac_prob_rule_grjp(double* z, double* p, int Q, double alpha, double beta,
                                   double* log_mass);

/* Entries first .. first+count-1 of the same probability rule into
 * z[0..count-1], p[0..count-1], with exactly the bits of those entries of
 * jac_prob_rule_* where it succeeds: above 1000 nodes, and above 66 for
 * |a|, |b| <= 5 not near -1, the slice of jac_rule_*_part over the mass (in
 * time proportional to count where that slice is); otherwise cut from the
 * whole probability rule (at most 1000 nodes, or a mass past the range;
 * O(Q) memory). *log_mass
 * always written. Returns 0, JAC_EDOM (as jac_prob_rule_*, or first, count
 * < 0, first + count > Q: z and p not written), JAC_ENOMEM (no room for the
 * whole rule) or JAC_ERANGE (p NaN: the status of jac_rule_*_part's slice
 * where the slice is that, else the whole rule's). */
VELQUAD_API int jac_prob_rule_gj_part(double* z, double* p, int Q, double alpha, double beta,
                                      int first, int count, double* log_mass);
VELQUAD_API int jac_prob_rule_glj_part(double* z, double* p, int Q, double alpha, double beta,
                                       int first, int count, double* log_mass);
VELQUAD_API int jac_prob_rule_grjm_part(double* z, double* p, int Q, double alpha, double beta,
                                        int first, int count, double* log_mass);
VELQUAD_API int jac_prob_rule_grjp_part(double* z, double* p, int Q, double alpha, double beta,
                                        int first, int count, double* log_mass);

/* The same slice with lambda[0..count-1], the barycentric magnitudes of
 * jac_rule_*_part_lambda for the same entries (the probability rule's nodes
 * are that rule's there): where the slices cost their count, and for the
 * slice of all Q > 1000 nodes, whose lambda may be jac_barycentric_weights_*'s
 * (largest 1). Elsewhere JAC_ERANGE (z and p of no use), and then jac_prob_rule_* and
 * jac_barycentric_weights_* serve; other statuses as jac_prob_rule_*_part. */
VELQUAD_API int jac_prob_rule_gj_part_lambda(double* z, double* p, double* lambda, int Q,
                                             double alpha, double beta, int first, int count,
                                             double* log_mass);
VELQUAD_API int jac_prob_rule_glj_part_lambda(double* z, double* p, double* lambda, int Q,
                                              double alpha, double beta, int first, int count,
                                              double* log_mass);
VELQUAD_API int jac_prob_rule_grjm_part_lambda(double* z, double* p, double* lambda, int Q,
                                               double alpha, double beta, int first, int count,
                                               double* log_mass);
VELQUAD_API int jac_prob_rule_grjp_part_lambda(double* z, double* p, double* lambda, int Q,
                                               double alpha, double beta, int first, int count,
                                               double* log_mass);

/* The rule above and, from the same pass, the barycentric weights of its
 * nodes into lambda[0..Q-1] (those of jac_barycentric_weights_gj etc.,
 * bit for bit); lambda NULL: the rule alone, bit for bit. Returns the
 * rule's status: 0, JAC_EDOM (nothing written) or JAC_ERANGE (lambda
 * formed beside what the rule holds; NaN where no zero could be found),
 * and JAC_ERANGE as well where the rule succeeds but two of its nodes are
 * one double, or its nodes come from the Christoffel function (lambda NaN
 * there). */
VELQUAD_API int jac_rule_barycentric_gj(double* z, double* w, double* lambda, int Q, double alpha,
                                        double beta);
VELQUAD_API int jac_rule_barycentric_glj(double* z, double* w, double* lambda, int Q, double alpha,
                                         double beta);
VELQUAD_API int jac_rule_barycentric_grjm(double* z, double* w, double* lambda, int Q, double alpha,
                                          double beta);
VELQUAD_API int jac_rule_barycentric_grjp(double* z, double* w, double* lambda, int Q, double alpha,
                                          double beta);

/* ---- Quadrature weights ------------------------------------------------
 * w[i] for the Q nodes z of the same family, Q, alpha and beta, so that
 * sum_i w[i] f(z[i]) approximates the integral of (1-x)^a (1+x)^b f(x) over
 * [-1, 1], exactly for polynomials of degree 2Q-1 (gj), 2Q-3 (glj) and 2Q-2
 * (grjm, grjp). work: 2*Q doubles or NULL. Q < 1 writes nothing. Returns
 * 0; JAC_ENOMEM (no weight formed); JAC_ERANGE when a weight, or the
 * polynomial value it is formed from, is outside the double range (for
 * a = 0, b past about 1030); JAC_EDOM when the constant had to be formed
 * without its gamma values and a parameter exceeds 2^52 (or is <= -1). */
VELQUAD_API int jac_weights_gj(const double* z, double* w, int Q, double alpha, double beta,
                               double* work);
VELQUAD_API int jac_weights_glj(const double* z, double* w, int Q, double alpha, double beta,
                                double* work);
VELQUAD_API int jac_weights_grjm(const double* z, double* w, int Q, double alpha, double beta,
                                 double* work);
VELQUAD_API int jac_weights_grjp(const double* z, double* w, int Q, double alpha, double beta,
                                 double* work);

/* ---- Differentiation matrices ------------------------------------------
 * D[i*Q + j] = h_j'(z_i), where h_j is the Lagrange interpolant of node j
 * through the Q nodes z of the family: D times nodal values gives the
 * derivative of their interpolant at the nodes. work: 3*Q doubles or NULL.
 * Returns 0; JAC_ENOMEM (D untouched); JAC_ERANGE when an entry, or q' at
 * a node it is formed from, is outside the double range. Below one node
 * (two for glj) the matrix is undefined: nothing is written but NaN into
 * D's own elements. */
VELQUAD_API int jac_diffmat_gj(const double* z, double* D, int Q, double alpha, double beta,
                               double* work);
VELQUAD_API int jac_diffmat_glj(const double* z, double* D, int Q, double alpha, double beta,
                                double* work);
VELQUAD_API int jac_diffmat_grjm(const double* z, double* D, int Q, double alpha, double beta,
                                 double* work);
VELQUAD_API int jac_diffmat_grjp(const double* z, double* D, int Q, double alpha, double beta,
                                 double* work);

/* ---- Lagrange interpolants and interpolation matrices ------------------
 * h_i(x) = q(x) / (q'(z_i) (x - z_i)), q the nodal polynomial of the
 * family; exactly 1 within 300*2^-52 of z_i. The caller keeps i in
 * 0..Q-1. The matrix is np x Q: I[i*Q + j] = h_j(x_i), equal to the single
 * interpolant entry by entry; it returns 0. A value past the double range
 * (far outside the nodes), or formed from polynomial values past it, is
 * not finite. Below one node (two for glj) the interpolant is NaN. */
VELQUAD_API double jac_lagrange_gj(int i, double x, int Q, const double* z, double alpha,
                                   double beta);
VELQUAD_API double jac_lagrange_glj(int i, double x, int Q, const double* z, double alpha,
                                    double beta);
VELQUAD_API double jac_lagrange_grjm(int i, double x, int Q, const double* z, double alpha,
                                     double beta);
VELQUAD_API double jac_lagrange_grjp(int i, double x, int Q, const double* z, double alpha,
                                     double beta);
VELQUAD_API int jac_interpmat_gj(double* I, const double* x, int np, const double* z, int Q,
                                 double alpha, double beta);
VELQUAD_API int jac_interpmat_glj(double* I, const double* x, int np, const double* z, int Q,
                                  double alpha, double beta);
VELQUAD_API int jac_interpmat_grjm(double* I, const double* x, int np, const double* z, int Q,
                                   double alpha, double beta);
VELQUAD_API int jac_interpmat_grjp(double* I, const double* x, int np, const double* z, int Q,
                                   double alpha, double beta);

/* ---- Barycentric interpolation and differentiation ---------------------
 * For any Q distinct finite nodes z, in any order, with q(x) the product of
 * the x - z_j: weights lambda_j = c / q'(z_j), c > 0 making max |lambda_j|
 * exactly 1, and from them p(x) = sum_j t_j f_j / sum_j t_j with
 * t_j = lambda_j / (x - z_j), the polynomial of degree Q - 1 through the
 * nodal values f. Beyond the outermost nodes, once sum_j t_j cancels by a
 * factor above 2^16 (the Lebesgue function at x), p(x) is l(x) sum_j t_j
 * f_j with l(x) = q(x) / c instead. With l_j the Lagrange basis and
 * L(x) = sum_j |l_j(x)|, the computed value is within Higham's bound
 * (3Q + 4) u sum_j |l_j(x) f_j| + (3Q + 2) u L(x) |p(x)|, u = 2^-53, to
 * first order and for weights exact up to a common factor (weights with
 * relative errors d add d times the same two sums): at most
 * (3Q + 4) u L(x) (max|f| + |p(x)|), which between clustered nodes or
 * beyond the outermost ones exceeds L(x) max|f| many times. From finite
 * nodes, weights and data, a value (interpolant, matrix entry, derivative)
 * is infinite only where it is itself beyond the double range (and NaN
 * where a weight it divides by is 0). Weights below 2^-1074 underflow
 * to 0. */

/* lambda[0..Q-1] from the nodes, in O(Q^2) with each product of
 * differences kept in range. work: Q doubles or NULL. Returns 0; JAC_EDOM
 * when two nodes coincide or one is not finite (lambda all NaN);
 * JAC_ENOMEM (lambda untouched). */
VELQUAD_API int jac_barycentric_weights(const double* z, double* lambda, int Q, double* work);

/* The weights above for the Q ascending nodes of jac_rule_gj (and so for
 * each family) with the same Q, alpha and beta, in O(Q) from the rule's
 * angles, for any Q and any alpha, beta > -1. work: 2*Q doubles or NULL.
 * Returns the status of jac_rule_barycentric_gj (0; JAC_EDOM, nothing
 * written; JAC_ERANGE, also for two nodes that are one double) or
 * JAC_ENOMEM (nothing written). */
VELQUAD_API int jac_barycentric_weights_gj(double* lambda, int Q, double alpha, double beta,
                                           double* work);
VELQUAD_API int jac_barycentric_weights_glj(double* lambda, int Q, double alpha, double beta,
                                            double* work);
VELQUAD_API int jac_barycentric_weights_grjm(double* lambda, int Q, double alpha, double beta,
                                             double* work);
VELQUAD_API int jac_barycentric_weights_grjp(double* lambda, int Q, double alpha, double beta,
                                             double* work);

/* p(x) for nodal values f: exactly f[j] when x == z[j], accurate however
 * near x is to a node; NaN for x infinite or NaN, and for Q < 1. */
VELQUAD_API double jac_barycentric_interp(double x, int Q, const double* z, const double* lambda,
                                          const double* f);
/* The np x Q matrix I[i*Q + j] = t_j / sum_k t_k at x[i] (l(x) t_j where
 * the first form serves; the row of a node is its unit row, the row of a
 * non-finite point NaN), and the apply kernel
 * fx[i] = p(x[i]) for i < np, equal to jac_barycentric_interp point by
 * point, without forming the matrix. Both return 0. */
VELQUAD_API int jac_barycentric_interpmat(double* I, const double* x, int np, const double* z,
                                          int Q, const double* lambda);
VELQUAD_API int jac_barycentric_apply(int Q, int np, const double* z, const double* lambda,
                                      const double* f, const double* x, double* fx);

/* D[i*Q + j] = lambda_j / (lambda_i (z_i - z_j)) for j != i, the diagonal
 * minus the sum of the rest of its row; and df[i] = sum_{j != i} D[i*Q + j]
 * (f[j] - f[i]), the same product without the matrix. Sums over j have one
 * fixed grouping. Both return 0; Q < 1 writes nothing. */
VELQUAD_API int jac_barycentric_diffmat(const double* z, double* D, int Q, const double* lambda);
VELQUAD_API int jac_barycentric_differentiate(int Q, const double* z, const double* lambda,
                                              const double* f, double* df);

/* The k-th derivative matrix, k >= 1: D[i*Q + j] = the k-th derivative of
 * the Lagrange basis function l_j at z_i, by Welfert's recursion
 * D^(k)_ij = k (D^(1)_ij D^(k-1)_ii - D^(k-1)_ij / (z_i - z_j)), i != j,
 * each diagonal minus the sum of the rest of its row; O(k Q^2), and for
 * k = 1 the bits of jac_barycentric_diffmat. work: 2*Q doubles or NULL.
 * Returns 0 (Q < 1 writes nothing); JAC_EDOM (k < 1: nothing written; two
 * nodes equal or one not finite: D all NaN); JAC_ENOMEM (D untouched). */
VELQUAD_API int jac_barycentric_diffmat_k(const double* z, double* D, int Q, const double* lambda,
                                          int k, double* work);
/* The integration matrix B[i*Q + j] = the integral of l_j from `from` to
 * z_i, so that B f integrates the interpolant of f: exact on polynomials of
 * degree < Q to rounding, by a Gauss-Legendre rule of ceil(Q/2) points on
 * each [from, z_i]; O(Q^3). work: 18*Q + 18 doubles or NULL. Returns 0 (Q < 1
 * writes nothing); JAC_EDOM (from not finite, two nodes equal or one not
 * finite: B all NaN); JAC_ENOMEM (B untouched). */
VELQUAD_API int jac_barycentric_intmat(const double* z, double* B, int Q, const double* lambda,
                                       double from, double* work);

/* ---- Applying rules and operators --------------------------------------
 * Sums run from index 0 upwards. jac_integrate returns sum_k f[k] w[k];
 * jac_differentiate sets df[i] = sum_j f[j] D[i*Q + j]; jac_interpolate
 * sets fi[i] = sum_j f[j] I[i*Q + j] for i < np. Outputs must not overlap
 * f. Negative counts read and write nothing. */
VELQUAD_API double jac_integrate(int Q, const double* f, const double* w);
VELQUAD_API int jac_differentiate(int Q, const double* f, const double* D, double* df);
VELQUAD_API int jac_interpolate(int Q, int np, const double* I, const double* f, double* fi);

/* Coefficients of the interpolant in the basis of a rule: for the Q nodes
 * z and weights w of a rule of weight (1-x)^a (1+x)^b that makes v_0 ..
 * v_{Q-1} discretely orthogonal (every family), c[s*Q + n] = sum_q w_q
 * f[s*Q + q] v_n(z_q) / sum_q w_q v_n(z_q)^2 for each of the nf value
 * vectors f (v as in jac_jacobi_matrix); the divisor corrects the Lobatto
 * rule's last mode. Any constant factor of w cancels. work: Q*Q + Q doubles
 * or NULL. Returns 0, JAC_EDOM (Q < 1, nf < 0, or as jac_jacobi_matrix) or
 * JAC_ENOMEM (c untouched). */
VELQUAD_API int jac_jacobi_coefficients(int Q, const double* z, const double* w, int nf,
                                        const double* f, double* c, double alpha, double beta,
                                        int normalized, double* work);

#ifdef __cplusplus
}
#endif

#endif /* VELQUAD_H */
