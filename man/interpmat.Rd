\name{interpmat}
\alias{interpmat_gj}
\alias{interpmat_glj}
\alias{interpmat_grjm}
\alias{interpmat_grjp}
\title{Interpolation Matrices}
\description{
  The matrix that maps the values of a function at the nodes of a rule to
  the values of its interpolating polynomial at arbitrary points.

  These are the classical matrices of the Lagrange interpolants, bit for
  bit, entry by entry those of \code{\link{lagrange_gj}} and its siblings.
  The barycentric \code{\link{interpmat}} and \code{\link{interpolate}}
  (or \code{\link{interpmat_rule}} of a rule) are the better choice near
  the nodes: \code{lagrange_glj(5, z[5] + 1e-10, z)} on
  \code{z = zeros_glj(16)} is off by \eqn{3.4 \times 10^{-7}}{3.4e-7}, the
  barycentric form by less than \eqn{10^{-15}}{1e-15}.
}
\usage{
interpmat_gj(x, z, alpha = 0, beta = 0)
interpmat_glj(x, z, alpha = 0, beta = 0)
interpmat_grjm(x, z, alpha = 0, beta = 0)
interpmat_grjp(x, z, alpha = 0, beta = 0)
}
\arguments{
  \item{x}{the points to interpolate to, a numeric vector without \code{NA}
    (of any length, 0 included).}
  \item{z}{the \eqn{Q} nodes of the rule of the same family, \code{alpha} and
    \code{beta}, as \code{\link{zeros_gj}} and its siblings return them: a
    numeric vector without \code{NA}, of length \eqn{\ge 1}{>= 1}
    (\eqn{\ge 2}{>= 2} for \code{interpmat_glj}).}
  \item{alpha, beta}{the parameters of the rule, single finite numbers
    \eqn{> -1}.}
}
\details{
  With \eqn{h_j(x) = q(x) / (q'(z_j)(x - z_j))}{h_j(x) = q(x) / (q'(z_j) (x - z_j))}
  the Lagrange interpolant of node \eqn{j}, the matrix is
  \deqn{I_{sj} = h_j(x_s),}{I[s, j] = h_j(x_s),}
  one row per point and one column per node, so that \code{I \%*\% f} gives
  the values at \code{x} of the polynomial of degree \eqn{Q - 1} through the
  nodal values \code{f}. A point closer than
  \eqn{300 \cdot 2^{-52}}{300 * 2^-52} to node \eqn{z_j}{z_j} counts as that
  node, and \eqn{h_j}{h_j} is exactly 1 there. Column \code{j} equals
  \code{\link{lagrange_gj}(j, x, z, alpha, beta)} (and so for each family)
  to the bit.
}
\value{
  A double matrix with \code{length(x)} rows and \code{length(z)} columns.
}
\seealso{
  \code{\link{lagrange_gj}} for a single interpolant, \code{\link{diffmat_gj}}
  for derivatives at the nodes; \code{\link{interpmat}} and
  \code{\link{interpolate}} for the barycentric form, accurate at every
  point however near a node, for any nodes in any order.
}
\examples{
## Interpolate exp(sin(2x)) from 12 Gauss-Lobatto-Legendre nodes to a fine grid.
z <- zeros_glj(12)
x <- seq(-1, 1, length.out = 401)
I <- interpmat_glj(x, z)
dim(I)
max(abs(I \%*\% exp(sin(2 * z)) - exp(sin(2 * x))))

## Every row adds up to 1: constants are interpolated exactly.
range(rowSums(interpmat_gj(x, zeros_gj(8))))
}
\keyword{math}
