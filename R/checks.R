# Argument checks of the R interface. Each names the argument and what was
# expected. The .Call entry points below them (src/host/) guard only what
# would otherwise read or write outside an array or run for hours: a scalar
# argument of length 0, the node index of a Lagrange interpolant, a count
# above the Newton iteration's limit or below a fast rule's fewest nodes, and
# per-node vectors of the barycentric functions that do not match `z`. They
# take the first element of every longer scalar, and turn the core's
# statuses into errors: results out of double precision's reach, parameters
# the fast rules refuse, nodes the barycentric weights refuse.

stop_arg <- function(name, expected) {
  stop(sprintf("`%s` must be %s.", name, expected), call. = FALSE)
}

# A count above `max` has its own message: `limit`, or the range it must lie
# in.
check_count <- function(value, name, min = 1L, max = max_count, limit = NULL) {
  whole <- is.numeric(value) && length(value) == 1L && is.finite(value) &&
    value == trunc(value) && value >= min
  if (whole && value <= max) return(as.integer(value))
  if (!whole) stop_arg(name, sprintf("a single whole number >= %d", min))
  if (is.null(limit)) stop_arg(name, sprintf("a single whole number from %d to %d", min, max))
  stop(limit, call. = FALSE)
}
# The largest count an R integer holds.
max_count <- .Machine$integer.max

# The most nodes, or zeros, that the Newton iteration computes: its work
# grows with the square of the count. The entry points refuse more with the
# same message (src/host/frames.h).
max_nodes <- 16384L
check_node_count <- function(value, name, min) {
  check_count(value, name, min = min, max = max_nodes, limit = sprintf(paste0(
    "`%s` must be at most %d for the Newton iteration, whose work grows with the square ",
    "of the count; quadrature_rule(..., method = \"fast\") computes larger rules."),
    name, max_nodes))
}

# The rules and operators need the weight (1 - x)^alpha (1 + x)^beta to be
# integrable; the polynomials themselves exist for every real alpha, beta.
check_parameter <- function(value, name, classical = TRUE) {
  ok <- is.numeric(value) && length(value) == 1L && is.finite(value)
  if (ok && (value > -1 || !classical)) return(as.double(value))
  stop_arg(name, if (classical) "a single finite number > -1" else "a single finite number")
}

check_points <- function(value, name, min_length = 0L) {
  if (!is.numeric(value) || anyNA(value)) {
    if (inherits(value, "velquad_rule")) {
      stop_arg(name, "a numeric vector, not a rule; the nodes of a rule are `rule$nodes`")
    }
    stop_arg(name, "a numeric vector without NA")
  }
  if (length(value) < min_length) {
    stop_arg(name, sprintf("a numeric vector of length >= %d", min_length))
  }
  as.double(value)
}

# match.arg(arg, choices) for an argument whose default is `choices`, with
# the common calls first: one exact name, or the default itself. Anything
# else gets match.arg's partial matching and messages. match.arg's look-up
# of the caller's formals costs more than a small rule (about 6
# microseconds a call, twice in jacobi_rule(4) of 10).
match_choice <- function(arg, choices) {
  if (is.character(arg) && length(arg) == 1L) {
    i <- match(arg, choices)
    if (!is.na(i)) return(choices[[i]])
  }
  if (identical(arg, choices)) return(choices[[1L]])
  match.arg(arg, choices)
}

# Q, alpha and beta of a rule at any size, checked; returns nothing, and the
# entry point converts the values. A small rule costs less than the checks
# one by one (about 3 microseconds of the 10 of jacobi_rule(4)), so a valid
# call, the common one, takes one test; any other goes through the checks,
# which name the argument at fault. The test and the checks refuse the same
# values (tests/testthat/test-fast-rules.R).
check_rule_arguments <- function(Q, min, alpha, beta) {
  if (is.numeric(Q) && length(Q) == 1L && is.finite(Q) && Q >= min && Q == trunc(Q) &&
      Q <= max_count && is.numeric(alpha) && length(alpha) == 1L && is.finite(alpha) &&
      alpha > -1 && is.numeric(beta) && length(beta) == 1L && is.finite(beta) && beta > -1) {
    return(invisible())
  }
  check_count(Q, "Q", min = min)
  check_parameter(alpha, "alpha")
  check_parameter(beta, "beta")
  invisible()
}

# alpha and beta checked for a rule or an operator of any family.
rule_parameters <- function(alpha, beta) {
  list(alpha = check_parameter(alpha, "alpha"), beta = check_parameter(beta, "beta"))
}

# Nodes z of a rule of `family`, with its parameters.
node_arguments <- function(family, z, alpha, beta) {
  c(list(z = check_points(z, "z", min_length = min_nodes[[family]])),
    rule_parameters(alpha, beta))
}

# Nodes for the barycentric operators: any distinct finite values, in any
# order (0 and -0 are the same node).
check_nodes <- function(value, name) {
  value <- check_points(value, name, min_length = 1L)
  if (!all(is.finite(value)) || anyDuplicated(value)) {
    stop_arg(name, "a numeric vector of distinct finite nodes")
  }
  value
}

# A vector of finite numbers, one per node.
check_per_node <- function(value, name, z, what) {
  if (!is.numeric(value) || length(value) != length(z) || !all(is.finite(value))) {
    stop_arg(name, sprintf("a numeric vector of %d finite %s, one per node of `z`",
                           length(z), what))
  }
  as.double(value)
}

# The fixed nodes of a family where its layout puts them: the family's
# differentiation matrices place their end formulas by position.
check_layout <- function(family, z) {
  n <- length(z)
  first <- fixed_minus[[family]]
  last <- fixed_plus[[family]]
  if ((first && z[1L] != -1) || (last && z[n] != 1)) {
    where <- c(if (first) "-1 first", if (last) "+1 last")
    stop(sprintf(paste0("`z` must hold the %s nodes in their layout (%s), as zeros_%s() ",
                        "returns them; diffmat(z) takes nodes in any order."),
                 family, paste(where, collapse = " and "), family), call. = FALSE)
  }
  invisible(z)
}
