families <- c("gj", "glj", "grjm", "grjp")

test_that("every entry point is registered with its arity", {
  routines <- getDLLRegisteredRoutines("velquad")$.Call
  arity <- vapply(routines, function(r) r$numParameters, integer(1))
  expected <- c(R_jacobi = 4L, R_djacobi = 4L, R_jacobi_zeros = 3L,
                setNames(rep(3L, 8), c(paste0("R_zeros_", families), paste0("R_weights_", families))),
                setNames(rep(3L, 4), paste0("R_diffmat_", families)),
                setNames(rep(4L, 4), paste0("R_interpmat_", families)),
                setNames(rep(5L, 4), paste0("R_lagrange_", families)),
                setNames(rep(4L, 4), paste0("R_rule_", families)),
                setNames(rep(4L, 4), paste0("R_rule_threads_", families)),
                R_weight_mass = 2L,
                setNames(rep(3L, 4), paste0("R_prob_rule_", families)),
                setNames(rep(5L, 4), paste0("R_prob_rule_threads_", families)),
                R_barycentric_weights = 1L, R_barycentric_interpmat = 3L,
                R_barycentric_diffmat = 2L, R_barycentric_interpolate = 4L,
                R_barycentric_diffmat_k = 3L, R_barycentric_intmat = 3L, R_jacobi_matrix = 6L,
                R_jacobi_series = 5L, R_jacobi_coefficients = 6L)
  # The table's order is of no consequence to R.
  expect_identical(arity[order(names(arity))], expected[order(names(expected))])
})

test_that("zeros and Gauss nodes agree; fixed end nodes are in place", {
  expect_identical(call_entry("R_zeros_gj", 7L, 0.5, 2), call_entry("R_jacobi_zeros", 7L, 0.5, 2))
  glj <- call_entry("R_zeros_glj", 6L, 1, 1)
  expect_identical(glj[c(1, 6)], c(-1, 1))
  expect_identical(call_entry("R_zeros_grjm", 4L, 0, 0)[1], -1)
  expect_identical(call_entry("R_zeros_grjp", 4L, 0, 0)[4], 1)
  expect_identical(call_entry("R_zeros_grjm", 1L, 0, 0), -1)
  expect_identical(call_entry("R_zeros_grjp", 1L, 0, 0), 1)
})

test_that("counts are coerced as integers; empty input gives empty output", {
  expect_length(call_entry("R_zeros_gj", c(5, 7), 0, 0), 5L)
  expect_identical(call_entry("R_zeros_gj", 2.5, 0, 0), call_entry("R_zeros_gj", 2L, 0, 0))
  for (f in families) {
    expect_identical(call_entry(paste0("R_zeros_", f), 0L, 0, 0), numeric(0))
    expect_identical(call_entry(paste0("R_weights_", f), numeric(0), 0, 0), numeric(0))
  }
  expect_identical(call_entry("R_jacobi_zeros", 0L, 0, 0), numeric(0))
  expect_error(call_entry("R_zeros_gj", -3L, 0, 0), "negative")
  expect_error(call_entry("R_zeros_gj", 3L, numeric(0), 0), "`alpha` must have length >= 1")
  expect_error(call_entry("R_weights_glj", c(-1, 1), 0, NULL), "`beta` must have length >= 1")
})

test_that("a root that is not found leaves NaN, never uninitialised memory", {
  z <- call_entry("R_jacobi_zeros", 2L, -3, -3)
  expect_true(all(is.nan(z)))
})

test_that("weights of small Legendre rules", {
  w <- function(f, Q) call_entry(paste0("R_weights_", f), call_entry(paste0("R_zeros_", f), Q, 0, 0), 0, 0)
  expect_equal(w("gj", 2L), c(1, 1), tolerance = 1e-15)
  expect_equal(w("glj", 3L), c(1, 4, 1) / 3, tolerance = 1e-15)
  expect_equal(w("grjm", 2L), c(0.5, 1.5), tolerance = 1e-15)
  expect_equal(w("grjp", 2L), c(1.5, 0.5), tolerance = 1e-15)
})

test_that("the R rule functions check their arguments and integrate exactly", {
  f <- function(x) x^6 - 2 * x^3 + x
  exact <- 2 / 7  # integral of x^6 - 2x^3 + x over [-1, 1] with the Legendre weight
  for (family in families) {
    rule <- quadrature_rule(6, family)
    expect_named(rule, c("nodes", "weights"))
    expect_equal(sum(rule$weights * f(rule$nodes)), exact, tolerance = 1e-14)
  }
  chebyshev <- quadrature_rule(4, "gj", alpha = -0.5, beta = -0.5)
  expect_equal(sum(chebyshev$weights), pi, tolerance = 1e-14)
  expect_identical(zeros_gj(3), call_entry("R_zeros_gj", 3L, 0, 0))
  expect_identical(weights_grjp(zeros_grjp(3, 1, 2), 1, 2),
                   call_entry("R_weights_grjp", zeros_grjp(3, 1, 2), 1, 2))
  expect_error(quadrature_rule(1, "glj"), "`Q` must be a single whole number >= 2")
  expect_error(quadrature_rule(2.5, "gj"), "`Q` must be a single whole number >= 1")
  expect_error(quadrature_rule(3, "gauss"), "should be one of")
  expect_error(zeros_gj(3, alpha = -1), "`alpha` must be a single finite number > -1")
  expect_error(zeros_gj(3, beta = c(1, 2)), "`beta` must be a single finite number > -1")
  expect_error(weights_gj(c(0, NA)), "`z` must be a numeric vector without NA")
  expect_identical(jacobi_zeros(0), numeric(0))
})

test_that("nodes come back ascending with their own weights; the entry points keep their order", {
  # The zero finder finds these zeros out of order.
  cases <- list(list(54:70, 4, 1), list(c(100, 500), 4, 1), list(20, 10, 10), list(100, 3.5, -0.9))
  for (f in families) {
    for (case in cases) {
      for (Q in case[[1]]) {
        a <- case[[2]]
        b <- case[[3]]
        label <- sprintf("%s Q=%d a=%g b=%g", f, Q, a, b)
        raw <- call_entry(paste0("R_zeros_", f), as.integer(Q), a, b)
        z <- get(paste0("zeros_", f))(Q, a, b)
        expect_false(is.unsorted(z, strictly = TRUE), label = label)
        expect_identical(z, raw[order(raw)], label = label)  # ends included, all in place
        rule <- quadrature_rule(Q, f, a, b, method = "newton")
        expect_identical(rule$nodes, z, label = label)
        w <- call_entry(paste0("R_weights_", f), raw, a, b)
        expect_identical(rule$weights, w[order(raw)], label = label)
      }
    }
  }
  expect_true(is.unsorted(call_entry("R_zeros_gj", 60L, 4, 1)))
  expect_false(is.unsorted(jacobi_zeros(60, 4, 1)))
  expect_identical(jacobi_zeros(60, 4, 1), zeros_gj(60, 4, 1))
})
