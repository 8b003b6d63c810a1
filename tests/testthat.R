library(testthat)
library(velquad)

test_check("velquad")
