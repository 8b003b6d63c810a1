
jacobi <- function(x, n, alpha = 0, beta = 0) {
  .Call(R_jacobi, x, n, alpha, beta)
}

djacobi <- function(x, n, alpha = 0, beta = 0) {
  .Call(R_djacobi, x, n, alpha, beta)
}
