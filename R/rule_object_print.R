# A rule says what it is: the family and size, the degree to which it is
# exact, and the weight written out with its parameters, so that alpha and
# beta (or a distribution's shapes) cannot be taken for one another.

format.velquad_rule <- function(x, ...) {
  Q <- length(x$nodes)
  a <- x$interval[1]
  b <- x$interval[2]
  ends <- c(if (fixed_minus[[x$family]]) num(a), if (fixed_plus[[x$family]]) num(b))
  fixed <- switch(length(ends) + 1L, "", sprintf(", fixed node %s", ends),
                  sprintf(", fixed nodes %s and %s", ends[1L], ends[2L]))
  head <- sprintf("%s rule of %d node%s%s (method \"%s\"), exact for polynomials of degree <= %d",
                  family_description[[x$family]], Q, if (Q == 1L) "" else "s", fixed, x$method,
                  exact_degree(x$family, Q))
  weight <- weight_formula(x$alpha, x$beta, a, b)
  parameters <- sprintf("alpha = %s, beta = %s", num(x$alpha), num(x$beta))
  if (is.null(x$distribution)) {
    # A mass past either end of the double range is told by its logarithm.
    mass <- if (x$mass >= .Machine$double.xmin && is.finite(x$mass)) num(x$mass) else
      sprintf("%s (log %s)", num(x$mass), num(x$log_mass))
    return(c(head, sprintf("weight %s on [%s, %s] (%s), mass %s", weight, num(a), num(b),
                           parameters, mass)))
  }
  d <- x$distribution
  c(head,
    sprintf("for the %s(%s) distribution on [%s, %s]: weights sum to %s, sum(w * g(x)) is E[g(X)]",
            d$name, paste(names(d$parameters), "=", num(d$parameters), collapse = ", "),
            num(a), num(b), num(sum(x$weights))),
    sprintf("density proportional to %s, the weight with %s", weight, parameters))
}

print.velquad_rule <- function(x, ...) {
  cat(format(x, ...), sep = "\n")
  invisible(x)
}

# (b - x)^alpha (x - a)^beta with the numbers in place: "(1 - x)^4 x",
# "(1 - x)^0.5 (1 + x)^0.5", "1".
weight_formula <- function(alpha, beta, a, b) {
  power <- function(base, p) {
    if (p == 0) return(NULL)
    if (p == 1) base else sprintf("%s^%s", base, num(p))
  }
  right <- if (b == 0) "(-x)" else sprintf("(%s - x)", num(b))
  left <- if (a == 0) "x" else if (a < 0) sprintf("(%s + x)", num(-a)) else sprintf("(x - %s)", num(a))
  terms <- c(power(right, alpha), power(left, beta))
  if (length(terms) == 0L) "1" else paste(terms, collapse = " ")
}

num <- function(value) vapply(value, format, "", digits = 7, USE.NAMES = FALSE)
