\name{jacobi_rule}
\alias{jacobi_rule}
\alias{velquad_rule}
\alias{format.velquad_rule}
\alias{print.velquad_rule}
\alias{as.data.frame.velquad_rule}
\title{A Quadrature Rule as an Object, on Any Interval}
\description{
  A Gauss-type rule of \eqn{Q} nodes for the weight
  \eqn{(b - x)^\alpha (x - a)^\beta}{(b - x)^alpha (x - a)^beta} on an
  interval \eqn{[a, b]}: its ascending nodes, its weights and barycentric
  weights, and the record of the family, the parameters, the interval and
  the integral of the weight.
}
\usage{
jacobi_rule(Q, family = c("gj", "glj", "grjm", "grjp"), alpha = 0, beta = 0,
            interval = c(-1, 1), method = c("fast", "newton"), threads = 1L)

\method{format}{velquad_rule}(x, \dots)
\method{print}{velquad_rule}(x, \dots)
\method{as.data.frame}{velquad_rule}(x, row.names = NULL, optional = FALSE, \dots)
}
\arguments{
  \item{Q}{the number of nodes, a single whole number \eqn{\ge 1}{>= 1}
    (\eqn{\ge 2}{>= 2} for \code{"glj"}).}
  \item{family}{the rule: \code{"gj"} Gauss-Jacobi (the default),
    \code{"glj"} Gauss-Lobatto-Jacobi (both ends are nodes), \code{"grjm"}
    Gauss-Radau-Jacobi with the node \eqn{a}, \code{"grjp"}
    Gauss-Radau-Jacobi with the node \eqn{b}.}
  \item{alpha, beta}{the exponents of the weight, single finite numbers
    \eqn{> -1}: \code{alpha} belongs to the right end \eqn{b},
    \code{beta} to the left end \eqn{a}, as in
    \eqn{(1 - x)^\alpha (1 + x)^\beta}{(1 - x)^alpha (1 + x)^beta} on
    \eqn{[-1, 1]}.}
  \item{interval}{the interval \code{c(a, b)}, two finite numbers with
    \eqn{a < b}.}
  \item{method}{how the rule is computed, as in
    \code{\link{quadrature_rule}}: \code{"fast"} (the default), in time
    proportional to \eqn{Q} for any \eqn{Q} that memory allows;
    \code{"newton"}, the zero finder of \code{\link{zeros_gj}} and the
    weights of \code{\link{weights_gj}}, for at most 16384 nodes.}
  \item{threads}{the number of threads that compute a \code{"fast"} rule, a
    single whole number \eqn{\ge 1}{>= 1}: each computes one slice of the
    rule, and every thread count gives the same rule to the last bit. Rules
    of up to 66 nodes, and beyond \eqn{|\alpha|, |\beta| = 5}{|alpha|,
    |beta| = 5}, are computed whole on one thread. An interrupt stops every
    thread.}
  \item{x}{a \code{"velquad_rule"}.}
  \item{row.names, optional}{as for \code{\link{as.data.frame}}: row names
    for the result, and whether to leave the column names unchecked.}
  \item{\dots}{ignored.}
}
\details{
  The rule is that of \code{\link{quadrature_rule}} on \eqn{[-1, 1]}, with
  the same \code{method}, mapped by \eqn{x = a + (b - a)(1 + t)/2}: the nodes move
  with the map (the fixed ends land exactly on \eqn{a} and \eqn{b}) and the
  weights are multiplied by \eqn{((b - a)/2)^{\alpha + \beta + 1}}{((b - a)/2)^(alpha + beta + 1)},
  so that
  \deqn{\int_a^b (b - x)^\alpha (x - a)^\beta f(x)\,dx \approx \sum_{k=1}^{Q} w_k f(x_k)}{
    integral over [a, b] of (b - x)^alpha (x - a)^beta f(x) dx ~ sum_k w_k f(x_k)}
  is exact, up to rounding, for polynomials \eqn{f} of degree up to
  \eqn{2Q - 1} (\code{"gj"}), \eqn{2Q - 3} (\code{"glj"}) or \eqn{2Q - 2}
  (\code{"grjm"}, \code{"grjp"}).

  The barycentric weights \eqn{\lambda_j}{lambda_j} are proportional to
  \eqn{1 / \prod_{k \ne j} (x_j - x_k)}{1 / prod_{k != j} (x_j - x_k)},
  scaled to a largest magnitude of 1; they alternate in sign. The same
  numbers serve every interval, since the barycentric formulas do not change
  when all of them are multiplied by one constant.

  The mass \eqn{(b - a)^{\alpha + \beta + 1} B(\alpha + 1, \beta + 1)}{(b - a)^(alpha + beta + 1) B(alpha + 1, beta + 1)},
  the integral of the weight, comes from its closed form, evaluated by the
  package's own ratios of gamma values to a few units in the last place,
  not from the sum of the weights, which carries their rounding. Its
  logarithm \code{log_mass} is finite where the mass itself passes the
  range of doubles (0 or \code{Inf}). The map to \eqn{[a, b]} multiplies
  the weights by \eqn{((b - a)/2)^{\alpha + \beta + 1}}{((b - a)/2)^(alpha + beta + 1)}
  in steps that stay in that range; weights it takes past the largest
  double, or that all fall below the smallest normal one, are an error
  naming \code{interval} (\code{\link{beta_rule}} gives the latter divided
  by the mass). With \code{method = "fast"}, up to 1000 nodes and where
  \code{alpha} or \code{beta} passes 30, the weights are the mass times
  the rule's probabilities, which the library computes for any parameters
  in \eqn{O(Q^2)}{O(Q^2)}.

  \code{\link{integrate_rule}}, \code{\link{diffmat_rule}},
  \code{\link{interpmat_rule}} and \code{\link{interpolate_rule}} use a
  rule; \code{\link{beta_rule}} and \code{\link{uniform_rule}} give rules
  whose weight is a probability density.
}
\value{
  \code{jacobi_rule} returns a list of class \code{"velquad_rule"} with
  \item{nodes}{the \eqn{Q} nodes, ascending;}
  \item{weights}{their weights;}
  \item{lambda}{the barycentric weights of the nodes;}
  \item{family, alpha, beta, interval}{the arguments, as given;}
  \item{mass}{the integral of the weight function over the interval;}
  \item{log_mass}{its natural logarithm, finite also where \code{mass} is 0 or \code{Inf};}
  \item{method}{the method that computed the rule.}
  \code{format} returns a character vector that says what the rule is:
  the family and number of nodes, the degree to which it is exact, and the
  weight written out with its numbers; \code{print} writes these lines and
  returns the rule invisibly. \code{as.data.frame} returns a data frame of
  \eqn{Q} rows with the columns \code{node}, \code{weight} and
  \code{lambda}.
}
\seealso{
  \code{\link{quadrature_rule}} for the bare nodes and weights on
  \eqn{[-1, 1]}.
}
\examples{
## Integrate exp(x) over [-1, 1].
rule <- jacobi_rule(8)
rule
integrate_rule(rule, exp) - 2 * sinh(1)
as.data.frame(jacobi_rule(4, "glj"))

## The weight (2 - x)^0.5 on [0, 2]: alpha belongs to the right end.
r <- jacobi_rule(10, alpha = 0.5, interval = c(0, 2))
r
integrate(function(x) sqrt(2 - x) * cos(x), 0, 2)$value
integrate_rule(r, cos)

## A Lobatto rule holds both ends of the interval.
jacobi_rule(5, "glj", interval = c(1, 3))$nodes

## Large rules need the fast method (the default).
big <- jacobi_rule(20000, alpha = 0.5, interval = c(0, 1))
integrate_rule(big, cos) - integrate(function(x) sqrt(1 - x) * cos(x), 0, 1,
                                     rel.tol = 1e-12)$value

## A large rule on two threads is the same rule.
identical(jacobi_rule(1e5, alpha = 0.5, threads = 2), jacobi_rule(1e5, alpha = 0.5))

## The mass against the sum of the weights.
cheb <- jacobi_rule(6, alpha = -0.5, beta = -0.5)
c(cheb$mass - pi, sum(cheb$weights) - pi)
}
\concept{Gauss-Legendre quadrature}
\concept{Chebyshev nodes and Gauss-Chebyshev quadrature}
\concept{Gegenbauer (ultraspherical) weight}
\concept{Gauss-Lobatto quadrature}
\concept{Gauss-Radau quadrature}
\keyword{math}
