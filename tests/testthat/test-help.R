test_that("help.search finds the rules under the classical names", {
  expected <- c(Legendre = "jacobi_rule", Chebyshev = "jacobi_rule", Gegenbauer = "jacobi_rule",
                Lobatto = "jacobi_rule", Radau = "jacobi_rule", "Beta distribution" = "beta_rule")
  for (term in names(expected)) {
    found <- utils::help.search(term, package = "velquad")$matches
    expect_true(expected[[term]] %in% found$Topic, label = term)
  }
  expect_identical(nrow(utils::help.search("Laguerre", package = "velquad")$matches), 0L)
})
