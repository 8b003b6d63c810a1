# What a rule does with a function or with values at its nodes: integrate
# them against its weight, differentiate and interpolate them. Named with the
# suffix _rule like the family functions carry theirs, so that none masks
# stats::integrate or the node-based operators.

integrate_rule <- function(rule, f, ...) {
  rule <- check_rule(rule, "rule")
  values <- nodal_values(rule, f, ...)
  if (is.matrix(values)) drop(crossprod(rule$weights, values)) else sum(rule$weights * values)
}

diffmat_rule <- function(rule, k = 1) {
  rule <- check_rule(rule, "rule")
  diffmat(rule$nodes, rule$lambda, k)
}

# From the left end of the rule's interval: the barycentric weights of the
# reference rule serve its affine image unchanged.
intmat_rule <- function(rule) {
  rule <- check_rule(rule, "rule")
  intmat(rule$nodes, rule$lambda, from = rule$interval[[1L]])
}

interpmat_rule <- function(rule, x) {
  rule <- check_rule(rule, "rule")
  interpmat(x, rule$nodes, rule$lambda)
}

interpolate_rule <- function(rule, f, x, ...) {
  rule <- check_rule(rule, "rule")
  values <- nodal_values(rule, f, ...)
  # A matrix of values gives a matrix: one row per point, one column per
  # function.
  if (is.matrix(values)) interpmat(x, rule$nodes, rule$lambda) %*% values else
    interpolate(x, rule$nodes, values, rule$lambda)
}

check_rule <- function(value, name) {
  if (!inherits(value, "velquad_rule")) {
    stop_arg(name, "a rule of class \"velquad_rule\", as jacobi_rule() returns")
  }
  value
}

# f as a function is called at the nodes; as values it holds one per node
# (a vector, or a matrix with one row per node and a column per function),
# none of them NA.
nodal_values <- function(rule, f, ...) {
  Q <- length(rule$nodes)
  values <- if (is.function(f)) f(rule$nodes, ...) else f
  rows <- if (is.matrix(values)) nrow(values) else length(values)
  if (!is.numeric(values) || rows != Q) {
    expected <- if (is.function(f)) "a function returning one number per node" else
      "a function or a numeric vector with one value per node"
    stop_arg("f", sprintf("%s (Q = %d)", expected, Q))
  }
  if (anyNA(values)) {
    stop_arg("f", if (is.function(f)) "a function whose values at the nodes are not NA" else
      "values at the nodes without NA")
  }
  values
}

# One row per node: the node, its weight and its barycentric weight.
as.data.frame.velquad_rule <- function(x, row.names = NULL, optional = FALSE, ...) {
  data.frame(node = x$nodes, weight = x$weights, lambda = x$lambda, row.names = row.names,
             check.names = !optional)
}
