families <- c("gj", "glj", "grjm", "grjp")

test_that("the fast method gives the documented rule to rounding, in ascending order", {
  for (f in families) {
    for (ab in list(c(0, 0), c(0.5, 2), c(-0.9, 3))) {
      newton <- quadrature_rule(9, f, ab[1], ab[2])
      fast <- quadrature_rule(9, f, ab[1], ab[2], method = "fast")
      expect_named(fast, c("nodes", "weights"))
      expect_equal(fast$nodes, sort(newton$nodes), tolerance = 1e-14)
      # The documented Radau weights carry up to 1e-12 where p is small.
      expect_equal(fast$weights, newton$weights[order(newton$nodes)], tolerance = 1e-11)
    }
  }
})

test_that("the fast method has no node limit and integrates to the mass", {
  rule <- quadrature_rule(20000, "grjm", 0.5, -0.3, method = "fast")
  expect_length(rule$nodes, 20000)
  expect_identical(rule$nodes[1], -1)
  expect_equal(sum(rule$weights), 2^1.2 * beta(1.5, 0.7), tolerance = 1e-13)
  expect_error(quadrature_rule(20000, "gj"), "at most 16384")
})

test_that("the fast entry points give nodes, weights and barycentric weights", {
  r <- velquad:::fast_rule(6, "glj", 1, 2)
  expect_named(r, c("nodes", "weights", "lambda"))
  expect_identical(max(abs(r$lambda)), 1)
  expect_identical(sign(r$lambda), c(-1, 1, -1, 1, -1, 1))
  expect_named(velquad:::fast_rule(6, "glj", 1, 2, lambda = FALSE), c("nodes", "weights"))
})

test_that("arguments are checked and named", {
  expect_error(quadrature_rule(1, "glj", method = "fast"), "`Q` must be a single whole number >= 2.")
  expect_error(quadrature_rule(5, "gj", alpha = -1, method = "fast"), "`alpha` must be")
  expect_error(quadrature_rule(5, "gj", method = "quick"), "should be one of")
  expect_error(quadrature_rule(5, "gj", alpha = 1e300, method = "fast"),
               "cannot be represented in double precision")
})
