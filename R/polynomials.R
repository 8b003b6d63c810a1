jacobi <- function(x, n, alpha = 0, beta = 0) {
  a <- polynomial_arguments(x, n, alpha, beta)
  keep_shape(.Call(R_jacobi, a$x, a$n, a$alpha, a$beta), x)
}

djacobi <- function(x, n, alpha = 0, beta = 0) {
  a <- polynomial_arguments(x, n, alpha, beta)
  keep_shape(.Call(R_djacobi, a$x, a$n, a$alpha, a$beta), x)
}

polynomial_arguments <- function(x, n, alpha, beta) {
  list(x = check_points(x, "x"), n = check_count(n, "n", min = 0L),
       alpha = check_parameter(alpha, "alpha", classical = FALSE),
       beta = check_parameter(beta, "beta", classical = FALSE))
}

# Like R's own vectorised functions, a result at points x keeps the names
# and dimensions of x.
keep_shape <- function(result, x) {
  shape <- attributes(x)[c("names", "dim", "dimnames")]
  attributes(result) <- shape[!vapply(shape, is.null, logical(1))]
  result
}
