# Ctrl-C during a long call, as a user sends it: a separate R process runs
# the call and is sent SIGINT while it runs. It must end the call within a
# second with R's interrupt condition and leave nothing behind that changes
# the next call.

interrupt_child <- function(call_text, check_text) {
  dir <- tempfile("interrupt")
  dir.create(dir)
  on.exit(unlink(dir, recursive = TRUE))
  ready <- file.path(dir, "ready")
  done <- file.path(dir, "done")
  script <- file.path(dir, "child.R")
  writeLines(c(
    sprintf(".libPaths(%s)", paste(deparse(.libPaths()), collapse = "")),
    "suppressPackageStartupMessages(library(velquad))",
    sprintf("check <- function() %s", check_text),
    "before <- check()",
    sprintf("writeLines(as.character(Sys.getpid()), %s)", deparse(ready)),
    sprintf("got <- tryCatch({ %s; 'finished' }, interrupt = function(e) class(e)[1])", call_text),
    sprintf("writeLines(c(got, identical(check(), before)), %s)", deparse(done))
  ), script)
  rscript <- file.path(R.home("bin"), "Rscript")
  system2(rscript, c("--vanilla", shQuote(script)), wait = FALSE, stdout = FALSE, stderr = FALSE)
  wait_for <- function(path, seconds) {
    end <- Sys.time() + seconds
    while (!file.exists(path) && Sys.time() < end) Sys.sleep(0.01)
    file.exists(path)
  }
  expect_true(wait_for(ready, 60))
  pid <- as.integer(readLines(ready))
  Sys.sleep(0.5)  # well into the call
  sent <- Sys.time()
  tools::pskill(pid, tools::SIGINT)
  ended <- wait_for(done, 20)
  elapsed <- as.numeric(Sys.time() - sent, units = "secs")
  if (!ended) tools::pskill(pid, tools::SIGKILL)
  Sys.sleep(0.05)  # the writer may not have closed the file yet
  list(ended = ended, elapsed = elapsed, output = if (ended) readLines(done) else character())
}

test_that("a long call stops within a second of SIGINT with R's interrupt", {
  skip_on_os("windows")
  # Each runs for seconds uninterrupted: the zero finder, the many-point
  # recurrence, and a loop of the host over single interpolants.
  cases <- list(
    zeros = c("zeros_gj(16384)", "zeros_gj(5)"),
    jacobi = c("jacobi(seq(-1, 1, length.out = 1e6), 20000)", "jacobi(c(-0.5, 0.25), 7)"),
    lagrange = c("lagrange_gj(2, seq(-1, 1, length.out = 1e6), seq(-0.99, 0.99, length.out = 5000))",
                 "lagrange_gj(2, c(-0.5, 0.25), zeros_gj(4))"),
    # Worker threads, which only R's thread may stop.
    threads = c("jacobi_rule(6e7, alpha = 0.5, beta = 0.3, threads = 2)",
                "jacobi_rule(100, alpha = 0.5, threads = 2)$nodes"),
    probabilities = c("beta_rule(6e7, 1.5, 1.3, threads = 2)",
                      "beta_rule(2000, 2, 3, threads = 2)$nodes")
  )
  for (name in names(cases)) {
    r <- interrupt_child(cases[[name]][1], cases[[name]][2])
    expect_true(r$ended, label = name)
    expect_lt(r$elapsed, 1, label = name)
    expect_identical(r$output, c("interrupt", "TRUE"), label = name)
  }
})
