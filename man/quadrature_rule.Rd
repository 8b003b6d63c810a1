\name{quadrature_rule}
\alias{quadrature_rule}
\title{A Quadrature Rule: Nodes and Weights}
\description{
  The nodes and weights of a Gauss-type quadrature rule of \eqn{Q} nodes
  for the weight \eqn{(1 - x)^\alpha (1 + x)^\beta}{(1 - x)^alpha (1 + x)^beta}
  on \eqn{[-1, 1]}.
}
\usage{
quadrature_rule(Q, family = c("gj", "glj", "grjm", "grjp"), alpha = 0, beta = 0,
                method = c("fast", "newton"))
}
\arguments{
  \item{Q}{the number of nodes, a single whole number from 1 to 16384
    (from 2 for \code{"glj"}).}
  \item{family}{the rule: \code{"gj"} Gauss-Jacobi (the default),
    \code{"glj"} Gauss-Lobatto-Jacobi (both ends are nodes), \code{"grjm"}
    Gauss-Radau-Jacobi with the node \eqn{-1}, \code{"grjp"}
    Gauss-Radau-Jacobi with the node \eqn{+1}.}
  \item{alpha, beta}{the parameters of the weight, single finite numbers
    \eqn{> -1}.}
  \item{method}{\code{"fast"} (the default): nodes and weights together in
    time proportional to \eqn{Q}, for any \eqn{Q} that memory allows;
    \code{"newton"}: the zero finder of \code{\link{zeros_gj}} and the
    weights of \code{\link{weights_gj}}, the classical routines bit for
    bit, for at most 16384 nodes.}
}
\details{
  The nodes are in ascending order and each weight belongs to the node in
  its place. With \code{method = "newton"},
  \code{quadrature_rule(Q, "glj", alpha, beta)} is
  \code{zeros_glj(Q, alpha, beta)} followed by \code{weights_glj} of those
  nodes, and so for each family. The fast method is the default because it
  is the more accurate one as \eqn{Q} grows: \code{quadrature_rule(8000,
  "grjm", -0.9, 3)} integrates \eqn{\cos}{cos} with a relative error of
  \eqn{2.8 \times 10^{-15}}{2.8e-15}, the Newton rule with
  \eqn{5.9 \times 10^{-6}}{5.9e-6}. \code{\link{jacobi_rule}} gives the
  same rule as an object, with its barycentric weights and operators. The rule
  \deqn{\int_{-1}^{1} (1 - x)^\alpha (1 + x)^\beta f(x)\,dx \approx \sum_{k=1}^{Q} w_k f(z_k)}{
    integral over [-1, 1] of (1 - x)^alpha (1 + x)^beta f(x) dx ~ sum_k w_k f(z_k)}
  is exact, up to rounding, for polynomials \eqn{f} of degree up to
  \eqn{2Q - 1} (\code{"gj"}), \eqn{2Q - 3} (\code{"glj"}) or \eqn{2Q - 2}
  (\code{"grjm"}, \code{"grjp"}); for smooth \eqn{f} the error falls
  geometrically as \eqn{Q} grows.

  With \code{method = "newton"} the nodes come from Newton's iteration (see
  \code{\link{zeros_gj}}),
  whose work grows with the square of \eqn{Q}: at most 16384 nodes.

  \code{method = "fast"} computes each zero in the angle \eqn{t}
  (\eqn{x = \cos t}) counted from its nearer end, so that \eqn{1 \mp x}
  keeps its relative accuracy, and forms the weights from quantities that are
  not small at the node. Newton's method runs on the three-term recurrence
  (in a form that keeps \eqn{1 - x} exact) up to degree 100 and on the
  interior asymptotic expansion of \eqn{P_n} beyond; the zeros nearest the
  ends there, and every zero for parameters beyond about 6, are marched one
  from the next by the Taylor series of \eqn{P_n} from its differential
  equation. Nodes are within about one unit in the last place and weights
  within about \eqn{10^{-14}}{1e-14} relative for
  \eqn{|\alpha|, |\beta| \le 5}{|alpha|, |beta| <= 5}, parameters however
  near \eqn{-1}{-1} included (there the zeros nearest that end are taken
  again by Newton's method on the recurrence in twice the working
  precision). The weights of the fixed ends are within a few units in the
  last place for any parameters whose weights double precision holds. The
  nodes are
  strictly ascending with the fixed ends exactly \eqn{\pm 1}. The two
  methods agree to rounding, not to the last bit. A rule that double
  precision cannot hold (a weight below the smallest double, say, for
  very large parameters) is an error. With \code{method = "newton"} the
  weights are those of \code{\link{weights_gj}} and its siblings, and weights
  beyond the double range are an error naming the parameter, as in
  \code{quadrature_rule(5, beta = 1e10)}.
}
\value{
  A list with the components \code{nodes} and \code{weights}, two double
  vectors of length \code{Q}.
}
\seealso{
  \code{\link{zeros_gj}}, \code{\link{weights_gj}} and their siblings.
}
\examples{
## The integral of exp(x) over [-1, 1] is 2 sinh(1).
rule <- quadrature_rule(8)
sum(rule$weights * exp(rule$nodes)) - 2 * sinh(1)

## With the Chebyshev weight 1 / sqrt(1 - x^2): the integral of exp(x)
## is pi I_0(1).
cheb <- quadrature_rule(8, "gj", alpha = -0.5, beta = -0.5)
sum(cheb$weights * exp(cheb$nodes)) - pi * besselI(1, 0)

## Lobatto rules include the ends; exact for degree 2Q - 3 = 7 here.
lob <- quadrature_rule(5, "glj")
lob$nodes
sum(lob$weights * lob$nodes^6) - 2 / 7

## 100000 nodes in a few milliseconds.
big <- quadrature_rule(1e5, "gj", alpha = 0.5, beta = -0.5, method = "fast")
sum(big$weights * cos(big$nodes)) - pi * besselJ(1, 0)
}
\concept{Gauss-Legendre quadrature}
\concept{Chebyshev nodes and Gauss-Chebyshev quadrature}
\concept{Gegenbauer (ultraspherical) weight}
\concept{Gauss-Lobatto quadrature}
\concept{Gauss-Radau quadrature}
\keyword{math}
