jacobi_zeros <- function(n, alpha = 0, beta = 0) {
  n <- check_count(n, "n", min = 0L)
  .Call(R_jacobi_zeros, n, check_parameter(alpha, "alpha"), check_parameter(beta, "beta"))
}

zeros_gj <- function(Q, alpha = 0, beta = 0) rule_nodes(R_zeros_gj, "gj", Q, alpha, beta)
zeros_glj <- function(Q, alpha = 0, beta = 0) rule_nodes(R_zeros_glj, "glj", Q, alpha, beta)
zeros_grjm <- function(Q, alpha = 0, beta = 0) rule_nodes(R_zeros_grjm, "grjm", Q, alpha, beta)
zeros_grjp <- function(Q, alpha = 0, beta = 0) rule_nodes(R_zeros_grjp, "grjp", Q, alpha, beta)

weights_gj <- function(z, alpha = 0, beta = 0) rule_weights(R_weights_gj, "gj", z, alpha, beta)
weights_glj <- function(z, alpha = 0, beta = 0) rule_weights(R_weights_glj, "glj", z, alpha, beta)
weights_grjm <- function(z, alpha = 0, beta = 0) rule_weights(R_weights_grjm, "grjm", z, alpha, beta)
weights_grjp <- function(z, alpha = 0, beta = 0) rule_weights(R_weights_grjp, "grjp", z, alpha, beta)

quadrature_rule <- function(Q, family = c("gj", "glj", "grjm", "grjp"), alpha = 0, beta = 0) {
  family <- match.arg(family)
  routines <- switch(family,
    gj = list(R_zeros_gj, R_weights_gj),
    glj = list(R_zeros_glj, R_weights_glj),
    grjm = list(R_zeros_grjm, R_weights_grjm),
    grjp = list(R_zeros_grjp, R_weights_grjp)
  )
  nodes <- rule_nodes(routines[[1]], family, Q, alpha, beta)
  list(nodes = nodes, weights = rule_weights(routines[[2]], family, nodes, alpha, beta))
}

rule_nodes <- function(routine, family, Q, alpha, beta) {
  Q <- check_count(Q, "Q", min = min_nodes[[family]])
  .Call(routine, Q, check_parameter(alpha, "alpha"), check_parameter(beta, "beta"))
}

rule_weights <- function(routine, family, z, alpha, beta) {
  z <- check_points(z, "z", min_length = min_nodes[[family]])
  .Call(routine, z, check_parameter(alpha, "alpha"), check_parameter(beta, "beta"))
}
