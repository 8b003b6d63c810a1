# A quadrature rule as an object: nodes, weights and barycentric weights of
# one family on an interval [a, b], with the record of what it is. On [a, b]
# the weight is (b - x)^alpha (x - a)^beta, the image of (1 - t)^alpha
# (1 + t)^beta under x = a + (b - a) (1 + t) / 2.

jacobi_rule <- function(Q, family = c("gj", "glj", "grjm", "grjp"), alpha = 0, beta = 0,
                        interval = c(-1, 1), method = c("fast", "newton")) {
  family <- match.arg(family)
  method <- match.arg(method)
  p <- rule_parameters(alpha, beta)
  interval <- check_interval(interval, "interval")
  reference <- reference_rule(Q, family, p$alpha, p$beta, method)
  map_rule(reference, family, p$alpha, p$beta, interval, method)
}

# The one place that computes a rule on [-1, 1]: ascending nodes, their
# weights and barycentric weights. Each method checks Q against its own
# limit.
reference_rule <- function(Q, family, alpha, beta, method) {
  if (method == "fast") {
    return(fast_rule(Q, family, alpha, beta))
  }
  nodes <- switch(family, gj = zeros_gj, glj = zeros_glj, grjm = zeros_grjm,
                  grjp = zeros_grjp)(Q, alpha, beta)
  weights <- switch(family, gj = weights_gj, glj = weights_glj, grjm = weights_grjm,
                    grjp = weights_grjp)(nodes, alpha, beta)
  list(nodes = nodes, weights = weights, lambda = barycentric_weights(nodes))
}

# Each half of [-1, 1] is mapped from its own end, so that the ends land
# exactly on a and b. The barycentric weights of an affine image are those
# of the original times a constant, which the barycentric formulas cancel.
map_rule <- function(reference, family, alpha, beta, interval, method) {
  a <- interval[1]
  b <- interval[2]
  half <- (b - a) / 2
  t <- reference$nodes
  nodes <- if (a == -1 && b == 1) t else ifelse(t <= 0, a + half * (1 + t), b - half * (1 - t))
  weights <- reference$weights * half^(alpha + beta + 1)
  if (!all(is.finite(weights))) {
    stop(sprintf("`interval`: the weights of this rule on c(%s, %s) exceed the largest double.",
                 num(a), num(b)), call. = FALSE)
  }
  structure(list(nodes = nodes, weights = weights,
                 lambda = reference$lambda, family = family, alpha = alpha, beta = beta,
                 interval = interval, mass = weight_mass(alpha, beta, b - a),
                 method = method),
            class = "velquad_rule")
}

# The integral of (b - x)^alpha (x - a)^beta over [a, b], with length = b - a:
# length^(alpha + beta + 1) B(alpha + 1, beta + 1), through the logarithms
# when the product leaves the range of doubles.
weight_mass <- function(alpha, beta, length) {
  mass <- beta(alpha + 1, beta + 1) * length^(alpha + beta + 1)
  if (is.finite(mass) && mass > 0) {
    return(mass)
  }
  exp(lbeta(alpha + 1, beta + 1) + (alpha + beta + 1) * log(length))
}

check_interval <- function(value, name) {
  if (!is.numeric(value) || length(value) != 2L || !all(is.finite(value)) ||
      !(value[1] < value[2])) {
    stop_arg(name, "two finite numbers c(a, b) with a < b")
  }
  as.double(value)
}
