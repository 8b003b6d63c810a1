\name{lagrange}
\alias{lagrange}
\alias{lagrange_gj}
\alias{lagrange_glj}
\alias{lagrange_grjm}
\alias{lagrange_grjp}
\title{Lagrange Interpolants of the Nodes of a Rule}
\description{
  The values at given points of the Lagrange interpolant \eqn{h_i} of one
  node of a rule: the polynomial of degree \eqn{Q - 1} that is 1 at node
  \eqn{z_i} and 0 at the other nodes.

  These are the classical interpolants, bit for bit, which are set to
  exactly 1 within \eqn{300 \cdot 2^{-52}}{300 * 2^-52} of their node and
  jump there. The barycentric \code{\link{interpolate}} is the better
  choice near a node: \code{lagrange_glj(5, z[5] + 1e-10, z)} on
  \code{z = zeros_glj(16)} is off by \eqn{3.4 \times 10^{-7}}{3.4e-7}, the
  barycentric form by less than \eqn{10^{-15}}{1e-15}.
}
\usage{
lagrange_gj(i, x, z, alpha = 0, beta = 0)
lagrange_glj(i, x, z, alpha = 0, beta = 0)
lagrange_grjm(i, x, z, alpha = 0, beta = 0)
lagrange_grjp(i, x, z, alpha = 0, beta = 0)
}
\arguments{
  \item{i}{the node index, a single whole number from 1 to \code{length(z)}.}
  \item{x}{the points, a numeric vector without \code{NA}.}
  \item{z}{the \eqn{Q} nodes of the rule of the same family, \code{alpha} and
    \code{beta}, as \code{\link{zeros_gj}} and its siblings return them: a
    numeric vector without \code{NA}, of length \eqn{\ge 1}{>= 1}
    (\eqn{\ge 2}{>= 2} for \code{lagrange_glj}).}
  \item{alpha, beta}{the parameters of the rule, single finite numbers
    \eqn{> -1}.}
}
\details{
  \deqn{h_i(x) = \frac{q(x)}{q'(z_i)\,(x - z_i)},}{h_i(x) = q(x) / (q'(z_i) (x - z_i)),}
  with \eqn{q} the nodal polynomial of the family (see
  \code{\link{velquad-package}}). At a point closer than
  \eqn{300 \cdot 2^{-52}}{300 * 2^-52} to \eqn{z_i} the value is exactly 1.
  The result equals column \code{i} of
  \code{\link{interpmat_gj}(x, z, alpha, beta)} (and so for each family) to
  the bit.
}
\value{
  A double vector of the length of \code{x}, with the names and dimensions
  of \code{x}.
}
\seealso{
  \code{\link{interpmat_gj}}, which gives all interpolants at once;
  \code{\link{diffmat_gj}} for their derivatives at the nodes;
  \code{\link{interpmat}} and \code{\link{diffmat}}, the same in barycentric
  form.
}
\examples{
z <- zeros_glj(6)
round(lagrange_glj(3, z, z), 15)     # 1 at node 3, 0 at the others

## Plot the whole basis of the rule.
x <- seq(-1, 1, length.out = 201)
h <- sapply(seq_along(z), function(i) lagrange_glj(i, x, z))
matplot(x, h, type = "l", lty = 1, ylab = "h_i(x)")
abline(v = z, col = "grey")
}
\keyword{math}
