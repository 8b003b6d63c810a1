# Runs the package's testthat tests against the copy installed in the
# library named by R_LIBS; fails when any test fails.
args <- commandArgs(trailingOnly = TRUE)
library(testthat)
options(warn = 1)
res <- test_dir(args[1], package = "velquad", load_package = "installed",
                reporter = ProgressReporter$new(show_praise = FALSE), stop_on_failure = TRUE)
df <- as.data.frame(res)
cat(sprintf("R tests: %d passed, %d failed\n", sum(df$nb) - sum(df$failed), sum(df$failed)))
