# Barycentric interpolation and differentiation from any distinct nodes, in
# any order. The entry points return the core's row-major matrices as R sees
# them, that is transposed; these functions turn them the way R users
# multiply.

barycentric_weights <- function(z) {
  .Call(R_barycentric_weights, check_nodes(z, "z"))
}

interpmat <- function(x, z, lambda = barycentric_weights(z)) {
  x <- check_points(x, "x")
  z <- check_nodes(z, "z")
  lambda <- check_per_node(lambda, "lambda", z, "weights")
  t(.Call(R_barycentric_interpmat, x, z, lambda))
}

diffmat <- function(z, lambda = barycentric_weights(z), k = 1) {
  z <- check_nodes(z, "z")
  lambda <- check_per_node(lambda, "lambda", z, "weights")
  if (identical(k, 1) || identical(k, 1L)) return(t(.Call(R_barycentric_diffmat, z, lambda)))
  k <- check_count(k, "k", min = 1L)
  t(.Call(R_barycentric_diffmat_k, z, lambda, k))
}

intmat <- function(z, lambda = barycentric_weights(z), from = -1) {
  z <- check_nodes(z, "z")
  lambda <- check_per_node(lambda, "lambda", z, "weights")
  from <- check_parameter(from, "from", classical = FALSE)
  t(.Call(R_barycentric_intmat, z, lambda, from))
}

interpolate <- function(x, z, f, lambda = barycentric_weights(z)) {
  xx <- check_points(x, "x")
  z <- check_nodes(z, "z")
  f <- check_per_node(f, "f", z, "values")
  lambda <- check_per_node(lambda, "lambda", z, "weights")
  keep_shape(.Call(R_barycentric_interpolate, xx, z, f, lambda), x)
}
