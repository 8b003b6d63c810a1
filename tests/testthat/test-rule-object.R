families <- c("gj", "glj", "grjm", "grjp")
degree <- function(family, Q) switch(family, gj = 2 * Q - 1, glj = 2 * Q - 3, 2 * Q - 2)

# The integral of (b - x)^alpha (x - a)^beta x^k over [a, b], expanded with
# x = a + (b - a) s into Beta integrals over s in [0, 1]; `scale` is the
# sum of the terms' magnitudes, the size of the rounding a rule can reach.
moment <- function(k, alpha, beta, a, b) {
  i <- 0:k
  terms <- choose(k, i) * a^(k - i) * (b - a)^(i + alpha + beta + 1) * beta(beta + i + 1, alpha + 1)
  c(value = sum(terms), scale = sum(abs(terms)))
}

test_that("a rule records what it is, with ascending nodes", {
  rule <- jacobi_rule(6, "glj", alpha = 1, beta = 0.5, interval = c(2, 5))
  expect_s3_class(rule, "velquad_rule")
  expect_named(rule, c("nodes", "weights", "lambda", "family", "alpha", "beta", "interval",
                       "mass", "log_mass", "method"))
  expect_identical(rule[c("family", "alpha", "beta", "interval")],
                   list(family = "glj", alpha = 1, beta = 0.5, interval = c(2, 5)))
  expect_identical(rule$nodes[c(1, 6)], c(2, 5))
  expect_identical(jacobi_rule(3, "grjm", interval = c(0.1, 0.3))$nodes[1], 0.1)
  expect_identical(jacobi_rule(3, "grjp", interval = c(0.1, 0.3))$nodes[3], 0.3)
  # Parameters where the zero finder's own order is not ascending.
  for (p in list(c(60, 4, 1), c(20, 10, 10), c(100, 3.5, -0.9))) {
    nodes <- jacobi_rule(p[1], alpha = p[2], beta = p[3])$nodes
    expect_false(is.unsorted(nodes, strictly = TRUE))
  }
  # On [-1, 1] the rule is that of quadrature_rule with the same method.
  for (method in c("fast", "newton")) {
    rule <- jacobi_rule(60, "grjp", 4, 1, method = method)
    expect_identical(rule[c("nodes", "weights")], quadrature_rule(60, "grjp", 4, 1, method = method))
    expect_identical(rule$method, method)
  }
})

test_that("print and format say the rule, its degree and its weight", {
  expect_identical(format(jacobi_rule(8, alpha = 4, beta = 1)), c(
    "Gauss-Jacobi rule of 8 nodes (method \"fast\"), exact for polynomials of degree <= 15",
    "weight (1 - x)^4 (1 + x) on [-1, 1] (alpha = 4, beta = 1), mass 2.133333"))
  expect_identical(format(jacobi_rule(5, "glj", 0.5, 0.5, interval = c(1, 3))), c(
    paste("Gauss-Lobatto-Jacobi rule of 5 nodes, fixed nodes 1 and 3 (method \"fast\"),",
          "exact for polynomials of degree <= 7"),
    "weight (3 - x)^0.5 (x - 1)^0.5 on [1, 3] (alpha = 0.5, beta = 0.5), mass 1.570796"))
  expect_identical(format(jacobi_rule(1, "grjm", interval = c(-2.5, 0))), c(
    paste("Gauss-Radau-Jacobi rule of 1 node, fixed node -2.5 (method \"fast\"),",
          "exact for polynomials of degree <= 0"),
    "weight 1 on [-2.5, 0] (alpha = 0, beta = 0), mass 2.5"))
  expect_identical(format(beta_rule(10, shape1 = 2, shape2 = 5)), c(
    "Gauss-Jacobi rule of 10 nodes (method \"fast\"), exact for polynomials of degree <= 19",
    "for the Beta(shape1 = 2, shape2 = 5) distribution on [0, 1]: weights sum to 1, sum(w * g(x)) is E[g(X)]",
    "density proportional to (1 - x)^4 x, the weight with alpha = 4, beta = 1"))
  expect_identical(format(uniform_rule(4, "grjp", min = -1, max = 2))[2:3], c(
    "for the Uniform(min = -1, max = 2) distribution on [-1, 2]: weights sum to 1, sum(w * g(x)) is E[g(X)]",
    "density proportional to 1, the weight with alpha = 0, beta = 0"))
  rule <- jacobi_rule(3)
  expect_output(expect_identical(withVisible(print(rule)), list(value = rule, visible = FALSE)),
                "Gauss-Jacobi rule of 3 nodes", fixed = TRUE)
})

test_that("rules on intervals integrate polynomials exactly to their degree", {
  for (ab in list(c(-1, 1), c(0, 1), c(1, 3), c(-7, -2.5))) {
    for (p in list(c(0, 0), c(0.5, -0.5), c(2, 1.5), c(-0.5, 3))) {
      for (f in families) {
        rule <- jacobi_rule(5, f, p[1], p[2], interval = ab)
        for (k in 0:degree(f, 5)) {
          m <- moment(k, p[1], p[2], ab[1], ab[2])
          expect_lt(abs(integrate_rule(rule, function(x) x^k) - m[["value"]]), 1e-14 * m[["scale"]])
        }
      }
    }
  }
})

test_that("the mass is the weight's integral from its closed form", {
  cases <- list(list(c(-0.5, -0.5), c(-1, 1), pi), list(c(0.5, 0.5), c(-1, 1), pi / 2),
                list(c(1, 0), c(-1, 1), 2), list(c(2, 3), c(0, 1), 1 / 60),
                list(c(0, 0), c(-2.5, 4), 6.5), list(c(-0.5, -0.5), c(3, 7), pi),
                list(c(1, 1), c(0, 10), 1000 / 6))
  for (case in cases) {
    rule <- jacobi_rule(4, alpha = case[[1]][1], beta = case[[1]][2], interval = case[[2]])
    expect_equal(rule$mass, case[[3]], tolerance = 4 * .Machine$double.eps)
  }
  # B(601, 601) underflows and 2^1201 overflows; their product, by the
  # logarithms, is 2 prod_{k <= 600} 2k / (2k + 1).
  k <- 1:600
  expect_equal(jacobi_rule(2, alpha = 600, beta = 600)$mass, 2 * prod(2 * k / (2 * k + 1)),
               tolerance = 1e-12)
  # Weights that the map takes past the largest double are refused.
  expect_error(jacobi_rule(2, alpha = 300, beta = 300, interval = c(0, 8)),
               "`interval`: the weights of this rule on c\\(0, 8\\) exceed the largest double")
})

test_that("the map scales the weights in range, and refuses weights it takes below it", {
  # (b - a)/2 to the power 1 or 41 is far below the smallest double here;
  # the weights and the mass are the Legendre ones times 5e-31.
  legendre <- jacobi_rule(10)
  tiny <- jacobi_rule(10, interval = c(0, 1e-30))
  expect_equal(tiny$weights, legendre$weights * 5e-31, tolerance = 4 * .Machine$double.eps)
  expect_equal(tiny$mass, 1e-30, tolerance = 4 * .Machine$double.eps)
  expect_equal(tiny$log_mass, log(1e-30), tolerance = 4 * .Machine$double.eps)
  # 2^-1201 times weights near 2^-10: below the range in one factor, not in
  # the product.
  wide <- jacobi_rule(4, alpha = 600, beta = 600)
  mapped <- jacobi_rule(4, alpha = 600, beta = 600, interval = c(0, 2^0.5))
  expect_equal(mapped$weights, wide$weights * 2^(-0.5 * 1201), tolerance = 1e-14)
  expect_equal(mapped$log_mass, wide$log_mass - 0.5 * 1201 * log(2), tolerance = 1e-15)
  for (case in list(list(20, 20, c(0, 1e-30)), list(1999, 999, c(0, 1)))) {
    expect_error(jacobi_rule(10, alpha = case[[1]], beta = case[[2]], interval = case[[3]]),
                 "`interval`: the weights of this rule on c\\(0, 1(e-30)?\\) fall below the smallest normal double")
  }
  # log_mass stays finite where the mass passes the range.
  expect_equal(jacobi_rule(3, alpha = 1999, beta = 999)$log_mass,
               2999 * log(2) + lbeta(2000, 1000), tolerance = 1e-13)
})

test_that("probability rules agree with statmod's gauss.quad.prob", {
  skip_if_not_installed("statmod")
  for (shapes in list(c(2, 5), c(5, 2), c(0.5, 0.5), c(1, 1), c(3.5, 1.5), c(0.7, 4))) {
    for (Q in c(1, 2, 5, 12, 40)) {
      rule <- beta_rule(Q, shape1 = shapes[1], shape2 = shapes[2])
      peer <- statmod::gauss.quad.prob(Q, "beta", alpha = shapes[1], beta = shapes[2])
      label <- sprintf("Beta(%g, %g), Q = %d", shapes[1], shapes[2], Q)
      expect_lt(max(abs(rule$nodes - peer$nodes)), 1e-14, label = label)
      expect_lt(max(abs(rule$weights - peer$weights)), 1e-14, label = label)
    }
  }
  for (Q in c(1, 7, 30)) {
    rule <- uniform_rule(Q, min = -2, max = 3)
    peer <- statmod::gauss.quad.prob(Q, "uniform", l = -2, u = 3)
    expect_lt(max(abs(rule$nodes - peer$nodes)), 1e-14)
    expect_lt(max(abs(rule$weights - peer$weights)), 1e-14)
  }
})

test_that("probability rules hold their weights where the mass on [0, 1] underflows", {
  # E[X^k] = prod_{j < k} (s1 + j) / (s1 + s2 + j), exact for k < 2Q. The
  # fast rule's weights at parameters in the hundreds are good to 1e-12
  # today, their sum by as much.
  for (case in list(c(10, 600, 600), c(30, 501, 701), c(12, 250, 40))) {
    for (method in c("fast", "newton")) {
      rule <- beta_rule(case[1], case[2], case[3], method = method)
      label <- sprintf("Beta(%g, %g), Q = %g, %s", case[2], case[3], case[1], method)
      expect_true(all(is.finite(rule$weights) & rule$weights > 0), label = label)
      expect_equal(sum(rule$weights), 1, tolerance = 1e-11, label = label)
      for (k in c(1, 2, 5, 2 * case[1] - 1)) {
        j <- seq_len(k) - 1
        exact <- prod((case[2] + j) / (case[2] + case[3] + j))
        expect_equal(integrate_rule(rule, function(x) x^k), exact, tolerance = 1e-11,
                     label = paste(label, "k =", k))
      }
    }
  }
  expect_match(format(beta_rule(10, 600, 600))[2], "weights sum to 1,", fixed = TRUE)
})

test_that("rules at large and skewed parameters are complete, with their moments", {
  # The cases where the rules at any size were refused or off by 1e-12:
  # Beta posteriors of an A/B test, a = b = 5000, (1, 658), (1000, 500).
  # Moments of [-1, 1]: the integral of (1 + x)^k is 2^k M (b + 1)_k / (a + b + 2)_k.
  cases <- list(list(24, 89999, 9999), list(20, 7000, 3000), list(5, 5000, 5000),
                list(5, 1, 658), list(100, 1, 658), list(100, 1000, 500), list(300, 40, 3))
  for (case in cases) {
    for (f in families) {
      Q <- case[[1]]
      a <- case[[2]]
      b <- case[[3]]
      label <- sprintf("%s Q = %d, alpha = %g, beta = %g", f, Q, a, b)
      rule <- beta_rule(Q, b + 1, a + 1, family = f)
      expect_true(all(is.finite(rule$weights) & rule$weights >= 0), label = label)
      expect_false(is.unsorted(rule$nodes, strictly = TRUE), label = label)
      expect_equal(sum(rule$weights), 1, tolerance = 1e-14 * Q, label = label)
      for (k in unique(c(1, 2, degree(f, Q)))) {
        j <- seq_len(k) - 1
        exact <- prod((b + 1 + j) / (a + b + 2 + j))
        expect_equal(integrate_rule(rule, function(x) x^k), exact, tolerance = 1e-13,
                     label = paste(label, "k =", k))
      }
      if ((a + b + 1) * log(2) + lbeta(a + 1, b + 1) < 700) {
        weighted <- jacobi_rule(Q, f, alpha = a, beta = b)
        expect_equal(sum(weighted$weights), weighted$mass, tolerance = 1e-14 * Q, label = label)
      }
    }
  }
  skip_if_not_installed("statmod")
  peer <- statmod::gauss.quad.prob(24, "beta", alpha = 10000, beta = 90000)
  rule <- beta_rule(24, 10000, 90000)
  expect_lt(max(abs(rule$nodes - peer$nodes)), 1e-14)
  expect_lt(max(abs(rule$weights - peer$weights)), 1e-12)
})

test_that("probability rules give expectations, with the shapes in their usual places", {
  rule <- beta_rule(10, shape1 = 2, shape2 = 5)
  expect_equal(sum(rule$weights), 1, tolerance = 1e-15)
  expect_equal(integrate_rule(rule, identity), 2 / 7, tolerance = 1e-15)
  expectation <- function(g, s1, s2) integrate(function(x) g(x) * dbeta(x, s1, s2), 0, 1,
                                               rel.tol = 1e-12)$value
  expect_equal(integrate_rule(rule, exp), expectation(exp, 2, 5), tolerance = 1e-12)
  expect_equal(integrate_rule(rule, exp), 1.348334, tolerance = 1e-6)
  expect_equal(integrate_rule(beta_rule(10, 5, 2), exp), 2.068107, tolerance = 1e-6)
  expect_equal(integrate_rule(beta_rule(12, 0.5, 3), cos), expectation(cos, 0.5, 3),
               tolerance = 1e-12)
  for (f in families) {
    unif <- uniform_rule(6, f, min = -2, max = 3)
    expect_equal(integrate_rule(unif, function(x) x^2), 7 / 3, tolerance = 1e-14)
    expect_identical(unif$mass, 1)
  }
})

test_that("the operators of a rule act on an interval", {
  x <- c(1, 1.5, 2 + 1e-13, 4)
  for (f in families) {
    rule <- jacobi_rule(7, f, alpha = 0.5, beta = 1, interval = c(1, 4))
    z <- rule$nodes
    p <- function(x) x^6 - 3 * x^2 + 1
    D <- diffmat_rule(rule)
    expect_lt(max(abs(D %*% p(z) - (6 * z^5 - 6 * z))), 1e-12 * max(abs(6 * z^5)))
    I <- interpmat_rule(rule, x)
    expect_identical(dim(I), c(4L, 7L))
    expect_lt(max(abs(I %*% p(z) - p(x))), 1e-12 * p(4))
    expect_identical(interpolate_rule(rule, p, z), p(z))
    expect_equal(interpolate_rule(rule, p(z), x), drop(I %*% p(z)), tolerance = 1e-13)
  }
  rule <- jacobi_rule(5)
  # crossprod and sum may round differently.
  expect_equal(integrate_rule(rule, cbind(1, rule$nodes^2)),
               c(sum(rule$weights), sum(rule$weights * rule$nodes^2)), tolerance = 1e-15)
  grid <- matrix(seq(-1, 1, length.out = 6), 2)
  expect_identical(dim(interpolate_rule(rule, cos, grid)), dim(grid))
  two <- interpolate_rule(rule, cbind(cos(rule$nodes), sin(rule$nodes)), c(-0.5, 0, 0.5))
  expect_identical(dim(two), c(3L, 2L))
  expect_equal(two[, 2], interpolate_rule(rule, sin, c(-0.5, 0, 0.5)), tolerance = 1e-15)
})

test_that("errors name the argument", {
  expect_error(jacobi_rule(3, interval = c(1, 1)), "`interval` must be two finite numbers c(a, b) with a < b",
               fixed = TRUE)
  expect_error(jacobi_rule(3, interval = c(0, Inf)), "`interval` must be two finite numbers")
  expect_error(jacobi_rule(1, "glj"), "`Q` must be a single whole number >= 2")
  expect_error(beta_rule(2.5, 1, 1), "`Q` must be a single whole number >= 1")
  expect_error(jacobi_rule(20000, method = "newton"), "`Q` must be at most 16384 for the Newton iteration")
  expect_error(jacobi_rule(3, alpha = -1), "`alpha` must be a single finite number > -1")
  expect_error(jacobi_rule(3, method = "slow"), "should be")
  expect_error(beta_rule(3, shape1 = 0, shape2 = 1), "`shape1` must be a single finite number > 0")
  expect_error(beta_rule(3, 1, shape2 = "2"), "`shape2` must be a single finite number > 0")
  expect_error(beta_rule(3, 1), "shape2")
  expect_error(uniform_rule(3, min = 2, max = 1), "`max` must be greater than `min`")
  expect_error(uniform_rule(3, min = NA), "`min` must be a single finite number")
  rule <- jacobi_rule(4)
  expect_error(integrate_rule(rule, 1:3), "`f` must be a function or a numeric vector with one value per node (Q = 4)",
               fixed = TRUE)
  expect_error(integrate_rule(rule, function(x) 1), "`f` must be a function returning one number per node")
  expect_error(integrate_rule(quadrature_rule(4), sin), "`rule` must be a rule of class \"velquad_rule\"")
  expect_error(interpmat_rule(rule, c(0, NA)), "`x` must be a numeric vector without NA")
  # NA values are refused by both, whether given or returned by f.
  for (use in list(function(f) integrate_rule(rule, f), function(f) interpolate_rule(rule, f, 0))) {
    expect_error(use(c(1, NA, 3, 4)), "^`f` must be values at the nodes without NA\\.$")
    expect_error(use(function(x) ifelse(x > 0, x, NA)), "^`f` must be a function whose values at the nodes are not NA\\.$")
    expect_error(use(cbind(1:4, c(1, 2, NaN, 4))), "`f` must be values at the nodes without NA")
  }
  # A rule where nodes or points are expected points to its nodes.
  to_nodes <- "must be a numeric vector, not a rule; the nodes of a rule are `rule$nodes`."
  for (call in list(quote(diffmat(rule)), quote(weights_glj(rule)), quote(barycentric_weights(rule)),
                    quote(interpolate(0, rule, 1:4)), quote(lagrange_gj(1, rule, rule$nodes)))) {
    expect_error(eval(call), to_nodes, fixed = TRUE)
  }
})

test_that("a rule converts to a data frame of nodes, weights and barycentric weights", {
  rule <- jacobi_rule(5, "grjp", 0.5, 1, interval = c(0, 3))
  d <- as.data.frame(rule)
  expect_identical(d, data.frame(node = rule$nodes, weight = rule$weights, lambda = rule$lambda))
  expect_identical(as.data.frame(rule, row.names = letters[1:5])["c", "weight"], rule$weights[3])
  expect_identical(nrow(as.data.frame(beta_rule(7, 2, 3))), 7L)
})

test_that("a fast rule is the same rule on any number of threads", {
  for (case in list(list(1e5, "gj", 0, 0), list(20001, "glj", 0.5, -0.25),
                    list(3001, "grjm", 3, 7), list(40, "grjp", 0.5, -0.25))) {
    one <- jacobi_rule(case[[1]], case[[2]], case[[3]], case[[4]])
    # More threads than the host starts (1024) give the rule all the same.
    for (threads in c(2, 3, 8, 1e6)) {
      expect_identical(jacobi_rule(case[[1]], case[[2]], case[[3]], case[[4]], threads = threads),
                       one)
    }
  }
  # Mirrored rules (alpha = beta) computed half by the threads: still the
  # core's whole rule to the bit.
  for (f in c("gj", "glj")) {
    for (Q in c(20000, 20001)) {
      rule <- jacobi_rule(Q, f, 0.5, 0.5, threads = 3)
      expect_identical(rule[c("nodes", "weights", "lambda")], velquad:::fast_rule(Q, f, 0.5, 0.5))
    }
  }
  expect_identical(beta_rule(5000, 2, 3, threads = 4), beta_rule(5000, 2, 3))
  expect_identical(uniform_rule(5000, threads = 4), uniform_rule(5000))
  # The probability rules in slices: the probabilities of the whole rule of
  # the library (weights = probabilities whatever the interval) and its
  # nodes mapped each half from its own end, on the slices' path and on the
  # whole rule's (past |a|, |b| = 5), mirrored or not.
  map <- function(t, a, b) {
    half <- (b - a) / 2
    ifelse(t > 0, b - half * (1 - t), a + half * (1 + t))
  }
  for (case in list(list(5001, 2, 3, "gj"), list(20000, 1, 1, "glj"), list(3001, 4, 41, "grjm"),
                    list(2001, 8, 1.5, "grjp"))) {
    one <- beta_rule(case[[1]], case[[2]], case[[3]], case[[4]])
    expect_identical(beta_rule(case[[1]], case[[2]], case[[3]], case[[4]], threads = 3), one)
    whole <- call_entry(paste0("R_prob_rule_", case[[4]]), as.integer(case[[1]]), case[[3]] - 1,
                        case[[2]] - 1)
    expect_identical(one$weights, whole$weights)
    expect_identical(one$nodes, map(whole$nodes, 0, 1))
    expect_equal(sum(one$weights), 1, tolerance = 1e-13)
  }
  uniform <- uniform_rule(4001, -2, 5, "glj", threads = 3)
  expect_identical(uniform, uniform_rule(4001, -2, 5, "glj"))
  expect_identical(uniform$nodes, map(call_entry("R_prob_rule_glj", 4001L, 0, 0)$nodes, -2, 5))
  expect_identical(uniform$nodes[c(1, 4001)], c(-2, 5))
  # The barycentric weights of the slices are those of the whole rule.
  big <- jacobi_rule(20001, "glj", 0.5, -0.25, threads = 4)
  expect_equal(big$lambda, barycentric_weights(big$nodes), tolerance = 1e-12)
})

test_that("threads must be a whole number of at least one", {
  for (bad in list(0, 1.5, -2, NA, "2", c(1, 2))) {
    expect_error(jacobi_rule(10, threads = bad), "`threads` must be a single whole number >= 1.",
                 fixed = TRUE)
  }
})
