\name{jacobi_coef}
\alias{jacobi_coef}
\title{Coefficients of an Interpolant in the Jacobi Basis of Its Rule}
\description{
  The nodal-to-modal transform of spectral-element codes: the \eqn{Q}
  coefficients of the polynomial through the values at a rule's nodes, in
  the Jacobi (by default orthonormal) basis of the rule's own
  \eqn{\alpha}{alpha} and \eqn{\beta}{beta}.
}
\usage{
jacobi_coef(rule, f, normalized = TRUE, ...)
}
\arguments{
  \item{rule}{a \code{"velquad_rule"}, as \code{\link{jacobi_rule}} returns.}
  \item{f}{a function, called as \code{f(rule$nodes, ...)}, or its values at
    the nodes, a numeric vector of length \eqn{Q} or a matrix of \eqn{Q}
    rows, one column per function; finite.}
  \item{normalized}{\code{TRUE} for the orthonormal \eqn{p_n}, \code{FALSE}
    for \eqn{P_n^{(\alpha,\beta)}}{P_n^(alpha,beta)}.}
  \item{\dots}{further arguments to \code{f}.}
}
\details{
  Every family's rule makes \eqn{v_0, \dots, v_{Q-1}}{v_0, ..., v_(Q-1)}
  discretely orthogonal, so that the interpolant
  \eqn{u = \sum_n c_n v_n}{u = sum_n c_n v_n} has
  \deqn{c_n = \frac{\sum_q w_q f(x_q) v_n(x_q)}{\sum_q w_q v_n(x_q)^2}.}{c_n = sum_q w_q f(x_q) v_n(x_q) / sum_q w_q v_n(x_q)^2.}
  The divisor is 1 for the orthonormal basis wherever the rule is exact
  for the square: always for Gauss and Radau rules, and for Lobatto rules
  except in the last mode, whose discrete norm is larger
  (\eqn{(2Q - 1)/(Q - 1)}{(2Q - 1)/(Q - 1)} times the continuous one for
  Legendre); dividing by it gives the interpolant's own coefficient.

  On an interval \eqn{[a, b]} the basis is that of the variable
  \eqn{t = (2x - a - b)/(b - a)} of \eqn{[-1, 1]}, so that
  \code{jacobi_series(t, jacobi_coef(rule, f), ...)} gives back the values.
  For parameters up to 1/2 the round trip is within
  \eqn{80 Q \epsilon \max|f|}{80 Q eps max|f|}. From 1 on, at a node at
  the end of that parameter it is as sensitive to the rule's own roundings
  as the transform is conditioned, up to about
  \eqn{Q^2 \epsilon \max|f|}{Q^2 eps max|f|}: for the Radau rule at +1
  with parameters (1, 0.5) and \eqn{Q = 1000} the nodes and weights
  rounded from 40 digits give back the value at +1 within
  \eqn{250 Q \epsilon}{250 Q eps}, and roundings of a rule by 1 ulp move
  it between 50 and 1150 \eqn{Q \epsilon}{Q eps}. For larger parameters
  the transform itself grows ill-conditioned, the weights near an end
  falling faster than the basis grows there.
}
\value{
  A vector of \eqn{Q} coefficients, degree 0 first, or a matrix with one
  column of them per column of \code{f}.
}
\seealso{
  \code{\link{jacobi_series}} for the values of the series;
  \code{\link{jacobi_matrix}} for the basis at any points.
}
\examples{
## A polynomial of degree 5 has no coefficients beyond degree 5.
rule <- jacobi_rule(12, "glj")
round(jacobi_coef(rule, function(x) x^5 - x), 14)

## Round trip, and the decay of the coefficients of a smooth function.
rule <- jacobi_rule(40, "gj", alpha = 0.5, beta = 0.5)
cf <- jacobi_coef(rule, function(x) exp(sin(3 * x)))
max(abs(jacobi_series(rule$nodes, cf, 0.5, 0.5, normalized = TRUE) -
        exp(sin(3 * rule$nodes))))
signif(abs(cf[c(1, 10, 20, 30, 40)]), 2)

## Several functions at once, one column each.
dim(jacobi_coef(rule, cbind(rule$nodes^2, cos(rule$nodes))))
}
\keyword{math}
