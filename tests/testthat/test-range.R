# Rules and operators at the edges of the double range, and the polynomials
# where the three-term recurrence divides by zero.

test_that("rules whose gamma values overflow have their ordinary weights", {
  # SciPy's own cases: the sums are the integrals of the weight functions.
  for (Q in c(5, 25, 100)) {
    expect_equal(sum(quadrature_rule(Q, "gj", 511, 511, "newton")$weights), 0.07835125996989818,
                 tolerance = 1e-13)
    expect_equal(sum(quadrature_rule(Q, "gj", 1000, 500, "newton")$weights), 4.768372084694443e+35,
                 tolerance = 1e-13)
  }
  w <- quadrature_rule(5, "gj", 150, 150, "newton")$weights
  expect_true(all(is.finite(w) & w > 0))
  expect_equal(quadrature_rule(250, "gj", 1, 658, "newton")$weights[1], 5.86e-116, tolerance = 1e-3)
})

test_that("end columns of the Lobatto and Radau matrices stay finite past Gamma's limit", {
  for (case in list(list(171, 0, 0.5), list(172, 0.5, -0.5))) {
    z <- zeros_glj(case[[1]], case[[2]], case[[3]])
    D <- diffmat_glj(z, case[[2]], case[[3]])
    expect_true(all(is.finite(D)))
    expect_equal(D %*% z, matrix(1, length(z), 1), tolerance = 1e-9)
  }
})

test_that("results outside the double range are errors naming the parameter", {
  expect_error(quadrature_rule(5, beta = 1e10, method = "newton"),
               "^`beta` = 1e\\+10 is too large for 5 nodes: the weights leave the double range\\.$")
  expect_error(weights_grjp(zeros_grjp(5, 1e10, 0), 1e10, 0), "^`alpha` = 1e\\+10 is too large")
  expect_error(quadrature_rule(5, "gj", 1e16, 1e16, "newton"),
               "`alpha` = 1e\\+16 and `beta` = 1e\\+16 are too large: the weights cannot be formed")
  # Both large but close: an ordinary rule, through B(alpha + 1, beta + 1).
  expect_equal(sum(quadrature_rule(5, "gj", 1e10, 1e10, "newton")$weights), sqrt(pi / 1e10),
               tolerance = 1e-9)
  expect_error(diffmat_glj(zeros_glj(400, 0, 1000), 0, 1000),
               "`beta` = 1000 is too large for 400 nodes: the entries of the differentiation matrix")
})

test_that("polynomials exist where the recurrence divides by zero", {
  expect_equal(jacobi(0.5, 3, alpha = -2, beta = 0), 0.125, tolerance = 1e-15)
  expect_equal(jacobi(0.5, 3, -0.5, -1.5), -0.21875, tolerance = 1e-15)
  x <- seq(-1, 1, by = 0.25)
  expect_equal(jacobi(x, 2, -1, -1), (x^2 - 1) / 4, tolerance = 1e-15)
  expect_equal(djacobi(x, 2, -1, -1), x / 2, tolerance = 1e-15)
  # The derivative identity holds there too: P_n^(-1,-1)' = ((n - 1)/2) P_{n-1}^(0,0).
  for (n in 3:5) {
    expect_equal(djacobi(x, n, -1, -1), (n - 1) / 2 * jacobi(x, n - 1), tolerance = 1e-14)
  }
})
