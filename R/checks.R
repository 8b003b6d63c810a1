# Argument checks of the R interface. Each names the argument and what was
# expected; the .Call entry points below them check nothing but the node
# index of the Lagrange interpolants, and take the first element of every
# scalar without looking at its length.

stop_arg <- function(name, expected) {
  stop(sprintf("`%s` must be %s.", name, expected), call. = FALSE)
}

check_count <- function(value, name, min = 1L) {
  if (!is.numeric(value) || length(value) != 1L || is.na(value) || !is.finite(value) ||
      value != trunc(value) || value < min || value > .Machine$integer.max) {
    stop_arg(name, sprintf("a single whole number >= %d", min))
  }
  as.integer(value)
}

# The rules and operators need the weight (1 - x)^alpha (1 + x)^beta to be
# integrable; the polynomials themselves exist for every real alpha, beta.
check_parameter <- function(value, name, classical = TRUE) {
  ok <- is.numeric(value) && length(value) == 1L && is.finite(value)
  if (classical && !(ok && value > -1)) {
    stop_arg(name, "a single finite number > -1")
  }
  if (!ok) stop_arg(name, "a single finite number")
  as.double(value)
}

check_points <- function(value, name, min_length = 0L) {
  if (!is.numeric(value) || anyNA(value)) {
    stop_arg(name, "a numeric vector without NA")
  }
  if (length(value) < min_length) {
    stop_arg(name, sprintf("a numeric vector of length >= %d", min_length))
  }
  as.double(value)
}

# Fewest nodes of a rule of each family: the Lobatto rule holds both ends.
min_nodes <- c(gj = 1L, glj = 2L, grjm = 1L, grjp = 1L)

# alpha and beta checked for a rule or an operator of any family.
rule_parameters <- function(alpha, beta) {
  list(alpha = check_parameter(alpha, "alpha"), beta = check_parameter(beta, "beta"))
}

# Nodes z of a rule of `family`, with its parameters.
node_arguments <- function(family, z, alpha, beta) {
  c(list(z = check_points(z, "z", min_length = min_nodes[[family]])),
    rule_parameters(alpha, beta))
}
