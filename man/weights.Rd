\name{weights}
\alias{weights}
\alias{weights_gj}
\alias{weights_glj}
\alias{weights_grjm}
\alias{weights_grjp}
\title{Weights of the Quadrature Rules}
\description{
  The weights that belong to the nodes of a Gauss-Jacobi (\code{gj}),
  Gauss-Lobatto-Jacobi (\code{glj}) or Gauss-Radau-Jacobi (\code{grjm},
  \code{grjp}) rule.

  These are the classical routines, bit for bit. The fast rules of
  \code{\link{jacobi_rule}} and \code{\link{quadrature_rule}} (the
  default method) are the better choice beyond a few hundred nodes: at
  \eqn{Q = 1000} the last Legendre Radau weight of \code{weights_grjm} is
  off by \eqn{3.0 \times 10^{-8}}{3.0e-8} relative, the fast rule's within
  \eqn{10^{-14}}{1e-14}.
}
\usage{
weights_gj(z, alpha = 0, beta = 0)
weights_glj(z, alpha = 0, beta = 0)
weights_grjm(z, alpha = 0, beta = 0)
weights_grjp(z, alpha = 0, beta = 0)
}
\arguments{
  \item{z}{the \eqn{Q} nodes of the rule of the same family, \code{alpha} and
    \code{beta}, as \code{\link{zeros_gj}} and its siblings return them: a
    numeric vector without \code{NA}, of length \eqn{\ge 1}{>= 1}
    (\eqn{\ge 2}{>= 2} for \code{weights_glj}). Other points are not
    detected; their weights mean nothing.}
  \item{alpha, beta}{the parameters of the weight
    \eqn{(1 - x)^\alpha (1 + x)^\beta}{(1 - x)^alpha (1 + x)^beta}, single
    finite numbers \eqn{> -1}.}
}
\details{
  With these weights
  \deqn{\sum_{k=1}^{Q} w_k f(z_k) = \int_{-1}^{1} (1 - x)^\alpha (1 + x)^\beta f(x)\,dx}{
    sum_k w_k f(z_k) = integral over [-1, 1] of (1 - x)^alpha (1 + x)^beta f(x) dx}
  holds for every polynomial \eqn{f} of degree up to \eqn{2Q - 1}
  (\code{gj}), \eqn{2Q - 3} (\code{glj}) or \eqn{2Q - 2} (\code{grjm},
  \code{grjp}), up to rounding. In particular the weights add up to
  \deqn{\int_{-1}^{1} (1 - x)^\alpha (1 + x)^\beta\,dx =
    \frac{2^{\alpha+\beta+1}\,\Gamma(\alpha+1)\,\Gamma(\beta+1)}{\Gamma(\alpha+\beta+2)}.}{
    2^(alpha+beta+1) Gamma(alpha+1) Gamma(beta+1) / Gamma(alpha+beta+2).}
  For the Gauss-Jacobi rule
  \deqn{w_k = \frac{2^{\alpha+\beta+1}\,\Gamma(Q+\alpha+1)\,\Gamma(Q+\beta+1)}
    {Q!\,\Gamma(Q+\alpha+\beta+1)\,(1 - z_k^2)\,\left(P_Q^{(\alpha,\beta)\prime}(z_k)\right)^2};}{
    w_k = 2^(alpha+beta+1) Gamma(Q+alpha+1) Gamma(Q+beta+1) /
      (Q! Gamma(Q+alpha+beta+1) (1 - z_k^2) P_Q'(z_k)^2);}
  the other families have weights of the same kind built on their own
  nodal polynomials.
}
\value{
  A double vector of the length of \code{z}, element \eqn{k} the weight of
  node \eqn{z_k}{z[k]}. Where the gamma values, the power of two or a
  product of them leaves the double range on the way to an ordinary weight,
  the weight is formed with an exponent of its own, to a few units in the
  last place; weights that themselves leave the range (for
  \code{alpha = 0}, \code{beta} beyond about 1030) are an error naming the
  parameter, and so are parameters beyond \eqn{2^{52}}{2^52}, for which the
  constant cannot be formed. A weight below the smallest double is 0.
}
\seealso{
  \code{\link{quadrature_rule}}, which computes nodes and weights together;
  \code{\link{zeros_gj}} for the nodes; \code{\link{diffmat_gj}} and
  \code{\link{interpmat_gj}} for the operators on them (\code{\link{diffmat}}
  and \code{\link{interpmat}} in barycentric form).
}
\examples{
weights_gj(zeros_gj(2))         # 1, 1
weights_glj(zeros_glj(3))       # 1/3, 4/3, 1/3 (Simpson's rule)
weights_grjm(zeros_grjm(2))     # 1/2, 3/2

## The weights add up to the integral of the weight function.
a <- 1.5; b <- 0.5
sum(weights_grjp(zeros_grjp(7, a, b), a, b))
2^(a + b + 1) * gamma(a + 1) * gamma(b + 1) / gamma(a + b + 2)
}
\keyword{math}
