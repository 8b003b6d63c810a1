\name{diffmat}
\alias{diffmat_gj}
\alias{diffmat_glj}
\alias{diffmat_grjm}
\alias{diffmat_grjp}
\title{Differentiation Matrices}
\description{
  The matrix that maps the values of a function at the nodes of a rule to
  the derivative of its interpolating polynomial at the same nodes.

  These are the classical closed-form matrices, bit for bit. The
  barycentric \code{\link{diffmat}} (or \code{\link{diffmat_rule}} of a
  rule) is the better choice at large \eqn{Q}: on
  \code{zeros_glj(1024)}, \code{diffmat_glj} differentiates \eqn{x^3} with
  an error of \eqn{3.8 \times 10^{-7}}{3.8e-7}, \code{diffmat} with
  \eqn{2.3 \times 10^{-10}}{2.3e-10}.
}
\usage{
diffmat_gj(z, alpha = 0, beta = 0)
diffmat_glj(z, alpha = 0, beta = 0)
diffmat_grjm(z, alpha = 0, beta = 0)
diffmat_grjp(z, alpha = 0, beta = 0)
}
\arguments{
  \item{z}{the \eqn{Q} nodes of the rule of the same family, \code{alpha} and
    \code{beta}, as \code{\link{zeros_gj}} and its siblings return them: a
    numeric vector without \code{NA}, of length \eqn{\ge 1}{>= 1}
    (\eqn{\ge 2}{>= 2} for \code{diffmat_glj}), with the fixed nodes where
    the layout puts them: \eqn{-1} first for \code{glj} and \code{grjm},
    \eqn{+1} last for \code{glj} and \code{grjp} (an error says so
    otherwise). The nodes between may come in any order.}
  \item{alpha, beta}{the parameters of the rule, single finite numbers
    \eqn{> -1}.}
}
\details{
  With \eqn{h_j(x) = q(x) / (q'(z_j)(x - z_j))}{h_j(x) = q(x) / (q'(z_j) (x - z_j))}
  the Lagrange interpolant of node \eqn{j} (see \code{\link{velquad-package}}
  for the nodal polynomial \eqn{q} of each family), the matrix is
  \deqn{D_{ij} = h_j'(z_i),}{D[i, j] = h_j'(z_i),}
  one row per node at which the derivative is taken and one column per
  nodal value. For values \code{f} at the nodes, \code{D \%*\% f} is the
  derivative at the nodes of the polynomial of degree \eqn{Q - 1} through
  them: exact, up to rounding, when \code{f} samples such a polynomial.
  The off-diagonal elements are
  \eqn{q'(z_i) / (q'(z_j)(z_i - z_j))}{q'(z_i) / (q'(z_j) (z_i - z_j))}; the
  diagonal ones \eqn{q''(z_i) / (2 q'(z_i))}{q''(z_i) / (2 q'(z_i))}.
}
\value{
  A \eqn{Q \times Q}{Q x Q} double matrix. Elements whose values at the
  nodes, \eqn{q'(z_i)}, leave the double range on the way are formed with an
  exponent of their own; a matrix with elements beyond the range is an error
  naming the parameter.
}
\seealso{
  \code{\link{interpmat_gj}} for values away from the nodes;
  \code{\link{diffmat}} for the same matrix from barycentric weights, for
  any nodes in any order.
}
\examples{
## Derivative of exp(sin(2x)) at 16 Gauss-Lobatto-Legendre nodes.
z <- zeros_glj(16)
D <- diffmat_glj(z)
f <- exp(sin(2 * z))
max(abs(D \%*\% f - 2 * cos(2 * z) * f))

## Exact for polynomials of degree below Q.
zj <- zeros_gj(6, alpha = 1, beta = 2)
max(abs(diffmat_gj(zj, 1, 2) \%*\% zj^5 - 5 * zj^4))

## Rows of a differentiation matrix add up to 0: constants have no slope.
range(rowSums(diffmat_grjm(zeros_grjm(5))))

## Nodes in descending order are not the layout; diffmat() takes them.
zd <- rev(zeros_glj(8))
try(diffmat_glj(zd))
max(abs(diffmat(zd) - diffmat_glj(rev(zd))[8:1, 8:1]))
}
\keyword{math}
