\name{jacobi}
\alias{jacobi}
\alias{djacobi}
\title{Jacobi Polynomials and Their Derivatives}
\description{
  Values and first derivatives of the Jacobi polynomial
  \eqn{P_n^{(\alpha,\beta)}}{P_n^(alpha,beta)} of degree \eqn{n} at a vector
  of points.
}
\usage{
jacobi(x, n, alpha = 0, beta = 0)
djacobi(x, n, alpha = 0, beta = 0)
}
\arguments{
  \item{x}{numeric vector of points, without \code{NA}; usually in
    \eqn{[-1, 1]}, but any value is evaluated.}
  \item{n}{the degree, a single whole number \eqn{\ge 0}{>= 0}.}
  \item{alpha, beta}{the parameters, single finite numbers. The polynomials
    exist for every real \eqn{\alpha, \beta}{alpha, beta} (see Details for
    those where the recurrence divides by zero); they are orthogonal
    under \eqn{(1 - x)^\alpha (1 + x)^\beta}{(1 - x)^alpha (1 + x)^beta} when
    both are \eqn{> -1}.}
}
\details{
  The values come from the three-term recurrence in the degree, started from
  \deqn{P_0(x) = 1, \qquad P_1(x) = \frac{(\alpha - \beta) + (\alpha + \beta + 2)\,x}{2},}{
    P_0(x) = 1,  P_1(x) = ((alpha - beta) + (alpha + beta + 2) x) / 2,}
  and, with \eqn{t = 2k + \alpha + \beta}{t = 2k + alpha + beta},
  \deqn{2(k+1)(k+\alpha+\beta+1)\,t\,P_{k+1}(x) =
    (t+1)\left((\alpha^2-\beta^2) + t(t+2)\,x\right) P_k(x) -
    2(k+\alpha)(k+\beta)(t+2)\,P_{k-1}(x).}{
    2(k+1)(k+alpha+beta+1) t P_{k+1}(x) =
      (t+1) ((alpha^2 - beta^2) + t(t+2) x) P_k(x)
      - 2(k+alpha)(k+beta)(t+2) P_{k-1}(x).}
  The derivative is
  \deqn{\frac{d}{dx} P_n^{(\alpha,\beta)}(x) = \frac{n + \alpha + \beta + 1}{2}\,
    P_{n-1}^{(\alpha+1,\beta+1)}(x).}{
    d/dx P_n^(alpha,beta)(x) = (n + alpha + beta + 1) / 2 P_{n-1}^(alpha+1,beta+1)(x).}
  Where \eqn{\alpha + \beta}{alpha + beta} is a negative whole number the
  recurrence divides by zero at a step \eqn{k} (\eqn{2k + \alpha + \beta = 0}{2k +
  alpha + beta = 0} or \eqn{k + \alpha + \beta + 1 = 0}{k + alpha + beta + 1 = 0}).
  For such a step \eqn{k \le 64}{k <= 64} the degrees up to \eqn{k + 1} come
  from the finite sum
  \deqn{P_n^{(\alpha,\beta)}(x) = \sum_{s=0}^{n} \binom{n+\alpha}{n-s}
    \binom{n+\beta}{s} \left(\frac{x-1}{2}\right)^s \left(\frac{x+1}{2}\right)^{n-s}}{
    P_n^(alpha,beta)(x) = sum_s C(n+alpha, n-s) C(n+beta, s) ((x-1)/2)^s ((x+1)/2)^(n-s)}
  (the binomials as products, for any real upper argument) and the recurrence
  goes on beyond it; so \code{jacobi(x, 2, -1, -1)} is \eqn{(x^2 - 1)/4}. For
  a later such step the value is \code{NaN}.
  \eqn{\alpha = \beta = 0}{alpha = beta = 0} gives the Legendre polynomials,
  \eqn{\alpha = \beta = -1/2}{alpha = beta = -1/2} multiples of the Chebyshev
  polynomials of the first kind.
}
\value{
  A double vector of the length of \code{x}, with the names and dimensions
  of \code{x}: \eqn{P_n^{(\alpha,\beta)}(x)}{P_n^(alpha,beta)(x)} for
  \code{jacobi}, its first derivative for \code{djacobi}.
}
\seealso{
  \code{\link{jacobi_zeros}} for the zeros, \code{\link{velquad-package}} for
  an overview.
}
\examples{
x <- seq(-1, 1, by = 0.5)
jacobi(x, 3)                        # Legendre P_3 = (5 x^3 - 3 x) / 2
(5 * x^3 - 3 * x) / 2
djacobi(x, 3)                       # (15 x^2 - 3) / 2
jacobi(1, 4, alpha = 2, beta = 1)   # P_n(1) = choose(n + alpha, n)
choose(6, 4)
jacobi(x, 2, alpha = -1, beta = -1) # (x^2 - 1) / 4: the recurrence divides by 0
(x^2 - 1) / 4

## Orthogonality under the weight, by a rule exact to degree 2Q - 1 = 9.
rule <- quadrature_rule(5, "gj", alpha = 1, beta = 0.5)
sum(rule$weights * jacobi(rule$nodes, 2, 1, 0.5) * jacobi(rule$nodes, 3, 1, 0.5))

## A matrix of points keeps its shape.
jacobi(matrix(c(-0.5, 0, 0.5, 1), 2), n = 2)
}
\keyword{math}
