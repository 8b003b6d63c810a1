test_that("the entry points are registered with their arities", {
  routines <- getDLLRegisteredRoutines("velquad")$.Call
  arity <- vapply(routines, function(r) r$numParameters, integer(1))
  expect_equal(arity[c("R_jacobi", "R_djacobi")], c(R_jacobi = 4L, R_djacobi = 4L))
})

test_that("values and derivatives at a vector of points", {
  expect_identical(call_entry("R_jacobi", c(0.5, 1), 3L, 0, 0), c(-0.4375, 1))
  expect_identical(call_entry("R_djacobi", c(0.5, 0.5), 2L, 0, 0), c(1.5, 1.5))
  expect_identical(call_entry("R_jacobi", c(-3, 0, 7), 0L, 2, 3), c(1, 1, 1))
  expect_identical(call_entry("R_djacobi", c(-3, 0, 7), 1L, 2, 3), c(3.5, 3.5, 3.5))
  expect_identical(jacobi(c(0.5, 1), 3), c(-0.4375, 1))
  expect_identical(djacobi(0.5, 3), 0.375)
  expect_identical(jacobi(1, 2, alpha = 1), 3)
})

test_that("arguments are coerced, extra elements ignored, attributes dropped", {
  # the degree truncates toward zero; only the first alpha is used
  expect_identical(call_entry("R_jacobi", 0.5, 2.9, 0, 0), -0.125)
  expect_identical(call_entry("R_jacobi", 0.5, 2L, c(0, 5), c(0, 7)), -0.125)
  m <- matrix(c(0.5, 0.25, -0.5, 1), 2, dimnames = list(c("a", "b"), NULL))
  r <- call_entry("R_jacobi", m, 1L, 0, 0)
  expect_identical(r, c(0.5, 0.25, -0.5, 1))
  expect_null(attributes(r))
  named <- c(p = 0.5)
  expect_null(attributes(call_entry("R_djacobi", named, 3L, 0, 0)))
  ints <- c(1L, 0L)
  expect_identical(call_entry("R_jacobi", ints, 2L, 0, 0), c(1, -0.5))
  expect_identical(ints, c(1L, 0L))
})

test_that("empty points give an empty vector", {
  expect_identical(call_entry("R_jacobi", numeric(0), 5L, 0, 0), numeric(0))
  expect_identical(call_entry("R_djacobi", NULL, 5L, 0, 0), numeric(0))
})

test_that("negative degrees give NaN, never uninitialised values", {
  expect_true(all(is.nan(call_entry("R_jacobi", c(0.1, 0.2), -1L, 0, 0))))
  expect_true(all(is.nan(call_entry("R_djacobi", c(0.1, 0.2), NA_integer_, 0, 0))))
})

test_that("a wrong number of arguments or an empty scalar is refused", {
  expect_error(.Call(entry("R_jacobi"), 0.5, 2L, 0), "expecting 4")
  expect_error(call_entry("R_jacobi", 0.5, integer(0), 0, 0), "`n` must have length >= 1")
  expect_error(call_entry("R_djacobi", 0.5, 2L, numeric(0), 0), "`alpha` must have length >= 1")
  expect_error(call_entry("R_jacobi", 0.5, 2L, 0, NULL), "`beta` must have length >= 1")
})
