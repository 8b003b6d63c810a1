# The entry points return the core's row-major matrices as R sees them, that
# is transposed; these functions turn them the way R users multiply: D %*% f
# is the derivative at the nodes, I %*% f the values at the points.

diffmat_gj <- function(z, alpha = 0, beta = 0) {
  a <- node_arguments("gj", z, alpha, beta)
  t(.Call(R_diffmat_gj, a$z, a$alpha, a$beta))
}
diffmat_glj <- function(z, alpha = 0, beta = 0) {
  a <- node_arguments("glj", z, alpha, beta)
  check_layout("glj", a$z)
  t(.Call(R_diffmat_glj, a$z, a$alpha, a$beta))
}
diffmat_grjm <- function(z, alpha = 0, beta = 0) {
  a <- node_arguments("grjm", z, alpha, beta)
  check_layout("grjm", a$z)
  t(.Call(R_diffmat_grjm, a$z, a$alpha, a$beta))
}
diffmat_grjp <- function(z, alpha = 0, beta = 0) {
  a <- node_arguments("grjp", z, alpha, beta)
  check_layout("grjp", a$z)
  t(.Call(R_diffmat_grjp, a$z, a$alpha, a$beta))
}

interpmat_gj <- function(x, z, alpha = 0, beta = 0) {
  a <- point_arguments("gj", x, z, alpha, beta)
  t(.Call(R_interpmat_gj, a$x, a$z, a$alpha, a$beta))
}
interpmat_glj <- function(x, z, alpha = 0, beta = 0) {
  a <- point_arguments("glj", x, z, alpha, beta)
  t(.Call(R_interpmat_glj, a$x, a$z, a$alpha, a$beta))
}
interpmat_grjm <- function(x, z, alpha = 0, beta = 0) {
  a <- point_arguments("grjm", x, z, alpha, beta)
  t(.Call(R_interpmat_grjm, a$x, a$z, a$alpha, a$beta))
}
interpmat_grjp <- function(x, z, alpha = 0, beta = 0) {
  a <- point_arguments("grjp", x, z, alpha, beta)
  t(.Call(R_interpmat_grjp, a$x, a$z, a$alpha, a$beta))
}

lagrange_gj <- function(i, x, z, alpha = 0, beta = 0) {
  a <- lagrange_arguments("gj", i, x, z, alpha, beta)
  keep_shape(.Call(R_lagrange_gj, a$i, a$x, a$z, a$alpha, a$beta), x)
}
lagrange_glj <- function(i, x, z, alpha = 0, beta = 0) {
  a <- lagrange_arguments("glj", i, x, z, alpha, beta)
  keep_shape(.Call(R_lagrange_glj, a$i, a$x, a$z, a$alpha, a$beta), x)
}
lagrange_grjm <- function(i, x, z, alpha = 0, beta = 0) {
  a <- lagrange_arguments("grjm", i, x, z, alpha, beta)
  keep_shape(.Call(R_lagrange_grjm, a$i, a$x, a$z, a$alpha, a$beta), x)
}
lagrange_grjp <- function(i, x, z, alpha = 0, beta = 0) {
  a <- lagrange_arguments("grjp", i, x, z, alpha, beta)
  keep_shape(.Call(R_lagrange_grjp, a$i, a$x, a$z, a$alpha, a$beta), x)
}

point_arguments <- function(family, x, z, alpha, beta) {
  c(list(x = check_points(x, "x")), node_arguments(family, z, alpha, beta))
}

lagrange_arguments <- function(family, i, x, z, alpha, beta) {
  a <- point_arguments(family, x, z, alpha, beta)
  Q <- length(a$z)
  i <- check_count(i, "i", min = 1L, max = Q,
                   limit = sprintf("`i` must be a node index between 1 and length(z) = %d.", Q))
  c(list(i = i), a)
}
