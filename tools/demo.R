# The main job: what the package computes, printed, and one figure.
# Usage: Rscript tools/demo.R [DIR]   (the figure goes to DIR, default build)
library(velquad)
args <- commandArgs(trailingOnly = TRUE)
out_dir <- if (length(args) >= 1L) args[1] else "build"
families <- c(gj = "Gauss-Jacobi", glj = "Gauss-Lobatto-Jacobi",
              grjm = "Gauss-Radau-Jacobi (-1)", grjp = "Gauss-Radau-Jacobi (+1)")
rule_of <- function(Q, family, alpha = 0, beta = 0) quadrature_rule(Q, family, alpha, beta)
heading <- function(text) cat("\n", text, "\n", strrep("-", nchar(text)), "\n", sep = "")

heading("Jacobi polynomials P_n^(a,b)(x) and their derivatives")
x <- c(-1, -0.5, 0, 0.5, 1)
for (p in list(c(0, 0), c(0.5, -0.5), c(2, 1))) {
  cat(sprintf("\nalpha = %g, beta = %g\n", p[1], p[2]))
  cat(sprintf("%4s %s\n", "n", paste(sprintf("%12s", sprintf("x=%g", x)), collapse = "")))
  for (n in 0:4) {
    cat(sprintf("%4d %s\n", n, paste(sprintf("%12.6f", jacobi(x, n, p[1], p[2])), collapse = "")))
    cat(sprintf("%4s %s\n", "d", paste(sprintf("%12.6f", djacobi(x, n, p[1], p[2])), collapse = "")))
  }
}

heading("Rules of 5 nodes, alpha = 1, beta = 0.5")
for (f in names(families)) {
  r <- rule_of(5, f, 1, 0.5)
  cat(sprintf("\n%s (%s)\n%8s %s\n%8s %s\n", families[[f]], f,
              "nodes", paste(sprintf("%20.16f", r$nodes), collapse = ""),
              "weights", paste(sprintf("%20.16f", r$weights), collapse = "")))
}

heading("An integral with the Chebyshev weight: int exp(x) / sqrt(1 - x^2) dx = pi I_0(1)")
exact <- pi * besselI(1, 0)
cat(sprintf("%4s %24s %12s\n", "Q", "Gauss-Jacobi sum", "error"))
for (Q in c(2, 4, 6, 8, 10)) {
  r <- rule_of(Q, "gj", -0.5, -0.5)
  s <- sum(r$weights * exp(r$nodes))
  cat(sprintf("%4d %24.17f %12.3e\n", Q, s, s - exact))
}
cat(sprintf("%4s %24.17f\n", "exact", exact))

heading("Gauss-Lobatto-Legendre: f(x) = exp(sin(2x)), max errors")
f <- function(x) exp(sin(2 * x))
df <- function(x) 2 * cos(2 * x) * exp(sin(2 * x))
fine <- seq(-1, 1, length.out = 401)
cat(sprintf("%4s %22s %26s\n", "Q", "derivative at nodes", "interpolant on 401 points"))
for (Q in c(4, 8, 12, 16, 20, 24)) {
  z <- zeros_glj(Q)
  d_err <- max(abs(diffmat_glj(z) %*% f(z) - df(z)))
  i_err <- max(abs(interpmat_glj(fine, z) %*% f(z) - f(fine)))
  cat(sprintf("%4d %22.3e %26.3e\n", Q, d_err, i_err))
}

# The figure: a Lagrange basis, and quadrature errors of every family for
# 1 / (1 + 4x^2), whose poles at +/- i/2 make the convergence slow enough to
# see over a range of Q.
Qs <- 2:40
g <- function(x) 1 / (1 + 4 * x^2)
g_exact <- atan(2)
errors <- sapply(names(families), function(fam) {
  vapply(Qs, function(Q) {
    if (fam == "glj" && Q < 2) return(NA_real_)
    r <- rule_of(Q, fam)
    abs(sum(r$weights * g(r$nodes)) - g_exact) / g_exact
  }, numeric(1))
})
heading("Relative quadrature error of int 1 / (1 + 4x^2) dx = atan(2), Legendre weight")
shown <- c(2, 5, 10, 20, 30, 40)
cat(sprintf("%4s %s\n", "Q", paste(sprintf("%12s", names(families)), collapse = "")))
for (Q in shown) {
  cat(sprintf("%4d %s\n", Q, paste(sprintf("%12.3e", errors[Qs == Q, ]), collapse = "")))
}

dir.create(out_dir, showWarnings = FALSE, recursive = TRUE)
png_file <- file.path(normalizePath(out_dir), "velquad-demo.png")
png(png_file, width = 1600, height = 700, res = 150,
    type = if (capabilities("cairo")) "cairo" else "Xlib")
op <- par(mfrow = c(1, 2), mar = c(4.2, 4.5, 3, 1))
z <- zeros_glj(6)
xx <- seq(-1, 1, length.out = 401)
h <- sapply(seq_along(z), function(i) lagrange_glj(i, xx, z))
colours <- c("#1b9e77", "#d95f02", "#7570b3", "#e7298a", "#66a61e", "#e6ab02")
matplot(xx, h, type = "l", lty = 1, lwd = 2, col = colours, ylim = c(-0.25, 1.3),
        xlab = "x", ylab = expression(h[j](x)), cex.main = 1.05,
        main = "Lagrange basis, 6-node Gauss-Lobatto-Legendre rule")
abline(h = c(0, 1), col = "grey70", lty = 3)
points(z, rep(0, 6), pch = 19)
points(z, rep(1, 6), pch = 21, bg = colours)
legend("top", legend = parse(text = paste0("h[", 1:6, "]")), col = colours, lwd = 2,
       horiz = TRUE, bty = "n", cex = 0.85, inset = 0.01)
# An error of exactly 0 has no place on a log scale: it is left out.
plotted <- errors
plotted[plotted == 0] <- NA
fam_col <- c(gj = "#1f77b4", glj = "#d62728", grjm = "#2ca02c", grjp = "#ff7f0e")
matplot(Qs, plotted, log = "y", type = "b", pch = c(19, 17, 15, 4), lty = 1, lwd = 1.5,
        col = fam_col, xlab = "number of nodes Q", ylab = "relative error",
        ylim = c(1e-17, 10), yaxt = "n", cex.main = 1.05,
        main = expression(bold("Quadrature error of " * integral(over(dx, 1 + 4 * x^2), -1, 1))))
axis(2, at = 10^seq(-16, 0, by = 4), labels = parse(text = paste0("10^", seq(-16, 0, by = 4))),
     las = 1)
abline(h = .Machine$double.eps, col = "grey50", lty = 2)
text(2, .Machine$double.eps, expression(2^-52), pos = 3, cex = 0.8, col = "grey40")
legend("topright", legend = families, col = fam_col, pch = c(19, 17, 15, 4), lwd = 1.5,
       bty = "n", cex = 0.85)
par(op)
invisible(dev.off())
cat(sprintf("\nFigure (Lagrange basis; quadrature error against Q) written to %s\n", png_file))
