# The entry points return the core's row-major matrices as R sees them, that
# is transposed; these functions turn them the way R users multiply: D %*% f
# is the derivative at the nodes, I %*% f the values at the points.

diffmat_gj <- function(z, alpha = 0, beta = 0) diffmat(R_diffmat_gj, "gj", z, alpha, beta)
diffmat_glj <- function(z, alpha = 0, beta = 0) diffmat(R_diffmat_glj, "glj", z, alpha, beta)
diffmat_grjm <- function(z, alpha = 0, beta = 0) diffmat(R_diffmat_grjm, "grjm", z, alpha, beta)
diffmat_grjp <- function(z, alpha = 0, beta = 0) diffmat(R_diffmat_grjp, "grjp", z, alpha, beta)

interpmat_gj <- function(x, z, alpha = 0, beta = 0) interpmat(R_interpmat_gj, "gj", x, z, alpha, beta)
interpmat_glj <- function(x, z, alpha = 0, beta = 0) interpmat(R_interpmat_glj, "glj", x, z, alpha, beta)
interpmat_grjm <- function(x, z, alpha = 0, beta = 0) interpmat(R_interpmat_grjm, "grjm", x, z, alpha, beta)
interpmat_grjp <- function(x, z, alpha = 0, beta = 0) interpmat(R_interpmat_grjp, "grjp", x, z, alpha, beta)

lagrange_gj <- function(i, x, z, alpha = 0, beta = 0) lagrange(R_lagrange_gj, "gj", i, x, z, alpha, beta)
lagrange_glj <- function(i, x, z, alpha = 0, beta = 0) lagrange(R_lagrange_glj, "glj", i, x, z, alpha, beta)
lagrange_grjm <- function(i, x, z, alpha = 0, beta = 0) lagrange(R_lagrange_grjm, "grjm", i, x, z, alpha, beta)
lagrange_grjp <- function(i, x, z, alpha = 0, beta = 0) lagrange(R_lagrange_grjp, "grjp", i, x, z, alpha, beta)

diffmat <- function(routine, family, z, alpha, beta) {
  z <- check_points(z, "z", min_length = min_nodes[[family]])
  t(.Call(routine, z, check_parameter(alpha, "alpha"), check_parameter(beta, "beta")))
}

interpmat <- function(routine, family, x, z, alpha, beta) {
  x <- check_points(x, "x")
  z <- check_points(z, "z", min_length = min_nodes[[family]])
  t(.Call(routine, x, z, check_parameter(alpha, "alpha"), check_parameter(beta, "beta")))
}

lagrange <- function(routine, family, i, x, z, alpha, beta) {
  x <- check_points(x, "x")
  z <- check_points(z, "z", min_length = min_nodes[[family]])
  i <- check_count(i, "i", min = 1L)
  if (i > length(z)) stop_arg("i", sprintf("a node index between 1 and length(z) = %d", length(z)))
  .Call(routine, i, x, z, check_parameter(alpha, "alpha"), check_parameter(beta, "beta"))
}
