# The R entry points, called through .Call in a loop timed in R; prints the
# time per call in microseconds for Q = 8 and Q = 64; then whole rules beside
# statmod.
# Usage: R_LIBS=DIR Rscript bench/bench_entries.R
suppressPackageStartupMessages(library(velquad))
entry <- function(name) get(name, envir = asNamespace("velquad"))

# One call before the timing, which leaves the byte compiler's work out.
time_per_call <- function(f, min_seconds = 0.2) {
  f()
  reps <- 16L
  repeat {
    t <- system.time(for (k in seq_len(reps)) f())[["elapsed"]]
    if (t >= min_seconds) return(t / reps * 1e6)
    reps <- reps * 4L
  }
}

rows <- list()
for (Q in c(8L, 64L)) {
  z <- .Call(entry("R_zeros_gj"), Q, 0.5, -0.25)
  zl <- .Call(entry("R_zeros_glj"), Q, 0.5, -0.25)
  x <- seq(-0.99, 0.99, length.out = Q)
  calls <- list(
    R_jacobi = function() .Call(entry("R_jacobi"), x, Q, 0.5, -0.25),
    R_djacobi = function() .Call(entry("R_djacobi"), x, Q, 0.5, -0.25),
    R_zeros_gj = function() .Call(entry("R_zeros_gj"), Q, 0.5, -0.25),
    R_zeros_glj = function() .Call(entry("R_zeros_glj"), Q, 0.5, -0.25),
    R_weights_gj = function() .Call(entry("R_weights_gj"), z, 0.5, -0.25),
    R_weights_glj = function() .Call(entry("R_weights_glj"), zl, 0.5, -0.25),
    R_diffmat_gj = function() .Call(entry("R_diffmat_gj"), z, 0.5, -0.25),
    R_diffmat_glj = function() .Call(entry("R_diffmat_glj"), zl, 0.5, -0.25),
    R_interpmat_gj = function() .Call(entry("R_interpmat_gj"), x, z, 0.5, -0.25),
    R_interpmat_glj = function() .Call(entry("R_interpmat_glj"), x, zl, 0.5, -0.25),
    R_lagrange_gj = function() .Call(entry("R_lagrange_gj"), 2L, x, z, 0.5, -0.25),
    R_lagrange_glj = function() .Call(entry("R_lagrange_glj"), 2L, x, zl, 0.5, -0.25)
  )
  for (name in names(calls)) {
    rows[[length(rows) + 1L]] <- data.frame(entry = name, Q = Q,
                                            us_per_call = time_per_call(calls[[name]]))
  }
}
out <- do.call(rbind, rows)
out$us_per_call <- signif(out$us_per_call, 3)
print(out, row.names = FALSE)

# Whole rules (nodes and weights) from R beside statmod's gauss.quad
# (Golub-Welsch through R's eigen), Gauss-Jacobi at alpha, beta = 0, 0 and
# 0.5, -0.25: quadrature_rule with each method, and the rule object of
# jacobi_rule (fast rules, barycentric weights, the record of the rule).
has_fast <- "method" %in% names(formals(velquad::quadrature_rule))
has_object <- exists("jacobi_rule", envir = asNamespace("velquad"))
has_statmod <- requireNamespace("statmod", quietly = TRUE)
# Each function called by its name, as after library(), so that no call
# pays for `::`.
if (has_statmod) gauss.quad <- statmod::gauss.quad
if (has_object) jacobi_rule <- velquad::jacobi_rule
rules <- list()
for (ab in list(c(0, 0), c(0.5, -0.25))) {
  for (Q in c(4L, 8L, 16L, 32L, 64L, 256L, 1024L, 4096L, 10000L, 100000L, 1000000L)) {
    calls <- list()
    if (Q <= 1024L) {
      calls$newton <- function() quadrature_rule(Q, "gj", ab[1], ab[2])
      if (has_statmod)
        calls$statmod <- function() gauss.quad(Q, "jacobi", ab[1], ab[2])
    }
    if (has_fast) calls$fast <- function() quadrature_rule(Q, "gj", ab[1], ab[2], method = "fast")
    if (has_object) calls$jacobi_rule <- function() jacobi_rule(Q, "gj", ab[1], ab[2])
    for (name in names(calls)) {
      rules[[length(rules) + 1L]] <- data.frame(
        method = name, alpha = ab[1], beta = ab[2], Q = Q,
        us_per_rule = signif(time_per_call(calls[[name]]), 3))
    }
  }
}
if (length(rules)) {
  cat("\nRules from R, microseconds per rule (Gauss-Jacobi):\n")
  rules <- reshape(do.call(rbind, rules), idvar = c("alpha", "beta", "Q"), timevar = "method",
                   direction = "wide")
  names(rules) <- sub("us_per_rule.", "", names(rules), fixed = TRUE)
  print(format(rules, scientific = FALSE, drop0trailing = TRUE), row.names = FALSE)
}
