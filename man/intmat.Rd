\name{intmat}
\alias{intmat}
\title{Integration Matrices at Any Nodes}
\description{
  The matrix that maps the values of a function at any distinct nodes to
  the integrals of their interpolating polynomial from a fixed point to each
  node: the spectral antiderivative.
}
\usage{
intmat(z, lambda = barycentric_weights(z), from = -1)
}
\arguments{
  \item{z}{the nodes: a numeric vector of distinct finite values, in any
    order, of length \eqn{Q \ge 1}{Q >= 1}.}
  \item{lambda}{the barycentric weights of the nodes, \eqn{Q} finite
    numbers; any common multiple of them gives the same matrix.}
  \item{from}{the lower limit of the integrals, a single finite number; it
    may lie anywhere, also beyond the nodes.}
}
\details{
  With \eqn{\ell_j}{l_j} the Lagrange basis polynomials of the nodes, the
  matrix is
  \deqn{B_{ij} = \int_{from}^{z_i} \ell_j(t)\,dt,}{B[i, j] = integral of l_j(t) dt from `from` to z_i,}
  so that \code{B \%*\% f} integrates the polynomial of degree \eqn{Q - 1}
  through the values \code{f}: exact, up to rounding, when \code{f} samples
  such a polynomial (within \eqn{8 Q \epsilon}{8 Q eps} times the largest
  absolute row sum of \eqn{B}). Each row comes from the Gauss--Legendre rule
  of \eqn{\lceil Q/2 \rceil}{ceiling(Q/2)} points on \eqn{[from, z_i]},
  exact for the degree of the \eqn{\ell_j}{l_j}, with the basis at its
  points from the barycentric formula (\code{\link{interpmat}}): in all
  \eqn{O(Q^3)}{O(Q^3)} operations, no linear system solved.

  Integration matrices are the better-conditioned way to pose boundary- and
  initial-value problems (Greengard, 1991): where \code{\link{diffmat}}
  amplifies rounding by about \eqn{Q^{2k}}{Q^(2k)} for the \eqn{k}-th
  derivative, \eqn{B} has entries of the size of the interval.
}
\value{
  A \eqn{Q \times Q}{Q x Q} double matrix; its rows follow the order of
  \code{z}.
}
\references{
  Greengard, L. (1991). Spectral integration and two-point boundary value
  problems. \emph{SIAM Journal on Numerical Analysis} \bold{28}, 1071--1080.
}
\seealso{
  \code{\link{diffmat}} for derivative matrices of any order of the same
  nodes; \code{\link{intmat_rule}} for a rule, from the left end of its
  interval.
}
\examples{
## Chebyshev points: the antiderivative of cos from -1.
z <- cos(pi * (0:24) / 24)
B <- intmat(z)
max(abs(B \%*\% cos(z) - (sin(z) + sin(1))))

## Exact on polynomials of degree below Q, from any point.
zr <- sort(runif(9, -1, 1))
max(abs(intmat(zr, from = 0.5) \%*\% zr^8 - (zr^9 - 0.5^9) / 9))

## Differentiation undoes integration on polynomials of degree below Q - 1.
D <- diffmat(z)
max(abs(D \%*\% (B \%*\% z^23) - z^23))
}
\keyword{math}
