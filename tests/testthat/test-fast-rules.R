families <- c("gj", "glj", "grjm", "grjp")

test_that("the fast method gives the documented rule to rounding, in ascending order", {
  for (f in families) {
    for (ab in list(c(0, 0), c(0.5, 2), c(-0.9, 3))) {
      newton <- quadrature_rule(9, f, ab[1], ab[2], method = "newton")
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
  expect_error(quadrature_rule(20000, "gj", method = "newton"), "at most 16384")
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

# The common call takes one test before the entry point; whatever that test
# refuses goes through the checks, which name the argument.
test_that("the fast rules and the rule objects refuse what the checks refuse, naming it", {
  bad <- list(Q = 2.5, Q = NA, Q = "4", Q = c(4, 5), Q = Inf, Q = numeric(0), Q = TRUE,
              alpha = NA, alpha = "1", alpha = c(1, 2), alpha = Inf, alpha = -1,
              beta = NaN, beta = -1.5, beta = list(0))
  for (f in list(quadrature_rule, jacobi_rule)) {
    for (k in seq_along(bad)) {
      args <- list(Q = 4, family = "gj", alpha = 0, beta = 0, method = "fast")
      args[names(bad)[k]] <- bad[k]
      expect_error(do.call(f, args), sprintf("`%s` must be a single", names(bad)[k]),
                   fixed = TRUE, label = deparse(bad[k]))
    }
  }
  # What the test passes as it is, the entry point converts as the checks do.
  plain <- quadrature_rule(4, "grjp", 0.5, 2, method = "fast")
  expect_identical(quadrature_rule(4L, "grjp", matrix(0.5), c(b = 2L), method = "fast"), plain)
  rule <- jacobi_rule(c(n = 4), "grjp", c(a = 0.5), 2L)
  expect_identical(rule[c("nodes", "weights")], plain)
  expect_identical(rule[c("alpha", "beta")], list(alpha = 0.5, beta = 2))
})

test_that("family and method match as match.arg matches them, with its messages", {
  expect_identical(quadrature_rule(3, "gl", method = "f"), quadrature_rule(3, "glj", method = "fast"))
  expect_identical(quadrature_rule(3, "grjm", method = "n"), quadrature_rule(3, "grjm", 0, 0, "newton"))
  expect_identical(quadrature_rule(3, NULL), quadrature_rule(3, "gj", method = "fast"))
  # The default method is the fast one; the Newton rule is asked for by name.
  expect_identical(quadrature_rule(9, "glj", 0.5, 2), quadrature_rule(9, "glj", 0.5, 2, "fast"))
  expect_false(identical(quadrature_rule(9, "glj", 0.5, 2), quadrature_rule(9, "glj", 0.5, 2, "newton")))
  rule <- jacobi_rule(3, c(f = "grjp"), method = "new")
  expect_identical(rule[c("family", "method")], list(family = "grjp", method = "newton"))
  expect_identical(jacobi_rule(3)[c("family", "method")], list(family = "gj", method = "fast"))
  expect_identical(beta_rule(3, 2, 2, "grjm", "n")[c("family", "method")],
                   list(family = "grjm", method = "newton"))
  message_of <- function(expr) tryCatch({
    expr
    "no error"
  }, error = conditionMessage)
  families <- c("gj", "glj", "grjm", "grjp")
  for (value in list("g", "grj", "GJ", "", NA_character_, c("gj", "glj"), rev(families), 1,
                     factor("gj"))) {
    expected <- message_of(match.arg(value, families))
    expect_identical(message_of(quadrature_rule(3, value, method = "fast")), expected)
    expect_identical(message_of(jacobi_rule(3, value)), expected)
    expect_identical(message_of(uniform_rule(3, family = value)), expected)
    expect_identical(message_of(quadrature_rule(3, "gj", method = value)),
                     message_of(match.arg(value, c("fast", "newton"))))
  }
})

# A limit on the address space makes the allocation fail, in a separate R:
# Linux only, and not where the AddressSanitizer's runtime is preloaded,
# whose shadow memory such a limit leaves no room for.
test_that("a rule whose vectors cannot be allocated says how much was asked", {
  skip_on_os(c("windows", "mac", "solaris"))
  skip_if(grepl("asan", Sys.getenv("LD_PRELOAD"), fixed = TRUE))
  # The entry point looks for room for all the vectors before it allocates.
  expect_length(quadrature_rule(1e6, "gj", method = "fast")$weights, 1e6)
  script <- tempfile(fileext = ".R")
  on.exit(unlink(script))
  writeLines(c("suppressPackageStartupMessages(library(velquad))",
               "for (l in c(FALSE, TRUE)) cat(tryCatch(velquad:::fast_rule(5e8, 'gj', 0, 0, l),",
               "  error = conditionMessage), sep = '\\n')"), script)
  rscript <- file.path(R.home("bin"), "Rscript")
  out <- system2("sh", c("-c", shQuote(sprintf("ulimit -v 2000000 && '%s' --vanilla '%s'",
                                               rscript, script))),
                 stdout = TRUE, stderr = TRUE,
                 env = sprintf("R_LIBS='%s'", paste(.libPaths(), collapse = .Platform$path.sep)))
  expect_identical(out, c(
    "`Q` = 500000000 nodes need 8 GB for 2 vectors, which could not be allocated.",
    "`Q` = 500000000 nodes need 12 GB for 3 vectors, which could not be allocated."))
})
