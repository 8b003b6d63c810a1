jacobi_zeros <- function(n, alpha = 0, beta = 0) {
  n <- check_node_count(n, "n", min = 0L)
  p <- rule_parameters(alpha, beta)
  ascending(.Call(R_jacobi_zeros, n, p$alpha, p$beta))
}

zeros_gj <- function(Q, alpha = 0, beta = 0) {
  a <- count_arguments("gj", Q, alpha, beta)
  ascending(.Call(R_zeros_gj, a$Q, a$alpha, a$beta), "gj")
}
zeros_glj <- function(Q, alpha = 0, beta = 0) {
  a <- count_arguments("glj", Q, alpha, beta)
  ascending(.Call(R_zeros_glj, a$Q, a$alpha, a$beta), "glj")
}
zeros_grjm <- function(Q, alpha = 0, beta = 0) {
  a <- count_arguments("grjm", Q, alpha, beta)
  ascending(.Call(R_zeros_grjm, a$Q, a$alpha, a$beta), "grjm")
}
zeros_grjp <- function(Q, alpha = 0, beta = 0) {
  a <- count_arguments("grjp", Q, alpha, beta)
  ascending(.Call(R_zeros_grjp, a$Q, a$alpha, a$beta), "grjp")
}

weights_gj <- function(z, alpha = 0, beta = 0) {
  a <- node_arguments("gj", z, alpha, beta)
  .Call(R_weights_gj, a$z, a$alpha, a$beta)
}
weights_glj <- function(z, alpha = 0, beta = 0) {
  a <- node_arguments("glj", z, alpha, beta)
  .Call(R_weights_glj, a$z, a$alpha, a$beta)
}
weights_grjm <- function(z, alpha = 0, beta = 0) {
  a <- node_arguments("grjm", z, alpha, beta)
  .Call(R_weights_grjm, a$z, a$alpha, a$beta)
}
weights_grjp <- function(z, alpha = 0, beta = 0) {
  a <- node_arguments("grjp", z, alpha, beta)
  .Call(R_weights_grjp, a$z, a$alpha, a$beta)
}

quadrature_rule <- function(Q, family = c("gj", "glj", "grjm", "grjp"), alpha = 0, beta = 0,
                            method = c("newton", "fast")) {
  family <- match.arg(family)
  method <- match.arg(method)
  if (method == "fast") {
    return(fast_rule(Q, family, alpha, beta, lambda = FALSE))
  }
  zeros <- switch(family, gj = zeros_gj, glj = zeros_glj, grjm = zeros_grjm, grjp = zeros_grjp)
  weights <- switch(family, gj = weights_gj, glj = weights_glj, grjm = weights_grjm,
                    grjp = weights_grjp)
  nodes <- zeros(Q, alpha, beta)
  list(nodes = nodes, weights = weights(nodes, alpha, beta))
}

count_arguments <- function(family, Q, alpha, beta) {
  c(list(Q = check_node_count(Q, "Q", min = min_nodes[[family]])), rule_parameters(alpha, beta))
}

# The zero finder returns the zeros in the order it finds them, which for
# some parameters is not ascending (alpha = 4, beta = 1 from 54 nodes on,
# say); the fixed end nodes stay first and last, and a zero that was not
# found (NaN) goes after those that were.
ascending <- function(z, family = "gj") {
  first <- if (family %in% c("glj", "grjm")) 2L else 1L
  last <- length(z) - (family %in% c("glj", "grjp"))
  if (last > first) {
    inner <- z[first:last]
    z[first:last] <- inner[order(inner)]
  }
  z
}

# Nodes, weights and (with lambda = TRUE) barycentric weights, scaled to
# max |lambda| = 1, of a rule at any size, in O(Q) time. Only memory bounds
# Q: when the vectors cannot be allocated the error says how much was asked.
fast_rule <- function(Q, family, alpha, beta, lambda = TRUE) {
  a <- c(list(Q = check_count(Q, "Q", min = min_nodes[[family]])), rule_parameters(alpha, beta))
  with_lambda <- isTRUE(lambda)
  tryCatch(switch(family,
                  gj = .Call(R_rule_gj, a$Q, a$alpha, a$beta, with_lambda),
                  glj = .Call(R_rule_glj, a$Q, a$alpha, a$beta, with_lambda),
                  grjm = .Call(R_rule_grjm, a$Q, a$alpha, a$beta, with_lambda),
                  grjp = .Call(R_rule_grjp, a$Q, a$alpha, a$beta, with_lambda)),
           error = function(e) {
             if (!grepl("cannot allocate", conditionMessage(e), fixed = TRUE)) stop(e)
             vectors <- if (with_lambda) 3 else 2
             stop(sprintf("`Q` = %d nodes need %.3g GB for %d vectors, which could not be allocated.",
                          a$Q, vectors * 8 * a$Q / 1e9, vectors), call. = FALSE)
           })
}
