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
                            method = c("fast", "newton")) {
  family <- match_choice(family, families)
  method <- match_choice(method, c("fast", "newton"))
  if (method == "fast") {
    return(fast_rule(Q, family, alpha, beta, lambda = FALSE))
  }
  newton_rule(Q, family, alpha, beta, lambda = FALSE)
}

# The rule by Newton's iteration: ascending nodes, their weights and
# (with lambda = TRUE) barycentric weights. The zeros_* functions check the
# arguments and the node limit.
newton_rule <- function(Q, family, alpha, beta, lambda = TRUE) {
  nodes <- switch(family, gj = zeros_gj, glj = zeros_glj, grjm = zeros_grjm,
                  grjp = zeros_grjp)(Q, alpha, beta)
  weights <- switch(family, gj = weights_gj, glj = weights_glj, grjm = weights_grjm,
                    grjp = weights_grjp)(nodes, alpha, beta)
  rule <- list(nodes = nodes, weights = weights)
  if (lambda) rule$lambda <- barycentric_weights(nodes)
  rule
}

count_arguments <- function(family, Q, alpha, beta) {
  c(list(Q = check_node_count(Q, "Q", min = min_nodes[[family]])), rule_parameters(alpha, beta))
}

# The zero finder returns the zeros in the order it finds them, which for
# some parameters is not ascending (alpha = 4, beta = 1 from 54 nodes on,
# say); the fixed end nodes stay first and last, and a zero that was not
# found (NaN) goes after those that were. Zeros already in order, the common
# case, are left as they are: order() costs more than a small rule.
ascending <- function(z, family = "gj") {
  first <- 1L + fixed_minus[[family]]
  last <- length(z) - fixed_plus[[family]]
  if (last > first) {
    inner <- z[first:last]
    if (anyNA(inner) || is.unsorted(inner)) z[first:last] <- inner[order(inner)]
  }
  z
}

# Nodes, weights and (with lambda = TRUE) barycentric weights, scaled to
# max |lambda| = 1, of a rule at any size, in O(Q) time. Only memory bounds
# Q: when the vectors cannot be allocated the entry point's error says how
# much was asked.
fast_rule <- function(Q, family, alpha, beta, lambda = TRUE) {
  check_rule_arguments(Q, min_nodes[[family]], alpha, beta)
  switch(family,
         gj = .Call(R_rule_gj, Q, alpha, beta, lambda),
         glj = .Call(R_rule_glj, Q, alpha, beta, lambda),
         grjm = .Call(R_rule_grjm, Q, alpha, beta, lambda),
         grjp = .Call(R_rule_grjp, Q, alpha, beta, lambda))
}

# The same with its barycentric weights, on `threads` threads: the rule is
# split into slices that hold its bits whatever the split, so that every
# thread count gives the same rule.
threaded_rule <- function(Q, family, alpha, beta, threads) {
  check_rule_arguments(Q, min_nodes[[family]], alpha, beta)
  switch(family,
         gj = .Call(R_rule_threads_gj, Q, alpha, beta, threads),
         glj = .Call(R_rule_threads_glj, Q, alpha, beta, threads),
         grjm = .Call(R_rule_threads_grjm, Q, alpha, beta, threads),
         grjp = .Call(R_rule_threads_grjp, Q, alpha, beta, threads))
}

# The probability rule (the weights over the mass) of more than 1000 nodes
# the same way: its slices hold the bits of jac_prob_rule_* for every
# thread count. The threads map its nodes onto `interval` as build_rule
# does.
threaded_probability_rule <- function(Q, family, alpha, beta, threads, interval) {
  check_rule_arguments(Q, min_nodes[[family]], alpha, beta)
  switch(family,
         gj = .Call(R_prob_rule_threads_gj, Q, alpha, beta, threads, interval),
         glj = .Call(R_prob_rule_threads_glj, Q, alpha, beta, threads, interval),
         grjm = .Call(R_prob_rule_threads_grjm, Q, alpha, beta, threads, interval),
         grjp = .Call(R_prob_rule_threads_grjp, Q, alpha, beta, threads, interval))
}

# Nodes, probabilities (the weights over the mass) and barycentric weights
# of a rule of at most 1000 nodes at any parameters, however large or
# skewed.
fast_probability_rule <- function(Q, family, alpha, beta) {
  check_rule_arguments(Q, min_nodes[[family]], alpha, beta)
  rule <- switch(family,
                 gj = .Call(R_prob_rule_gj, Q, alpha, beta),
                 glj = .Call(R_prob_rule_glj, Q, alpha, beta),
                 grjm = .Call(R_prob_rule_grjm, Q, alpha, beta),
                 grjp = .Call(R_prob_rule_grjp, Q, alpha, beta))
  rule$lambda <- barycentric_weights(rule$nodes)
  rule
}
