# A quadrature rule as an object: nodes, weights and barycentric weights of
# one family on an interval [a, b], with the record of what it is. On [a, b]
# the weight is (b - x)^alpha (x - a)^beta, the image of (1 - t)^alpha
# (1 + t)^beta under x = a + (b - a) (1 + t) / 2.

jacobi_rule <- function(Q, family = c("gj", "glj", "grjm", "grjp"), alpha = 0, beta = 0,
                        interval = c(-1, 1), method = c("fast", "newton"), threads = 1L) {
  family <- match_choice(family, families)
  method <- match_choice(method, c("fast", "newton"))
  if (!identical(threads, 1L)) threads <- check_count(threads, "threads", min = 1L)
  if (!missing(interval)) interval <- check_interval(interval, "interval")
  build_rule(Q, family, alpha, beta, interval, method, probability = FALSE, threads = threads)
}

# The rule on [a, b]; with probability = TRUE its weights divided by the
# mass, which is done on [-1, 1], before the map: there the mass of any
# rule the doubles hold is itself a double, while on [a, b] it can pass
# either end of the range long before the probabilities do.
build_rule <- function(Q, family, alpha, beta, interval, method, probability, threads = 1L) {
  # Each method checks Q (against its own limit), alpha and beta. Up to
  # 1000 nodes the probabilities come whole from the library at every
  # parameter, and give the weights too where a parameter passes 30; past
  # that the weights are the fast rule's, and the probabilities its slices
  # over the mass, both split over the threads.
  large <- function(p) is.numeric(p) && length(p) == 1L && isTRUE(abs(p) > 30)
  direct <- method == "fast" && is.numeric(Q) && length(Q) == 1L && isTRUE(Q <= 1000) &&
    (probability || large(alpha) || large(beta))
  sliced <- method == "fast" && probability && !direct
  reference <- if (direct) fast_probability_rule(Q, family, alpha, beta) else
    if (sliced) threaded_probability_rule(Q, family, alpha, beta, threads, interval) else
      if (method == "fast") threaded_rule(Q, family, alpha, beta, threads) else
        newton_rule(Q, family, alpha, beta)
  alpha <- as.double(alpha)
  beta <- as.double(beta)
  nodes <- reference$nodes
  weights <- reference$weights
  if (anyNA(nodes) || anyNA(weights)) {
    stop(sprintf(paste("the rule of %d nodes for alpha = %s, beta = %s could not be computed",
                       "with method \"%s\"%s."), length(nodes), num(alpha), num(beta), method,
                 if (method == "newton") "; method = \"fast\" computes it" else ""),
         call. = FALSE)
  }
  mass <- .Call(R_weight_mass, alpha, beta)
  log_mass <- mass[[2L]]
  mass <- mass[[1L]]
  # Probabilities times a mass past the largest double are held as
  # logarithms until the map has scaled them.
  log_weights <- NULL
  if (probability) {
    if (!direct && !sliced) weights <- weights / mass
    mass <- 1
    log_mass <- 0
  } else if (direct) {
    if (is.finite(mass)) weights <- weights * mass else log_weights <- log(weights) + log_mass
  }
  # Each half of [-1, 1] is mapped from its own end, so that the ends land
  # exactly on a and b; on [-1, 1] itself the rule stays as it is. The
  # barycentric weights of an affine image are those of the original times
  # a constant, which the barycentric formulas cancel.
  a <- interval[[1L]]
  b <- interval[[2L]]
  if (a != -1 || b != 1) {
    half <- (b - a) / 2
    # The threads have mapped the probability rule's slices.
    if (!sliced) {
      t <- nodes
      nodes <- a + half * (1 + t)
      right <- t > 0
      nodes[right] <- b - half * (1 - t[right])
    }
    if (!probability) {
      power <- alpha + beta + 1
      weights <- if (is.null(log_weights)) scale_by_power(weights, half, power) else
        exp(log_weights + power * log(half))
      log_mass <- log_mass + power * log(half)
      mass <- if (is.finite(mass)) scale_by_power(mass, half, power) else exp(log_mass)
      check_scaled_weights(weights, a, b, log_mass)
    }
  } else if (!is.null(log_weights)) {
    stop(sprintf(paste("the rule of %d nodes for alpha = %s, beta = %s cannot be represented in",
                       "double precision: its weights pass the largest double (the log of the",
                       "mass is %s); beta_rule() gives them divided by the mass."),
                 length(nodes), num(alpha), num(beta), num(log_mass)), call. = FALSE)
  }
  rule <- list(nodes = nodes, weights = weights, lambda = reference$lambda, family = family,
               alpha = alpha, beta = beta, interval = interval, mass = mass,
               log_mass = log_mass, method = method)
  class(rule) <- "velquad_rule"
  rule
}

# v * base^power without passing either end of the double range on the
# way: where base^power itself is not a normal double, in pieces that are,
# each product between v and the result, so that only the result can leave
# the range. Past 2^(+-2200) every positive v goes to 0 or Inf.
scale_by_power <- function(v, base, power) {
  factor <- base^power
  if (is.finite(factor) && factor >= .Machine$double.xmin) return(v * factor)
  bits <- power * log2(base)
  if (abs(bits) > 2200) return(v * (if (bits > 0) Inf else 0))
  pieces <- ceiling(abs(bits) / 1000)
  piece <- base^(power / pieces)
  for (i in seq_len(pieces)) v <- v * piece
  v
}

# A weight past the largest double cannot be represented; weights that all
# fall below the smallest normal double no longer integrate to double
# precision anywhere. Either way the interval is at fault.
check_scaled_weights <- function(weights, a, b, log_mass) {
  if (!all(is.finite(weights))) {
    stop(sprintf("`interval`: the weights of this rule on c(%s, %s) exceed the largest double.",
                 num(a), num(b)), call. = FALSE)
  }
  if (length(weights) > 0L && max(weights) < .Machine$double.xmin) {
    stop(sprintf(paste("`interval`: the weights of this rule on c(%s, %s) fall below the",
                       "smallest normal double (the log of the mass is %s); beta_rule() and",
                       "uniform_rule() give them divided by the mass."),
                 num(a), num(b), num(log_mass)), call. = FALSE)
  }
}

check_interval <- function(value, name) {
  if (!is.numeric(value) || length(value) != 2L || !all(is.finite(value)) ||
      !(value[1] < value[2])) {
    stop_arg(name, "two finite numbers c(a, b) with a < b")
  }
  as.double(value)
}
