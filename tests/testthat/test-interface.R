families <- c("gj", "glj", "grjm", "grjp")
fn <- function(prefix, family) get(paste0(prefix, "_", family), envir = asNamespace("velquad"))

test_that("every family's functions take the same arguments with the Legendre defaults", {
  expected <- list(zeros = alist(Q = , alpha = 0, beta = 0),
                   weights = alist(z = , alpha = 0, beta = 0),
                   diffmat = alist(z = , alpha = 0, beta = 0),
                   interpmat = alist(x = , z = , alpha = 0, beta = 0),
                   lagrange = alist(i = , x = , z = , alpha = 0, beta = 0))
  for (prefix in names(expected)) {
    for (f in families) {
      expect_identical(as.list(formals(fn(prefix, f))), expected[[prefix]], label = paste(prefix, f))
    }
  }
  expect_identical(as.list(formals(jacobi)), alist(x = , n = , alpha = 0, beta = 0))
  expect_identical(formals(djacobi), formals(jacobi))
  expect_identical(as.list(formals(jacobi_zeros)), alist(n = , alpha = 0, beta = 0))
  expect_identical(names(formals(quadrature_rule)), c("Q", "family", "alpha", "beta", "method"))
  expect_identical(as.list(formals(barycentric_weights)), alist(z = ))
  expect_identical(as.list(formals(interpmat)),
                   alist(x = , z = , lambda = barycentric_weights(z)))
  expect_identical(as.list(formals(diffmat)), alist(z = , lambda = barycentric_weights(z), k = 1))
  expect_identical(as.list(formals(intmat)),
                   alist(z = , lambda = barycentric_weights(z), from = -1))
  expect_identical(as.list(formals(jacobi_matrix)),
                   alist(x = , n = , alpha = 0, beta = 0, normalized = FALSE, derivative = 0))
  expect_identical(as.list(formals(jacobi_series)),
                   alist(x = , coef = , alpha = 0, beta = 0, normalized = FALSE))
  expect_identical(as.list(formals(interpolate)),
                   alist(x = , z = , f = , lambda = barycentric_weights(z)))
  expect_identical(sort(getNamespaceExports("velquad")),
                   sort(c("jacobi", "djacobi", "jacobi_zeros", "quadrature_rule", "jacobi_rule",
                          "beta_rule", "uniform_rule", "integrate_rule", "interpolate_rule",
                          "diffmat_rule", "interpmat_rule", "barycentric_weights", "interpmat",
                          "diffmat", "interpolate", "intmat", "intmat_rule", "jacobi_matrix",
                          "jacobi_series", "jacobi_coef",
                          outer(c("zeros", "weights", "diffmat", "interpmat", "lagrange"),
                                families, paste, sep = "_"))))
})

test_that("quadrature_rule is the family's nodes and their weights", {
  for (f in families) {
    rule <- quadrature_rule(5, f, 0.5, 2, method = "newton")
    expect_identical(rule$nodes, fn("zeros", f)(5, 0.5, 2))
    expect_identical(rule$weights, fn("weights", f)(rule$nodes, 0.5, 2))
  }
  expect_identical(quadrature_rule(4), quadrature_rule(4, "gj", 0, 0))
})

test_that("each rule integrates exactly to its degree and no further", {
  # With P_0 = 1 and the other P_m orthogonal to it, the sum of w_k P_m(z_k)
  # is the weight's integral for m = 0 and 0 for 1 <= m <= degree; the
  # first m past the degree shows an error of the size of the terms.
  degree <- function(f, Q) switch(f, gj = 2 * Q - 1, glj = 2 * Q - 3, 2 * Q - 2)
  for (p in list(c(0, 0), c(0.5, -0.5), c(2, 1.5))) {
    a <- p[1]; b <- p[2]
    mass <- 2^(a + b + 1) * gamma(a + 1) * gamma(b + 1) / gamma(a + b + 2)
    for (f in families) {
      for (Q in c(2, 5)) {
        rule <- quadrature_rule(Q, f, a, b, method = "newton")
        moment <- function(m) sum(rule$weights * jacobi(rule$nodes, m, a, b))
        expect_equal(moment(0), mass, tolerance = 1e-14)
        inside <- vapply(seq_len(degree(f, Q)), moment, numeric(1))
        expect_lt(max(abs(inside)), 1e-13 * mass)
        expect_gt(abs(moment(degree(f, Q) + 1)), 1e-3 * mass)
      }
    }
  }
})

test_that("arguments are checked with messages that name them", {
  z3 <- zeros_gj(3)
  too_many <- function(name) {
    paste0("`", name, "` must be at most 16384 for the Newton iteration, whose work grows with ",
           "the square of the count; quadrature_rule(..., method = \"fast\") computes larger rules.")
  }
  cases <- list(
    list(quote(zeros_gj(0)), "`Q` must be a single whole number >= 1."),
    list(quote(zeros_grjm(2.5)), "`Q` must be a single whole number >= 1."),
    list(quote(zeros_grjp(NA)), "`Q` must be a single whole number >= 1."),
    list(quote(zeros_gj(c(3, 4))), "`Q` must be a single whole number >= 1."),
    list(quote(zeros_gj("3")), "`Q` must be a single whole number >= 1."),
    list(quote(zeros_gj(Inf)), "`Q` must be a single whole number >= 1."),
    list(quote(zeros_gj(3e9)), too_many("Q")),
    list(quote(zeros_grjm(20000)), too_many("Q")),
    list(quote(quadrature_rule(16385, "glj", method = "newton")), too_many("Q")),
    list(quote(jacobi_zeros(2^31)), too_many("n")),
    list(quote(jacobi(0.5, 3e9)), "`n` must be a single whole number from 0 to 2147483647."),
    list(quote(zeros_glj(1)), "`Q` must be a single whole number >= 2."),
    list(quote(jacobi_zeros(-1)), "`n` must be a single whole number >= 0."),
    list(quote(jacobi(0.5, 1.5)), "`n` must be a single whole number >= 0."),
    list(quote(djacobi(0.5, -2)), "`n` must be a single whole number >= 0."),
    list(quote(zeros_gj(3, alpha = -1)), "`alpha` must be a single finite number > -1."),
    list(quote(zeros_glj(3, beta = -2)), "`beta` must be a single finite number > -1."),
    list(quote(weights_gj(z3, alpha = NA)), "`alpha` must be a single finite number > -1."),
    list(quote(diffmat_gj(z3, beta = Inf)), "`beta` must be a single finite number > -1."),
    list(quote(interpmat_gj(0, z3, alpha = numeric(0))), "`alpha` must be a single finite number > -1."),
    list(quote(lagrange_gj(1, 0, z3, beta = "0")), "`beta` must be a single finite number > -1."),
    list(quote(jacobi_zeros(3, alpha = c(0, 1))), "`alpha` must be a single finite number > -1."),
    list(quote(jacobi(0.5, 2, alpha = Inf)), "`alpha` must be a single finite number."),
    list(quote(djacobi(0.5, 2, beta = NA)), "`beta` must be a single finite number."),
    list(quote(jacobi(c(0.5, NA), 2)), "`x` must be a numeric vector without NA."),
    list(quote(jacobi("0.5", 2)), "`x` must be a numeric vector without NA."),
    list(quote(interpmat_glj(NaN, zeros_glj(3))), "`x` must be a numeric vector without NA."),
    list(quote(lagrange_grjm(1, list(0.5), zeros_grjm(3))), "`x` must be a numeric vector without NA."),
    list(quote(weights_grjp(numeric(0))), "`z` must be a numeric vector of length >= 1."),
    list(quote(weights_glj(1)), "`z` must be a numeric vector of length >= 2."),
    list(quote(interpmat_glj(0, -1)), "`z` must be a numeric vector of length >= 2."),
    list(quote(diffmat_grjm(c(-1, NA))), "`z` must be a numeric vector without NA."),
    list(quote(lagrange_gj(4, 0, z3)), "`i` must be a node index between 1 and length(z) = 3."),
    list(quote(lagrange_gj(3e9, 0, z3)), "`i` must be a node index between 1 and length(z) = 3."),
    list(quote(lagrange_glj(1.5, 0, zeros_glj(3))), "`i` must be a single whole number >= 1."),
    list(quote(lagrange_grjp(0, 0, zeros_grjp(3))), "`i` must be a single whole number >= 1.")
  )
  for (case in cases) {
    expect_error(eval(case[[1]]), case[[2]], fixed = TRUE, label = deparse(case[[1]]))
  }
})

test_that("polynomials take any finite alpha and beta; results at points keep their shape", {
  # P_1^(a,b)(x) = ((a - b) + (a + b + 2) x) / 2, also for a, b <= -1.
  expect_identical(jacobi(c(-1, 0, 1), 1, alpha = -3, beta = -1.5), c(0.5, -0.75, -2))
  expect_identical(djacobi(0.25, 1, alpha = -3, beta = -1.5), -1.25)
  m <- matrix(c(-0.5, 0, 0.5, 1), 2, dimnames = list(c("a", "b"), NULL))
  expect_identical(jacobi(m, 1), m)
  expect_identical(dim(djacobi(m, 2)), c(2L, 2L))
  named <- c(left = -1, right = 1)
  z <- zeros_glj(4)
  expect_identical(lagrange_glj(1, named, z), c(left = 1, right = lagrange_glj(1, 1, z)))
  expect_identical(jacobi(integer(0), 3), numeric(0))
})

test_that("operators interpolate and differentiate polynomials of degree Q - 1", {
  x <- c(-1, -0.75, -0.1, 0.33, 0.9, 1)
  for (f in families) {
    z <- fn("zeros", f)(6, 0.5, 1)
    p <- function(t) 3 * t^5 - t^4 + 2 * t - 1
    dp <- function(t) 15 * t^4 - 4 * t^3 + 2
    expect_equal(drop(fn("interpmat", f)(x, z, 0.5, 1) %*% p(z)), p(x), tolerance = 1e-13)
    expect_equal(drop(fn("diffmat", f)(z, 0.5, 1) %*% p(z)), dp(z), tolerance = 1e-12)
    # The interpolant of node i is 1 there, to the bit.
    for (i in seq_along(z)) expect_identical(fn("lagrange", f)(i, z[i], z, 0.5, 1), 1)
  }
})

test_that("the node limit reads the same from the functions and from the entry points", {
  message_of <- function(expr) tryCatch(expr, error = conditionMessage)
  for (f in families) {
    expect_identical(message_of(get(paste0("zeros_", f))(20000)),
                     message_of(call_entry(paste0("R_zeros_", f), 20000L, 0, 0)), label = f)
  }
  expect_identical(message_of(jacobi_zeros(20000)), message_of(call_entry("R_jacobi_zeros", 20000L, 0, 0)))
})

test_that("the package cites cleanly and its families' pages answer to their short names", {
  expect_silent(cite <- format(citation("velquad"), style = "text"))
  expect_match(cite, "^velquad developers \\([0-9]{4}\\)\\. _velquad: Jacobi Polynomials")
  for (topic in c("zeros", "weights", "lagrange")) {
    expect_length(help(topic, package = "velquad"), 1L)
  }
})
