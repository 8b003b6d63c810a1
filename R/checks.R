# Argument checks of the R interface. Each names the argument and what was
# expected; the .Call entry points below them check nothing but the node
# index of the Lagrange interpolants.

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

check_parameter <- function(value, name, classical = TRUE) {
  ok <- is.numeric(value) && length(value) == 1L && !is.na(value)
  if (classical && !(ok && is.finite(value) && value > -1)) {
    stop_arg(name, "a single finite number > -1")
  }
  if (!ok) stop_arg(name, "a single number")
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

# Fewest nodes of a rule of each family.
min_nodes <- c(gj = 1L, glj = 2L, grjm = 1L, grjp = 1L)
