\name{barycentric}
\alias{barycentric_weights}
\alias{interpmat}
\alias{diffmat}
\alias{interpolate}
\title{Barycentric Interpolation and Differentiation at Any Nodes}
\description{
  Interpolation and differentiation matrices, and interpolation without a
  matrix, for any distinct nodes in any order, by the barycentric formulas:
  accurate at every point, however near a node, and exact at the nodes.
}
\usage{
barycentric_weights(z)
interpmat(x, z, lambda = barycentric_weights(z))
diffmat(z, lambda = barycentric_weights(z), k = 1)
interpolate(x, z, f, lambda = barycentric_weights(z))
}
\arguments{
  \item{z}{the nodes: a numeric vector of distinct finite values, in any
    order, of length \eqn{Q \ge 1}{Q >= 1}.}
  \item{x}{the points to interpolate to, a numeric vector without \code{NA}
    (of any length, 0 included); its names and dimensions carry over to the
    result of \code{interpolate}.}
  \item{f}{the values at the nodes, a numeric vector of \eqn{Q} finite
    numbers.}
  \item{lambda}{the barycentric weights of the nodes, \eqn{Q} finite
    numbers; any common multiple of them gives the same results. A rule of
    \code{\link{jacobi_rule}} already carries its own, formed in
    \eqn{O(Q)}{O(Q)}: give \code{rule$lambda} with \code{rule$nodes}, or use
    \code{\link{interpolate_rule}} and its siblings, rather than have them
    formed again in \eqn{O(Q^2)}{O(Q^2)}.}
  \item{k}{the order of the derivative, a single whole number
    \eqn{\ge 1}{>= 1}.}
}
\details{
  With \eqn{q(x) = \prod_j (x - z_j)}{q(x) = prod_j (x - z_j)} the nodal
  polynomial, the barycentric weights are
  \deqn{\lambda_j = c / q'(z_j), \quad q'(z_j) = \prod_{k \ne j} (z_j - z_k),}{lambda_j = c / q'(z_j),  q'(z_j) = prod_{k != j} (z_j - z_k),}
  with \eqn{c > 0} making the largest \eqn{|\lambda_j|}{|lambda_j|} exactly
  1. \code{barycentric_weights} forms the products in \eqn{O(Q^2)}{O(Q^2)}
  operations (about 7 seconds for \eqn{10^5}{10^5} nodes on one current
  core), each as accurately as one rounding and kept within the double
  range however many nodes there are; weights smaller than
  \eqn{2^{-1074}}{2^-1074} times the largest (equispaced nodes beyond about
  a thousand) underflow to 0.

  The polynomial of degree \eqn{Q - 1} through the values \code{f} is, by
  the second (true) barycentric formula,
  \deqn{p(x) = \frac{\sum_j t_j f_j}{\sum_j t_j}, \quad t_j = \frac{\lambda_j}{x - z_j},}{p(x) = sum_j t_j f_j / sum_j t_j,  t_j = lambda_j / (x - z_j),}
  which is exactly \eqn{f_j}{f_j} at \eqn{x = z_j}{x = z_j} and loses no
  accuracy as \eqn{x} nears a node (Berrut and Trefethen, 2004; Higham,
  2004). With \eqn{\ell_j}{l_j} the Lagrange basis of the nodes and
  \eqn{L(x) = \sum_j |\ell_j(x)|}{L(x) = sum_j |l_j(x)|} the Lebesgue
  function, the computed value is within Higham's bound
  \deqn{(3Q + 4)\, u \sum_j |\ell_j(x) f_j| + (3Q + 2)\, u\, L(x)\, |p(x)|, \quad u = 2^{-53},}{(3Q + 4) u sum_j |l_j(x) f_j| + (3Q + 2) u L(x) |p(x)|,  u = 2^-53,}
  to first order and for weights exact up to a common factor (weights with
  relative errors \eqn{\delta}{d} add \eqn{\delta}{d} times the same two
  sums); that is at most \eqn{(3Q + 4) u L(x) (\max|f| + |p(x)|)}{(3Q + 4)
  u L(x) (max|f| + |p(x)|)}. Where the interpolant is much larger than the
  data (random data between clustered nodes, extrapolation beyond them)
  the second term dominates, and the error can exceed \eqn{Q u L(x)
  \max|f|}{Q u L(x) max|f|} many times. From finite nodes, weights and
  data every value is finite unless it is itself beyond the double range,
  however near a node \eqn{x} is and whatever the magnitude of the
  data. Beyond the outermost nodes, once the sums cancel by
  more than a factor \eqn{2^{16}}{2^16}, the first form \eqn{p(x) = \ell(x) \sum_j t_j f_j}{p(x) = l(x) sum_j t_j
  f_j}, \eqn{\ell(x) = q(x)/c}{l(x) = q(x) / c}, is used instead. Row
  \eqn{s} of \code{interpmat} holds the \eqn{t_j / \sum_k t_k}{t_j / sum_k
  t_k} at \eqn{x_s}{x_s}, so that \code{interpmat(x, z) \%*\% f} is
  \eqn{p(x)}; \code{interpolate(x, z, f)} gives the same values without
  forming the matrix. A point that is infinite gives \code{NaN}.

  The differentiation matrix has the entries
  \deqn{D_{ij} = \frac{\lambda_j}{\lambda_i (z_i - z_j)} \; (i \ne j), \quad D_{ii} = -\sum_{j \ne i} D_{ij},}{D[i, j] = lambda_j / (lambda_i (z_i - z_j)) (i != j),  D[i, i] = -sum_{j != i} D[i, j],}
  so that \code{diffmat(z) \%*\% f} is \eqn{p'} at the nodes, exact for
  polynomials of degree below \eqn{Q} up to rounding. Every off-diagonal
  entry depends on its two nodes alone: nodes in another order give the same
  matrix, permuted.

  With \code{k} \eqn{> 1}{> 1}, \code{diffmat(z, k = k) \%*\% f} is the
  \eqn{k}-th derivative \eqn{p^{(k)}}{p^(k)} at the nodes, by the recursion of
  Schneider and Werner (1986) in the form of Welfert (1997):
  \deqn{D^{(k)}_{ij} = k \left( D_{ij} D^{(k-1)}_{ii} - \frac{D^{(k-1)}_{ij}}{z_i - z_j} \right) \; (i \ne j),}{D^(k)[i, j] = k (D[i, j] D^(k-1)[i, i] - D^(k-1)[i, j] / (z_i - z_j))  (i != j),}
  with each diagonal again minus the sum of the rest of its row, in
  \eqn{O(k Q^2)}{O(k Q^2)} operations. It is exact on polynomials of degree
  below \eqn{Q} up to rounding, about \eqn{\epsilon}{eps} times the absolute
  row sums; on smooth data the rounding of the data themselves, which both
  amplify alike, dominates its error as it does that of
  \code{D \%*\% D}. \code{\link{intmat}} integrates instead.

  For the nodes of a rule, \code{lambda} may come from anywhere that gives
  them up to a common factor. The family functions \code{\link{diffmat_gj}}
  and its siblings compute the same matrix from the rule's own formulas but
  need the nodes in the family's layout.
}
\value{
  \code{barycentric_weights}: a double vector of length \eqn{Q}.
  \code{interpmat}: a double matrix with \code{length(x)} rows and \eqn{Q}
  columns. \code{diffmat}: a \eqn{Q \times Q}{Q x Q} double matrix, the
  derivative of order \code{k}.
  \code{interpolate}: a double vector of the length of \code{x}.
}
\references{
  Welfert, B. D. (1997). Generation of pseudospectral differentiation
  matrices I. \emph{SIAM Journal on Numerical Analysis} \bold{34},
  1640--1657.

  Berrut, J.-P. and Trefethen, L. N. (2004). Barycentric Lagrange
  interpolation. \emph{SIAM Review} \bold{46}, 501--517.

  Higham, N. J. (2004). The numerical stability of barycentric Lagrange
  interpolation. \emph{IMA Journal of Numerical Analysis} \bold{24},
  547--556.
}
\seealso{
  \code{\link{intmat}} for the integration matrix of the same nodes;
  \code{\link{diffmat_rule}} for a rule's own;
  \code{\link{interpmat_gj}}, \code{\link{diffmat_gj}} and their siblings for
  the nodes of a rule in its family's layout; \code{\link{zeros_gj}} for
  such nodes.
}
\examples{
## Chebyshev points, in the descending order many codes keep them.
z <- cos(pi * (0:32) / 32)
f <- exp(sin(2 * z))
x <- seq(-1, 1, length.out = 201)
max(abs(interpolate(x, z, f) - exp(sin(2 * x))))
max(abs(diffmat(z) \%*\% f - 2 * cos(2 * z) * f))

## The second derivative, by the recursion rather than D \%*\% D.
D2 <- diffmat(z, k = 2)
max(abs(D2 \%*\% f - 4 * (cos(2 * z)^2 - sin(2 * z)) * f))

## Near a node the interpolant keeps its accuracy, and on it is exact.
zg <- zeros_gj(64)
xg <- zg + 1e-12
max(abs(interpolate(xg, zg, sin(pi * zg)) - sin(pi * xg)))
identical(interpolate(zg, zg, sin(pi * zg)), sin(pi * zg))

## The weights of equispaced nodes: alternating binomial coefficients.
barycentric_weights(seq(0, 1, length.out = 5))

## Rows of the interpolation matrix add up to 1.
range(rowSums(interpmat(x, z)))
}
\keyword{math}
