# statmod's rules at the large and skewed parameters of the benchmarks'
# parameters/ rows, timed from R: gauss.quad(Q, "jacobi", alpha, beta)
# (weight (1 - x)^alpha (1 + x)^beta on [-1, 1]) and gauss.quad.prob(Q,
# "beta", beta + 1, alpha + 1) (the same rule as probabilities on [0, 1]),
# both Golub-Welsch, O(Q^2). A size whose time, extrapolated as Q^2 from the
# last size measured, passes 60 s is skipped; a rule with a NaN or a
# negative weight is reported as such. Prints CSV: peer, alpha, beta, Q, ms
# (the median of five timings, each of enough calls for 0.2 s), note.
# Usage: taskset -c N Rscript bench/parameters_statmod.R
suppressPackageStartupMessages(library(statmod))

median_ms <- function(f) {
  f()
  reps <- 1L
  repeat {
    t <- system.time(for (k in seq_len(reps)) f())[["elapsed"]]
    if (t >= 0.2) break
    reps <- reps * 4L
  }
  times <- c(t / reps, vapply(1:4, function(i)
    system.time(for (k in seq_len(reps)) f())[["elapsed"]] / reps, 0))
  median(times) * 1e3
}

pairs <- list(c(0, 0), c(40, 3), c(1000, 10), c(1e4, 1e4))
sizes <- c(1000, 1e5, 1e6)
peers <- list(
  statmod = function(Q, a, b) gauss.quad(Q, "jacobi", a, b),
  statmod_prob = function(Q, a, b) gauss.quad.prob(Q, "beta", b + 1, a + 1))
cat("peer,alpha,beta,Q,ms,note\n")
for (name in names(peers)) {
  for (ab in pairs) {
    last <- NULL
    for (Q in sizes) {
      if (!is.null(last) && last$ms * (Q / last$Q)^2 > 60e3) {
        cat(sprintf("%s,%g,%g,%d,,skipped (over 60 s)\n", name, ab[1], ab[2], Q))
        next
      }
      rule <- peers[[name]](Q, ab[1], ab[2])
      w <- rule$weights
      note <- if (any(!is.finite(w))) "NaN or Inf weights" else if (any(w < 0)) "negative weights" else ""
      ms <- median_ms(function() peers[[name]](Q, ab[1], ab[2]))
      cat(sprintf("%s,%g,%g,%d,%.4g,%s\n", name, ab[1], ab[2], Q, ms, note))
      last <- list(ms = ms, Q = Q)
    }
  }
}
