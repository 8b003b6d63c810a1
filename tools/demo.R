library(velquad)

cat("Jacobi polynomials P_n^(a,b)(x) and their derivatives\n")
x <- c(-1, -0.5, 0, 0.5, 1)
for (p in list(c(0, 0), c(0.5, -0.5), c(2, 1))) {
  cat(sprintf("\nalpha = %g, beta = %g\n", p[1], p[2]))
  cat(sprintf("%4s %s\n", "n", paste(sprintf("%12s", sprintf("x=%g", x)), collapse = "")))
  for (n in 0:4) {
    cat(sprintf("%4d %s\n", n, paste(sprintf("%12.6f", jacobi(x, n, p[1], p[2])), collapse = "")))
    cat(sprintf("%4s %s\n", "d", paste(sprintf("%12.6f", djacobi(x, n, p[1], p[2])), collapse = "")))
  }
}
