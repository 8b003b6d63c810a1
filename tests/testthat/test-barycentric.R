test_that("barycentric weights are 1 / q'(z_j) scaled to a largest magnitude of 1", {
  expect_identical(barycentric_weights(c(-1, 0, 1)), c(0.5, -1, 0.5))
  expect_identical(barycentric_weights(c(0, 1, 3)), c(2 / 3, -1, 1 / 3))
  expect_identical(barycentric_weights(0.25), 1)
  z <- zeros_grjp(9, 0.5, 1)
  expect_equal(barycentric_weights(rev(z)), rev(barycentric_weights(z)), tolerance = 1e-15)
  # 2000 equispaced nodes: the products of differences are near 2^-20000.
  w <- barycentric_weights(seq(-1, 1, length.out = 2001))
  expect_identical(w[1001], 1)
  expect_equal(w[995:1007], (-1)^(0:12) * exp(lchoose(2000, 994:1006) - lchoose(2000, 1000)),
               tolerance = 1e-12)
})

test_that("nodes, weights and values are checked, naming the argument", {
  for (z in list(c(0, 0.5, 0), c(0, -0), c(0, Inf), c(1, NaN)[1:2])) {
    expect_error(barycentric_weights(z), "`z` must be a numeric vector", fixed = TRUE)
  }
  expect_error(barycentric_weights(c(0.1, 0.1)),
               "`z` must be a numeric vector of distinct finite nodes.", fixed = TRUE)
  expect_error(diffmat(numeric(0)), "`z` must be a numeric vector of length >= 1.", fixed = TRUE)
  expect_error(interpmat(0.5, "a"), "`z` must be a numeric vector without NA.", fixed = TRUE)
  expect_error(interpmat(NA, c(0, 1)), "`x` must be a numeric vector without NA.", fixed = TRUE)
  expect_error(diffmat(c(0, 1), lambda = 1),
               "`lambda` must be a numeric vector of 2 finite weights, one per node of `z`.",
               fixed = TRUE)
  expect_error(interpmat(0, c(0, 1), lambda = c(1, NaN)), "`lambda` must be", fixed = TRUE)
  expect_error(interpolate(0, c(0, 1), f = 1:3),
               "`f` must be a numeric vector of 2 finite values, one per node of `z`.",
               fixed = TRUE)
  # The entry points check the lengths the core reads.
  expect_error(call_entry("R_barycentric_diffmat", c(0, 1), 1), "`lambda` must have the length")
  expect_error(call_entry("R_barycentric_interpolate", 0.5, c(0, 1), 1, c(1, 1)),
               "`f` must have the length of `z`.", fixed = TRUE)
  expect_error(call_entry("R_barycentric_weights", c(1, 1)), "distinct finite nodes")
})

test_that("the matrices are oriented for I %*% f and D %*% f, for nodes in any order", {
  # Chebyshev points, descending as many codes keep them.
  z <- cos(pi * (0:12) / 12)
  x <- c(-1, seq(-0.95, 0.95, by = 0.05), 1)
  I <- interpmat(x, z)
  D <- diffmat(z)
  expect_identical(dim(I), c(length(x), 13L))
  expect_identical(dim(D), c(13L, 13L))
  f <- z^12 - 3 * z^5 + 1
  expect_equal(drop(I %*% f), x^12 - 3 * x^5 + 1, tolerance = 1e-14)
  expect_equal(drop(D %*% f), 12 * z^11 - 15 * z^4, tolerance = 1e-12)
  expect_equal(rowSums(I), rep(1, length(x)), tolerance = 1e-15)
  # On a node: its unit row, and exactly its value.
  expect_identical(I[1, ], as.numeric(z == -1))
  expect_identical(interpolate(z, z, f), f)
  expect_equal(interpolate(x, z, f), drop(I %*% f), tolerance = 1e-14)
})

test_that("nodes in another order give the same matrix, permuted", {
  z <- zeros_glj(11, 1, 0.5)
  p <- c(7, 2, 11, 1, 5, 9, 3, 10, 4, 8, 6)
  D <- diffmat(z)
  Dp <- diffmat(z[p], barycentric_weights(z)[p])
  off <- row(D) != col(D)
  expect_identical(Dp[off], D[p, p][off])
  expect_equal(diag(Dp), diag(D)[p], tolerance = 1e-13)
  expect_equal(diffmat(z[p]), D[p, p], tolerance = 1e-13)
  # And the documented matrix of the family, on the layout's order.
  expect_equal(D, diffmat_glj(z, 1, 0.5), tolerance = 1e-12)
  x <- c(-0.7, 0.1, 0.93)
  expect_equal(interpmat(x, z[p])[, order(p)], interpmat(x, z), tolerance = 1e-15)
})

test_that("interpolation keeps its accuracy however near a node the point is", {
  z <- zeros_gj(64)
  f <- sin(pi * z)
  for (d in 10^-(3:15)) {
    x <- z + d
    expect_lt(max(abs(interpolate(x, z, f) - sin(pi * x))), 4e-15)
    expect_lt(max(abs(rowSums(interpmat(x[1:8], z)) - 1)), 64 * 4 * .Machine$double.eps)
  }
  xm <- matrix(c(-0.5, 0, 0.5, 0.9), 2, dimnames = list(c("a", "b"), NULL))
  expect_identical(dim(interpolate(xm, z, f)), c(2L, 2L))
  expect_identical(rownames(interpolate(xm, z, f)), c("a", "b"))
})

test_that("the family's differentiation matrices refuse nodes out of their layout", {
  cases <- list(glj = "(-1 first and +1 last)", grjm = "(-1 first)", grjp = "(+1 last)")
  for (f in names(cases)) {
    z <- get(paste0("zeros_", f))(6)
    dm <- get(paste0("diffmat_", f))
    expect_error(dm(rev(z)), sprintf(
      "`z` must hold the %s nodes in their layout %s, as zeros_%s() returns them; diffmat(z) takes nodes in any order.",
      f, cases[[f]], f), fixed = TRUE)
    # The zeros between the fixed ends may come in any order.
    inner <- seq_along(z)[abs(z) != 1]
    shuffled <- z
    shuffled[inner] <- rev(z[inner])
    expect_equal(dm(shuffled), diffmat(shuffled), tolerance = 1e-12)
  }
  expect_silent(diffmat_gj(rev(zeros_gj(5))))
})
