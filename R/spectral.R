# Every degree of the Jacobi or orthonormal polynomials at once, Jacobi
# series, and the coefficients of a rule's interpolants in its own basis.
# The entry points return matrices of degrees as R reads them: one row per
# point, one column per degree.

jacobi_matrix <- function(x, n, alpha = 0, beta = 0, normalized = FALSE, derivative = 0) {
  x <- check_points(x, "x")
  n <- check_count(n, "n", min = 0L, max = max_count - 1L)
  normalized <- check_flag(normalized, "normalized")
  a <- check_parameter(alpha, "alpha", classical = normalized)
  b <- check_parameter(beta, "beta", classical = normalized)
  derivative <- check_count(derivative, "derivative", min = 0L, max = 1L)
  .Call(R_jacobi_matrix, x, n, a, b, normalized, derivative)
}

jacobi_series <- function(x, coef, alpha = 0, beta = 0, normalized = FALSE) {
  xx <- check_points(x, "x")
  if (!is.numeric(coef) || NROW(coef) < 1L || !all(is.finite(coef))) {
    stop_arg("coef", paste("a numeric vector of finite coefficients, or a matrix with one",
                           "series per column, of length (rows) >= 1"))
  }
  if (!is.matrix(coef)) coef <- as.double(coef)
  normalized <- check_flag(normalized, "normalized")
  a <- check_parameter(alpha, "alpha")
  b <- check_parameter(beta, "beta")
  values <- .Call(R_jacobi_series, xx, coef, a, b, normalized)
  if (is.matrix(coef)) values else keep_shape(values, x)
}

# In the variable t of the reference interval [-1, 1], whatever the rule's
# interval: the weights' common factor cancels, and the ends map to -1 and
# +1 exactly.
jacobi_coef <- function(rule, f, normalized = TRUE, ...) {
  rule <- check_rule(rule, "rule")
  values <- nodal_values(rule, f, ...)
  if (!all(is.finite(values))) stop_arg("f", "finite at every node of the rule")
  normalized <- check_flag(normalized, "normalized")
  a <- rule$interval[[1L]]
  b <- rule$interval[[2L]]
  t <- if (a == -1 && b == 1) rule$nodes else (2 * rule$nodes - a - b) / (b - a)
  storage.mode(values) <- "double"
  .Call(R_jacobi_coefficients, t, rule$weights, values, rule$alpha, rule$beta, normalized)
}

check_flag <- function(value, name) {
  if (!is.logical(value) || length(value) != 1L || is.na(value)) stop_arg(name, "TRUE or FALSE")
  value
}
