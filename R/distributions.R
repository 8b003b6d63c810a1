# Rules for expectations: the weight is a probability density, so the
# weights sum to 1 and sum(w * g(x)) approximates E[g(X)]. The parameters are
# the distributions' own, as in dbeta and dunif.

# The Beta(shape1, shape2) density x^(shape1 - 1) (1 - x)^(shape2 - 1) / B
# is the weight (1 - x)^alpha x^beta of [0, 1] with alpha = shape2 - 1 and
# beta = shape1 - 1.
beta_rule <- function(Q, shape1, shape2, family = c("gj", "glj", "grjm", "grjp"),
                      method = c("fast", "newton"), threads = 1L) {
  shape1 <- check_shape(shape1, "shape1")
  shape2 <- check_shape(shape2, "shape2")
  rule <- probability_rule(Q, family, shape2 - 1, shape1 - 1, c(0, 1), method, threads)
  as_distribution(rule, "Beta", c(shape1 = shape1, shape2 = shape2))
}

uniform_rule <- function(Q, min = 0, max = 1, family = c("gj", "glj", "grjm", "grjp"),
                         method = c("fast", "newton"), threads = 1L) {
  min <- check_real(min, "min")
  max <- check_real(max, "max")
  if (!(min < max)) stop_arg("max", "greater than `min`")
  rule <- probability_rule(Q, family, 0, 0, c(min, max), method, threads)
  as_distribution(rule, "Uniform", c(min = min, max = max))
}

# The weight function divided by its mass is the density: the weights are
# probabilities, divided by the mass on [-1, 1] before the map.
probability_rule <- function(Q, family, alpha, beta, interval, method, threads) {
  family <- match_choice(family, families)
  method <- match_choice(method, c("fast", "newton"))
  if (!identical(threads, 1L)) threads <- check_count(threads, "threads", min = 1L)
  build_rule(Q, family, alpha, beta, interval, method, probability = TRUE, threads = threads)
}

# Unclassed, the rule takes the assignment without the search for a method
# of `$<-`.
as_distribution <- function(rule, name, parameters) {
  rule <- unclass(rule)
  rule$distribution <- list(name = name, parameters = parameters)
  class(rule) <- "velquad_rule"
  rule
}

# shape - 1 must stay above -1 in floating point, which a shape below about
# 1e-16 does not.
check_shape <- function(value, name) {
  if (!is.numeric(value) || length(value) != 1L || !is.finite(value) || !(value - 1 > -1)) {
    stop_arg(name, "a single finite number > 0")
  }
  as.double(value)
}

check_real <- function(value, name) {
  if (!is.numeric(value) || length(value) != 1L || !is.finite(value)) {
    stop_arg(name, "a single finite number")
  }
  as.double(value)
}
