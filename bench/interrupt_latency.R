# The time from SIGINT to R's interrupt condition during long calls, each
# in a child R process sent the signal a moment into the call; the median
# and the largest of TRIALS (default 8) per call, in milliseconds.
# Usage: R_LIBS=DIR Rscript bench/interrupt_latency.R
calls <- c(
  "zeros_gj(16384)" = "zeros_gj(16384)",
  "jacobi, 1e6 points, n = 20000" = "jacobi(seq(-1, 1, length.out = 1e6), 20000)",
  "weights_gj, 1e5 points" = "weights_gj(seq(-0.999, 0.999, length.out = 1e5))",
  "diffmat_gj, 10000 nodes" = "diffmat_gj(seq(-0.999, 0.999, length.out = 10000))",
  "lagrange_gj, 1e6 points, Q = 5000" =
    "lagrange_gj(2, seq(-1, 1, length.out = 1e6), seq(-0.99, 0.99, length.out = 5000))"
)
trials <- as.integer(Sys.getenv("TRIALS", "8"))
rscript <- file.path(R.home("bin"), "Rscript")
libs <- paste(deparse(.libPaths()), collapse = "")

latency <- function(call) {
  dir <- tempfile("latency")
  dir.create(dir)
  on.exit(unlink(dir, recursive = TRUE))
  ready <- file.path(dir, "ready")
  done <- file.path(dir, "done")
  script <- file.path(dir, "child.R")
  writeLines(c(
    sprintf(".libPaths(%s)", libs),
    "suppressPackageStartupMessages(library(velquad))",
    sprintf("writeLines(as.character(Sys.getpid()), %s)", deparse(ready)),
    sprintf("t <- tryCatch({ %s; NA }, interrupt = function(e) as.numeric(Sys.time()))", call),
    sprintf("writeLines(format(t, digits = 17), %s)", deparse(done))
  ), script)
  system2(rscript, c("--vanilla", shQuote(script)), wait = FALSE, stdout = FALSE, stderr = FALSE)
  while (!file.exists(ready)) Sys.sleep(0.005)
  Sys.sleep(0.3 + runif(1, 0, 0.1))
  pid <- as.integer(readLines(ready))
  sent <- as.numeric(Sys.time())
  tools::pskill(pid, tools::SIGINT)
  while (!file.exists(done) || length(readLines(done)) == 0L) Sys.sleep(0.005)
  as.numeric(readLines(done)) - sent  # NA: the call ended before the signal
}

cat(sprintf("%-36s %10s %10s\n", "call", "median ms", "max ms"))
for (name in names(calls)) {
  t <- 1000 * vapply(seq_len(trials), function(k) latency(calls[[name]]), numeric(1))
  cat(sprintf("%-36s %10.2f %10.2f\n", name, median(t), max(t)))
}
