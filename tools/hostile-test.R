# Runs tests/testthat/test-hostile.R alone (from that directory) against the
# installed package; exits non-zero when any expectation fails.
library(testthat)
res <- test_file("test-hostile.R", package = "velquad", load_package = "installed",
                 reporter = "summary")
df <- as.data.frame(res)
failed <- sum(df$failed) + sum(df$error)
cat(sprintf("hostile input: %d passed, %d failed\n", sum(df$nb) - sum(df$failed), failed))
if (failed > 0) quit(status = 1)
