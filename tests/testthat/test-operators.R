families <- c("gj", "glj", "grjm", "grjp")

test_that("the node index is checked before any result exists", {
  z <- call_entry("R_zeros_glj", 4L, 0, 0)
  for (f in families) {
    name <- paste0("R_lagrange_", f)
    for (i in list(0L, 5L, -2L, NA_integer_)) {
      expect_error(call_entry(name, i, c(0.1, 0.2), z, 0, 0), "i should be 1 < i <= Q", fixed = TRUE)
    }
    expect_error(call_entry(name, 1L, 0.1, numeric(0), 0, 0), "i should be 1 < i <= Q", fixed = TRUE)
    expect_length(call_entry(name, 1L, 0.3, z, 0, 0), 1L)
    expect_length(call_entry(name, 4L, 0.3, z, 0, 0), 1L)
    expect_identical(call_entry(name, 2L, numeric(0), z, 0, 0), numeric(0))
  }
  expect_identical(call_entry("R_lagrange_glj", 2.7, 0.3, z, 0, 0),
                   call_entry("R_lagrange_glj", 2L, 0.3, z, 0, 0))
  expect_error(call_entry("R_lagrange_gj", integer(0), 0.3, z, 0, 0), "`i` must have length >= 1")
})

test_that("matrices have the dimensions R sees and single interpolants are their rows", {
  x <- c(-1, -0.3, 0.2, 0.71, 1)
  for (f in families) {
    z <- call_entry(paste0("R_zeros_", f), 5L, 0.5, 1.5)
    D <- call_entry(paste0("R_diffmat_", f), z, 0.5, 1.5)
    I <- call_entry(paste0("R_interpmat_", f), x, z, 0.5, 1.5)
    expect_identical(dim(D), c(5L, 5L))
    expect_identical(dim(I), c(5L, length(x)))
    expect_identical(dim(call_entry(paste0("R_interpmat_", f), x[1:2], z, 0.5, 1.5)), c(5L, 2L))
    for (i in 1:5) {
      expect_identical(call_entry(paste0("R_lagrange_", f), i, x, z, 0.5, 1.5), I[i, ])
    }
    expect_identical(dim(call_entry(paste0("R_interpmat_", f), numeric(0), z, 0, 0)), c(5L, 0L))
    expect_identical(dim(call_entry(paste0("R_interpmat_", f), x, numeric(0), 0, 0)), c(0L, 5L))
  }
  expect_identical(dim(call_entry("R_diffmat_gj", numeric(0), 0, 0)), c(0L, 0L))
  expect_true(is.nan(call_entry("R_diffmat_glj", 1, 0, 0)))
})

test_that("the transposed differentiation matrix differentiates polynomials", {
  z <- call_entry("R_zeros_gj", 6L, 0, 0)
  D <- call_entry("R_diffmat_gj", z, 0, 0)
  expect_equal(drop(t(D) %*% z^5), 5 * z^4, tolerance = 1e-13)
})

test_that("the R operator functions are oriented for D %*% f and I %*% f", {
  for (f in families) {
    z <- get(paste0("zeros_", f))(7, 1, 0.5)
    D <- get(paste0("diffmat_", f))(z, 1, 0.5)
    expect_equal(drop(D %*% (z^4 - z)), 4 * z^3 - 1, tolerance = 1e-12)
    x <- seq(-1, 1, length.out = 11)
    I <- get(paste0("interpmat_", f))(x, z, 1, 0.5)
    expect_identical(dim(I), c(11L, 7L))
    expect_equal(drop(I %*% z^6), x^6, tolerance = 1e-12)
    expect_identical(get(paste0("lagrange_", f))(3, x, z, 1, 0.5), I[, 3])
  }
  expect_error(lagrange_gj(0, 0.5, zeros_gj(3)), "`i` must be a single whole number >= 1")
  expect_error(diffmat_glj(1), "`z` must be a numeric vector of length >= 2")
  expect_error(interpmat_gj("a", zeros_gj(3)), "`x` must be a numeric vector without NA")
})
