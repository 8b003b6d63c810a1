eps <- .Machine$double.eps

# Nodes of the accuracy tests: Gauss-Lobatto-Legendre, Chebyshev extrema
# (descending), Gauss-Jacobi and random.
node_sets <- function(Q) {
  set.seed(Q)
  list(glj = zeros_glj(Q), chebyshev = cos(pi * (0:(Q - 1)) / (Q - 1)),
       gj = zeros_gj(Q, 0.5, -0.3), random = runif(Q, -1, 1))
}

test_that("derivative matrices of every order are exact on polynomials within their row sums", {
  for (Q in c(9L, 24L)) {
    for (z in node_sets(Q)) {
      for (k in 1:4) {
        D <- diffmat(z, k = k)
        bound <- Q * eps * rowSums(abs(D))
        for (m in c(0L, 1L, k, Q - 1L)) {
          exact <- if (m >= k) prod(m - seq_len(k) + 1) * z^(m - k) else 0 * z
          expect_true(all(abs(D %*% z^m - exact) <= bound), info = sprintf("Q %d k %d m %d", Q, k, m))
        }
      }
    }
  }
  z <- zeros_glj(11, 1, 0.5)
  expect_identical(diffmat(z, k = 1), diffmat(z))
  expect_identical(diffmat(z, k = 1L), diffmat(z))
  # Nodes in another order give the matrix permuted.
  p <- c(7, 2, 11, 1, 5, 9, 3, 10, 4, 8, 6)
  D3 <- diffmat(z, k = 3)
  expect_equal(diffmat(z[p], k = 3), D3[p, p], tolerance = 1e-12)
})

test_that("the rule's derivative and integration matrices act on its interval", {
  rule <- jacobi_rule(12, "glj", alpha = 1, beta = 0.5, interval = c(0, 2))
  x <- rule$nodes
  expect_equal(drop(diffmat_rule(rule, k = 2) %*% x^6), 30 * x^4, tolerance = 1e-11)
  expect_identical(diffmat_rule(rule), diffmat(x, rule$lambda))
  B <- intmat_rule(rule)
  expect_equal(drop(B %*% x^5), x^6 / 6, tolerance = 1e-14)
  expect_identical(B[1, ], rep(0, 12))
})

test_that("integration matrices are exact on x^m, m < Q, within 8 Q eps times their row sums", {
  for (Q in c(1L, 7L, 30L)) {
    for (z in node_sets(max(Q, 2L))[if (Q == 1L) c(2, 4) else 1:4]) {
      z <- z[seq_len(Q)]
      for (from in c(-1, 0.25)) {
        B <- intmat(z, from = from)
        bound <- 8 * Q * eps * max(rowSums(abs(B)))
        for (m in 0:(Q - 1L)) {
          exact <- (z^(m + 1) - from^(m + 1)) / (m + 1)
          expect_true(all(abs(B %*% z^m - exact) <= bound), info = sprintf("Q %d m %d", Q, m))
        }
      }
    }
  }
})

test_that("the second-order BVP is solved alike by diffmat(k = 2) and by D %*% D", {
  # u'' = exp(x) on [-1, 1], u(-1) = u(1) = 0.
  z <- zeros_glj(33)
  exact <- exp(z) - (sinh(1) * z + cosh(1))
  solve_with <- function(A) {
    inner <- 2:32
    u <- numeric(33)
    u[inner] <- solve(A[inner, inner], exp(z[inner]))
    max(abs(u - exact))
  }
  D <- diffmat(z)
  expect_lt(solve_with(diffmat(z, k = 2)), 1e-12)
  expect_lt(solve_with(diffmat(z, k = 2)), 2 * max(solve_with(D %*% D), 1e-14))
})

test_that("jacobi_matrix holds every degree: jacobi() and djacobi() column by column", {
  x <- c(-1, -0.3, 0, 0.55, 1, 2)
  for (ab in list(c(0, 0), c(1, 2), c(-0.5, -0.5), c(-2.5, -1.5))) {
    V <- jacobi_matrix(x, 140, ab[1], ab[2])
    dV <- jacobi_matrix(x, 140, ab[1], ab[2], derivative = 1)
    expect_identical(dim(V), c(6L, 141L))
    for (n in c(0, 1, 2, 77, 140)) {
      expect_identical(V[, n + 1], jacobi(x, n, ab[1], ab[2]))
      expect_identical(dV[, n + 1], djacobi(x, n, ab[1], ab[2]))
    }
  }
})

test_that("orthonormal polynomials are orthonormal under the Gauss rule", {
  for (ab in list(c(0, 0), c(-0.5, -0.5), c(3, 0.25), c(7, 1))) {
    for (Q in c(5L, 200L)) {
      rule <- jacobi_rule(Q, "gj", ab[1], ab[2])
      V <- jacobi_matrix(rule$nodes, Q - 1, ab[1], ab[2], normalized = TRUE)
      expect_lt(max(abs(crossprod(V * rule$weights, V) - diag(Q))), 64 * Q * eps)
    }
  }
  # Where P_n and h_n leave the double range, p_n does not.
  expect_true(all(is.finite(jacobi_matrix(c(-0.9, 0, 0.9), 3000, 200, 150, normalized = TRUE))))
})

test_that("jacobi_series sums the columns, for one series or a matrix of them", {
  set.seed(4)
  x <- seq(-1, 1, by = 0.125)
  C <- matrix(rnorm(3 * 25), 25, 3)
  for (normalized in c(FALSE, TRUE)) {
    V <- jacobi_matrix(x, 24, 0.5, -0.25, normalized = normalized)
    S <- jacobi_series(x, C, 0.5, -0.25, normalized = normalized)
    expect_identical(dim(S), c(length(x), 3L))
    expect_equal(S, V %*% C, tolerance = 1e-13)
    expect_identical(jacobi_series(x, C[, 2], 0.5, -0.25, normalized), S[, 2])
  }
  expect_identical(jacobi_series(c(a = 0.5), 2), c(a = 2))
})

test_that("coefficients on a rule give its values back, for every family", {
  for (family in c("gj", "glj", "grjm", "grjp")) {
    for (ab in list(c(0, 0), c(-0.5, -0.5), c(1, 0.5))) {
      for (Q in c(2L, 9L, 300L)) {
        rule <- jacobi_rule(Q, family, ab[1], ab[2])
        f <- function(x) cbind(exp(sin(3 * x)), 1 / (1 + 25 * x^2))
        values <- f(rule$nodes)
        for (normalized in c(TRUE, FALSE)) {
          C <- jacobi_coef(rule, values, normalized = normalized)
          back <- jacobi_series(rule$nodes, C, ab[1], ab[2], normalized = normalized)
          expect_lt(max(abs(back - values)), 64 * Q * eps * max(abs(values)))
        }
        expect_identical(jacobi_coef(rule, f)[, 1], jacobi_coef(rule, values[, 1]))
      }
    }
  }
  # The coefficients of a polynomial of degree 5 stop at degree 5.
  for (family in c("gj", "glj", "grjm", "grjp")) {
    rule <- jacobi_rule(6, family, 3, 1.5)
    cf <- jacobi_coef(jacobi_rule(20, family, 3, 1.5), function(x) 0.7 * x^5 - x^2 + 0.1)
    expect_lt(max(abs(cf[7:20])), 1e-13)
    # On 6 Lobatto nodes the top mode comes only through its discrete norm.
    c6 <- jacobi_coef(rule, function(x) 0.7 * x^5 - x^2 + 0.1)
    expect_equal(c6, cf[1:6], tolerance = 1e-12)
  }
  # On an interval the coefficients are those of the reference variable.
  rule <- jacobi_rule(10, "grjm", 0.5, 1, interval = c(0, 3))
  cf <- jacobi_coef(rule, function(x) x^3)
  t <- (2 * rule$nodes - 3) / 3
  expect_equal(jacobi_series(t, cf, 0.5, 1, normalized = TRUE), rule$nodes^3, tolerance = 1e-13)
})

test_that("bad arguments are errors naming the argument", {
  z <- zeros_gj(5)
  msg <- function(name, what) paste0("`", name, "` must be ", what, ".")
  expect_error(diffmat(z, k = 0), msg("k", "a single whole number >= 1"), fixed = TRUE)
  expect_error(diffmat(z, k = 2.5), msg("k", "a single whole number >= 1"), fixed = TRUE)
  expect_error(diffmat(z, k = NA), msg("k", "a single whole number >= 1"), fixed = TRUE)
  expect_error(diffmat(c(0, 1, 0), k = 2), msg("z", "a numeric vector of distinct finite nodes"),
               fixed = TRUE)
  expect_error(intmat(c(0, Inf)), msg("z", "a numeric vector of distinct finite nodes"), fixed = TRUE)
  expect_error(intmat(z, from = NA), msg("from", "a single finite number"), fixed = TRUE)
  expect_error(diffmat_rule(z), "`rule` must be a rule", fixed = TRUE)
  expect_error(jacobi_matrix(0.5, -1), msg("n", "a single whole number >= 0"), fixed = TRUE)
  expect_error(jacobi_matrix(NA, 2), msg("x", "a numeric vector without NA"), fixed = TRUE)
  expect_error(jacobi_matrix(0.5, 2, derivative = 2),
               msg("derivative", "a single whole number from 0 to 1"), fixed = TRUE)
  expect_error(jacobi_matrix(0.5, 2, normalized = "yes"), msg("normalized", "TRUE or FALSE"),
               fixed = TRUE)
  expect_error(jacobi_matrix(0.5, 2, alpha = -1, normalized = TRUE),
               msg("alpha", "a single finite number > -1"), fixed = TRUE)
  expect_error(jacobi_series(0.5, numeric(0)), "`coef` must be a numeric vector", fixed = TRUE)
  expect_error(jacobi_series(0.5, c(1, NA)), "`coef` must be a numeric vector", fixed = TRUE)
  expect_error(jacobi_series(0.5, 1, beta = -2), msg("beta", "a single finite number > -1"),
               fixed = TRUE)
  rule <- jacobi_rule(4)
  expect_error(jacobi_coef(rule, 1:3), "`f` must be a function or a numeric vector", fixed = TRUE)
  expect_error(jacobi_coef(rule, c(1, 2, Inf, 4)), msg("f", "finite at every node of the rule"),
               fixed = TRUE)
  # The entry points refuse what would be read past the arrays.
  expect_error(call_entry("R_barycentric_diffmat_k", z, 1, 2L), "`lambda` must have the length")
  expect_error(call_entry("R_barycentric_diffmat_k", c(0, 0), c(1, 1), 2L), "distinct finite")
  expect_error(call_entry("R_jacobi_coefficients", z, z, 1:7, 0, 0, 1L), "one value per node")
  expect_error(call_entry("R_jacobi_series", 0.5, numeric(0), 0, 0, 0L), "at least one")
})
