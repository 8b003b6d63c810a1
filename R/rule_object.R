# A quadrature rule as an object: nodes, weights and barycentric weights of
# one family on an interval [a, b], with the record of what it is. On [a, b]
# the weight is (b - x)^alpha (x - a)^beta, the image of (1 - t)^alpha
# (1 + t)^beta under x = a + (b - a) (1 + t) / 2.

jacobi_rule <- function(Q, family = c("gj", "glj", "grjm", "grjp"), alpha = 0, beta = 0,
                        interval = c(-1, 1), method = c("fast", "newton"), threads = 1L) {
  family <- match_choice(family, families)
  method <- match_choice(method, c("fast", "newton"))
  if (!identical(threads, 1L)) threads <- check_count(threads, "threads", min = 1L)
  # Each method checks Q (against its own limit), alpha and beta.
  reference <- if (method == "fast") threaded_rule(Q, family, alpha, beta, threads) else
    newton_rule(Q, family, alpha, beta)
  if (!missing(interval)) interval <- check_interval(interval, "interval")
  alpha <- as.double(alpha)
  beta <- as.double(beta)
  # Each half of [-1, 1] is mapped from its own end, so that the ends land
  # exactly on a and b; on [-1, 1] itself the rule stays as it is. The
  # barycentric weights of an affine image are those of the original times
  # a constant, which the barycentric formulas cancel.
  a <- interval[[1L]]
  b <- interval[[2L]]
  nodes <- reference$nodes
  weights <- reference$weights
  if (a != -1 || b != 1) {
    half <- (b - a) / 2
    t <- nodes
    nodes <- a + half * (1 + t)
    right <- t > 0
    nodes[right] <- b - half * (1 - t[right])
    weights <- weights * half^(alpha + beta + 1)
  }
  if (!all(is.finite(weights))) {
    stop(sprintf("`interval`: the weights of this rule on c(%s, %s) exceed the largest double.",
                 num(a), num(b)), call. = FALSE)
  }
  rule <- list(nodes = nodes, weights = weights, lambda = reference$lambda, family = family,
               alpha = alpha, beta = beta, interval = interval,
               mass = weight_mass(alpha, beta, b - a), method = method)
  class(rule) <- "velquad_rule"
  rule
}

# The integral of (b - x)^p (x - a)^q over [a, b], with length = b - a:
# length^(p + q + 1) B(p + 1, q + 1), through the logarithms when the
# product leaves the range of doubles. The exponents alpha and beta go by
# other names here: an argument named beta would hide R's beta(), which the
# byte compiler otherwise calls directly.
weight_mass <- function(p, q, length) {
  mass <- beta(p + 1, q + 1) * length^(p + q + 1)
  if (is.finite(mass) && mass > 0) {
    return(mass)
  }
  exp(lbeta(p + 1, q + 1) + (p + q + 1) * log(length))
}

check_interval <- function(value, name) {
  if (!is.numeric(value) || length(value) != 2L || !all(is.finite(value)) ||
      !(value[1] < value[2])) {
    stop_arg(name, "two finite numbers c(a, b) with a < b")
  }
  as.double(value)
}
