# Argument checks of the R interface. Each names the argument and what was
# expected; the .Call entry points below them check nothing but the node
# index of the Lagrange interpolants, and take the first element of every
# scalar without looking at its length.

stop_arg <- function(name, expected) {
  stop(sprintf("`%s` must be %s.", name, expected), call. = FALSE)
}

# A count above `max` has its own message: `limit`, or the range it must lie
# in. A valid count costs the first test alone, which matters to the calls
# that compute small rules.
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

# Fewest nodes of a rule of each family: the Lobatto rule holds both ends.
min_nodes <- c(gj = 1L, glj = 2L, grjm = 1L, grjp = 1L)
# The families in the order of the functions' `family` argument.
families <- names(min_nodes)

# match.arg(arg, choices) for an argument whose default is `choices`, with
# the common calls first: one exact name, or the default itself. Anything
# else gets match.arg's partial matching and messages. Giving the choices,
# as sort.default and order do, spares match.arg the look-up of the
# caller's formals, which costs more than a small rule.
match_choice <- function(arg, choices) {
  if (is.character(arg) && length(arg) == 1L) {
    i <- match(arg, choices)
    if (!is.na(i)) return(choices[[i]])
  }
  if (identical(arg, choices)) return(choices[[1L]])
  match.arg(arg, choices)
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

# The fixed nodes of a family where its layout puts them: the documented
# differentiation matrices place their end formulas by position.
check_layout <- function(family, z) {
  n <- length(z)
  first <- family %in% c("glj", "grjm")
  last <- family %in% c("glj", "grjp")
  if ((first && z[1L] != -1) || (last && z[n] != 1)) {
    where <- c(if (first) "-1 first", if (last) "+1 last")
    stop(sprintf(paste0("`z` must hold the %s nodes in their layout (%s), as zeros_%s() ",
                        "returns them; diffmat(z) takes nodes in any order."),
                 family, paste(where, collapse = " and "), family), call. = FALSE)
  }
  invisible(z)
}
