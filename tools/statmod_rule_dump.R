# statmod's Gauss rules, written for the accuracy table's peers
# (tools/accuracy_table.py) as the rules of velquad_rule_dump are: an int
# status 0, then the Q nodes and the Q weights, little-endian doubles.
#   Rscript statmod_rule_dump.R jacobi|beta Q ALPHA BETA FILE
# jacobi is gauss.quad(Q, "jacobi", ALPHA, BETA), weight (1 - x)^ALPHA
# (1 + x)^BETA on [-1, 1]; beta is gauss.quad.prob(Q, "beta", BETA + 1,
# ALPHA + 1), the same rule's probabilities with its nodes on [0, 1]
# (statmod's Beta density x^(alpha - 1) (1 - x)^(beta - 1)). The parameters
# may be written in C's hexadecimal form, so that every double is reachable.
args <- commandArgs(trailingOnly = TRUE)
if (length(args) != 5 || !(args[1] %in% c("jacobi", "beta"))) {
  stop("usage: Rscript statmod_rule_dump.R jacobi|beta Q ALPHA BETA FILE")
}
suppressPackageStartupMessages(library(statmod))
Q <- as.integer(args[2])
a <- as.numeric(args[3])
b <- as.numeric(args[4])
rule <- if (args[1] == "jacobi") gauss.quad(Q, "jacobi", a, b) else
  gauss.quad.prob(Q, "beta", alpha = b + 1, beta = a + 1)
out <- file(args[5], "wb")
writeBin(0L, out, size = 4L, endian = "little")
writeBin(as.double(c(rule$nodes, rule$weights)), out, endian = "little")
close(out)
