\name{jacobi_matrix}
\alias{jacobi_matrix}
\alias{jacobi_series}
\title{Every Degree of the Jacobi Polynomials, and Jacobi Series}
\description{
  The Jacobi polynomials \eqn{P_0, \dots, P_n}{P_0, ..., P_n}, the
  orthonormal \eqn{p_0, \dots, p_n}{p_0, ..., p_n} or their first
  derivatives at many points in one pass of the recurrence per point (a
  Vandermonde-type matrix), and the sums \eqn{\sum_k c_k P_k(x)}{sum_k c_k P_k(x)}
  by Clenshaw's recurrence.
}
\usage{
jacobi_matrix(x, n, alpha = 0, beta = 0, normalized = FALSE, derivative = 0)
jacobi_series(x, coef, alpha = 0, beta = 0, normalized = FALSE)
}
\arguments{
  \item{x}{the points, a numeric vector without \code{NA}.}
  \item{n}{the highest degree, a single whole number \eqn{\ge 0}{>= 0}.}
  \item{alpha, beta}{the parameters, single finite numbers; \eqn{> -1}{> -1}
    for the orthonormal polynomials and for the series.}
  \item{normalized}{\code{FALSE} for \eqn{P_k^{(\alpha,\beta)}}{P_k^(alpha,beta)},
    \code{TRUE} for the orthonormal \eqn{p_k}.}
  \item{derivative}{0 for the values, 1 for the first derivatives.}
  \item{coef}{the coefficients \eqn{c_0, c_1, \dots}{c_0, c_1, ...}: a
    numeric vector of finite numbers, or a matrix with one series per
    column.}
}
\details{
  \code{jacobi_matrix} runs the three-term recurrence of \code{\link{jacobi}}
  once per point and keeps every degree: its column \eqn{k + 1} equals
  \code{jacobi(x, k, alpha, beta)} (\code{djacobi} for the derivatives) to
  the bit, for every \eqn{k}.

  The orthonormal polynomials are \eqn{p_k = P_k / \sqrt{h_k}}{p_k = P_k / sqrt(h_k)}
  with \eqn{h_k = \int_{-1}^1 (1-x)^\alpha (1+x)^\beta P_k(x)^2\,dx}{h_k
  the integral of (1 - x)^alpha (1 + x)^beta P_k(x)^2 over [-1, 1]}. They
  come from their own recurrence
  \eqn{x p_k = a_{k+1} p_{k+1} + b_k p_k + a_k p_{k-1}}{x p_k = a_(k+1) p_(k+1) + b_k p_k + a_k p_(k-1)},
  the entries of the Jacobi matrix of the weight, so they stay in range at
  degrees and parameters where \eqn{h_k} and \eqn{P_k} do not. Their
  derivatives are
  \eqn{p_k' = \sqrt{k (k + \alpha + \beta + 1)}\, p_{k-1}^{(\alpha+1,\beta+1)}}{p_k' = sqrt(k (k + alpha + beta + 1)) p_(k-1)^(alpha+1, beta+1)}.

  \code{jacobi_series} evaluates
  \eqn{\sum_{k=0}^{N-1} c_k v_k(x)}{sum_(k = 0)^(N - 1) c_k v_k(x)}, \eqn{v_k}
  the basis chosen by \code{normalized}, by Clenshaw's backward recurrence
  in \eqn{O(N)}{O(N)} operations per point, without forming the
  polynomials.
}
\value{
  \code{jacobi_matrix}: a \code{length(x)} \eqn{\times}{x} \eqn{(n + 1)}
  double matrix, column \eqn{k + 1} for degree \eqn{k}.
  \code{jacobi_series}: the values at \code{x}, with the names and
  dimensions of \code{x}; for a matrix \code{coef}, a matrix of one row per
  point and one column per series.
}
\seealso{
  \code{\link{jacobi}} and \code{\link{djacobi}} for one degree;
  \code{\link{jacobi_coef}} for the coefficients of an interpolant on a
  rule.
}
\examples{
x <- seq(-1, 1, by = 0.5)
V <- jacobi_matrix(x, 4, alpha = 1, beta = 2)
identical(V[, 5], jacobi(x, 4, alpha = 1, beta = 2))

## Orthonormal under the Gauss rule of the same weight.
rule <- jacobi_rule(10, "gj", alpha = 0.5, beta = -0.5)
P <- jacobi_matrix(rule$nodes, 9, 0.5, -0.5, normalized = TRUE)
max(abs(crossprod(P * rule$weights, P) - diag(10)))

## At degree 3000 and parameters 200, 150: P_n and h_n overflow, p_n not.
range(jacobi_matrix(c(-0.5, 0.5), 3000, 200, 150, normalized = TRUE)[, 3001])

## A Legendre series, summed by Clenshaw's recurrence.
jacobi_series(x, c(1, 0.5, 0.25)) - (1 + 0.5 * x + 0.25 * (3 * x^2 - 1) / 2)
}
\keyword{math}
