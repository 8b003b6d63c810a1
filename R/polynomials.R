jacobi <- function(x, n, alpha = 0, beta = 0) {
  polynomial_call(R_jacobi, x, n, alpha, beta)
}

djacobi <- function(x, n, alpha = 0, beta = 0) {
  polynomial_call(R_djacobi, x, n, alpha, beta)
}

# Like R's own vectorised functions, the result keeps the names and
# dimensions of x.
polynomial_call <- function(routine, x, n, alpha, beta) {
  shape <- attributes(x)[c("names", "dim", "dimnames")]
  x <- check_points(x, "x")
  n <- check_count(n, "n", min = 0L)
  alpha <- check_parameter(alpha, "alpha", classical = FALSE)
  beta <- check_parameter(beta, "beta", classical = FALSE)
  result <- .Call(routine, x, n, alpha, beta)
  attributes(result) <- shape[!vapply(shape, is.null, logical(1))]
  result
}
