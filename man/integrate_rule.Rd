\name{integrate_rule}
\alias{integrate_rule}
\alias{interpolate_rule}
\alias{diffmat_rule}
\alias{interpmat_rule}
\alias{intmat_rule}
\title{Integrate, Differentiate and Interpolate with a Rule}
\description{
  What a \code{"velquad_rule"} does with a function or with its values at
  the nodes: the weighted integral, the differentiation matrix, the
  interpolation matrix to other points, interpolation to other points
  without forming the matrix, and the integration matrix from the left end.
}
\usage{
integrate_rule(rule, f, ...)
diffmat_rule(rule, k = 1)
intmat_rule(rule)
interpmat_rule(rule, x)
interpolate_rule(rule, f, x, ...)
}
\arguments{
  \item{rule}{a \code{"velquad_rule"}, as \code{\link{jacobi_rule}},
    \code{\link{beta_rule}} or \code{\link{uniform_rule}} return.}
  \item{f}{a function, called as \code{f(rule$nodes, ...)} and returning one
    number per node; or its values at the nodes, a numeric vector of length
    \eqn{Q} or a matrix of \eqn{Q} rows, one column per function; values
    that are \code{NA} (or \code{NaN}) are an error naming \code{f}.}
  \item{x}{the points, a numeric vector without \code{NA}; they may lie
    outside the interval (extrapolation).}
  \item{k}{the order of the derivative, a single whole number
    \eqn{\ge 1}{>= 1}.}
  \item{\dots}{further arguments to \code{f}.}
}
\details{
  The names carry the suffix \code{_rule} as the family functions carry
  theirs (\code{diffmat_glj} and so on), so that none of them masks
  \code{\link[stats]{integrate}} or the functions of the nodes themselves.

  \code{integrate_rule} returns \eqn{\sum_k w_k f(x_k)}{sum_k w_k f(x_k)},
  the rule's approximation of
  \eqn{\int_a^b (b - x)^\alpha (x - a)^\beta f(x)\,dx}{the integral over [a, b] of (b - x)^alpha (x - a)^beta f(x) dx}
  (for the probability rules, of \eqn{E[f(X)]}{E[f(X)]}).

  The operators are those of the polynomial of degree \eqn{Q - 1} through
  the nodal values, in the barycentric form with the rule's weights
  \eqn{\lambda}{lambda}: the differentiation matrix
  \eqn{D_{ij} = (\lambda_j / \lambda_i) / (x_i - x_j)}{D[i, j] = (lambda_j / lambda_i) / (x_i - x_j)}
  for \eqn{i \ne j}{i != j}, its diagonal the negative sum of the rest of
  the row; the interpolation matrix
  \eqn{I_{sj} = \frac{\lambda_j / (x_s - x_j)}{\sum_k \lambda_k / (x_s - x_k)}}{I[s, j] = (lambda_j / (x_s - x_j)) / sum_k lambda_k / (x_s - x_k)},
  whose row at a node is exactly the unit vector of that node:
  \code{diffmat_rule(rule, k)} is \code{\link{diffmat}(rule$nodes, rule$lambda, k)},
  \code{intmat_rule(rule)} is \code{\link{intmat}(rule$nodes, rule$lambda, from = a)},
  \code{interpmat_rule(rule, x)} is \code{interpmat(x, rule$nodes, rule$lambda)}
  and \code{interpolate_rule} is \code{\link{interpolate}} with the rule's
  nodes and weights. On
  \eqn{[a, b]} the nodes are the mapped ones, so \eqn{D} is the matrix of
  \eqn{[-1, 1]} times \eqn{2 / (b - a)} (its \eqn{k}-th order times
  \eqn{(2 / (b - a))^k}{(2 / (b - a))^k}), and the integration matrix integrates
  in \eqn{x} from \eqn{a}.
}
\value{
  \code{integrate_rule}: a number, or one per column of a matrix \code{f}.
  \code{diffmat_rule}: the \eqn{Q \times Q}{Q x Q} matrix \code{D} with
  \code{D \%*\% f} the \eqn{k}-th derivative at the nodes.
  \code{intmat_rule}: the \eqn{Q \times Q}{Q x Q} matrix \code{B} with
  \code{B \%*\% f} the integral from \eqn{a} to each node. \code{interpmat_rule}: the
  \code{length(x)} \eqn{\times}{x} \eqn{Q} matrix \code{I} with
  \code{I \%*\% f} the values at \code{x}. \code{interpolate_rule}: the
  values at \code{x}, with the names and dimensions of \code{x}; for a
  matrix \code{f}, a matrix of one row per point and one column per
  function.
}
\seealso{
  \code{\link{jacobi_rule}}; \code{\link{barycentric_weights}} and its
  operators for any nodes; \code{\link{diffmat_gj}} and
  \code{\link{interpmat_gj}} for the classical operators of the nodes on
  \eqn{[-1, 1]}.
}
\examples{
rule <- jacobi_rule(12, "glj", interval = c(0, pi))

## The integral of sin over [0, pi] is 2.
integrate_rule(rule, sin)

## The derivative of sin at the nodes, against cos.
D <- diffmat_rule(rule)
max(abs(D \%*\% sin(rule$nodes) - cos(rule$nodes)))

## The second derivative, and the integral from 0 to each node.
max(abs(diffmat_rule(rule, k = 2) \%*\% sin(rule$nodes) + sin(rule$nodes)))
max(abs(intmat_rule(rule) \%*\% sin(rule$nodes) - (1 - cos(rule$nodes))))

## Values between the nodes.
x <- seq(0, pi, length.out = 5)
interpolate_rule(rule, sin, x) - sin(x)
dim(interpmat_rule(rule, x))

## Several integrands at once: one column each.
integrate_rule(rule, cbind(sin(rule$nodes), rule$nodes^2))
}
\keyword{math}
