\name{beta_rule}
\alias{beta_rule}
\alias{uniform_rule}
\title{Quadrature Rules for Expectations under the Beta and Uniform Distributions}
\description{
  Gauss-type rules whose weight is the density of a Beta or a uniform
  distribution, so that the weights sum to 1 and
  \code{sum(w * g(x))} approximates \eqn{E[g(X)]}{E[g(X)]}. The parameters
  are the distributions' own, as in \code{\link{dbeta}} and
  \code{\link{dunif}}.
}
\usage{
beta_rule(Q, shape1, shape2, family = c("gj", "glj", "grjm", "grjp"),
          method = c("fast", "newton"), threads = 1L)
uniform_rule(Q, min = 0, max = 1, family = c("gj", "glj", "grjm", "grjp"),
             method = c("fast", "newton"), threads = 1L)
}
\arguments{
  \item{Q}{the number of nodes, a single whole number \eqn{\ge 1}{>= 1}
    (\eqn{\ge 2}{>= 2} for \code{"glj"}).}
  \item{shape1, shape2}{the shape parameters of the Beta distribution,
    single finite numbers \eqn{> 0}, as in \code{\link{dbeta}}.}
  \item{min, max}{the ends of the uniform distribution, single finite
    numbers with \code{min < max}, as in \code{\link{dunif}}.}
  \item{family, method, threads}{the family of the rule, the method that
    computes it and the threads a fast rule runs on, as in
    \code{\link{jacobi_rule}}: past 1000 nodes the threads compute slices
    of the probabilities themselves and map their nodes (the whole rule on
    one thread beyond \eqn{|\alpha|, |\beta| = 5}{|alpha|, |beta| = 5}, as
    for \code{\link{jacobi_rule}}), and every thread count gives the same
    rule to the last bit; up to 1000 nodes the rule is computed whole.}
}
\details{
  The Beta density on \eqn{[0, 1]},
  \deqn{\frac{x^{s_1 - 1} (1 - x)^{s_2 - 1}}{B(s_1, s_2)},}{
    x^(shape1 - 1) (1 - x)^(shape2 - 1) / B(shape1, shape2),}
  is the weight \eqn{(1 - x)^\alpha x^\beta}{(1 - x)^alpha x^beta} of
  \code{\link{jacobi_rule}} on \eqn{[0, 1]} with
  \eqn{\alpha = s_2 - 1}{alpha = shape2 - 1} and
  \eqn{\beta = s_1 - 1}{beta = shape1 - 1}, divided by its mass (the
  division is made on \eqn{[-1, 1]}, before the map, so that shapes in the
  hundreds, whose mass on \eqn{[0, 1]} is far below the smallest double,
  give their probabilities all the same; up to 1000 nodes the library
  gives the probabilities themselves, at any shapes, so that Beta(10000,
  90000), whose mass on \eqn{[-1, 1]} passes the largest double, has its
  rule); the
  uniform density is the weight 1 on \eqn{[min, max]} divided by
  \eqn{max - min}. The rule records both: its \code{alpha} and \code{beta}
  are the exponents of the weight and its \code{distribution} the name and
  parameters of the distribution, and its print says both, so that the two
  pairs cannot be taken for one another.

  The Gauss-Jacobi rules (the default family) are those of
  \code{gauss.quad.prob} in package \pkg{statmod}, exact for polynomials
  \eqn{g} of degree up to \eqn{2Q - 1}.
}
\value{
  A \code{"velquad_rule"} (see \code{\link{jacobi_rule}}) on \eqn{[0, 1]}
  or \eqn{[min, max]}, with weights that sum to 1, \code{mass} 1,
  \code{log_mass} 0, and the
  further component \code{distribution}, a list of the \code{name}
  (\code{"Beta"} or \code{"Uniform"}) and the named \code{parameters}.
}
\seealso{
  \code{\link{integrate_rule}} to form the expectation.
}
\examples{
## X ~ Beta(2, 5): E[X] = 2/7, and E[exp(X)] against integrate().
rule <- beta_rule(10, shape1 = 2, shape2 = 5)
rule
integrate_rule(rule, identity) - 2 / 7
integrate_rule(rule, exp)
integrate(function(x) exp(x) * dbeta(x, 2, 5), 0, 1)$value

## Swapping the shapes is another distribution, Beta(5, 2).
integrate_rule(beta_rule(10, shape1 = 5, shape2 = 2), exp)

## X uniform on [-2, 3]: E[X^2] = 7/3.
integrate_rule(uniform_rule(4, min = -2, max = 3), function(x) x^2)

## A large rule on two threads is the same rule.
identical(beta_rule(1e5, 2, 3, threads = 2), beta_rule(1e5, 2, 3))
}
\concept{Beta distribution}
\concept{Gauss-Jacobi quadrature for expectations}
\keyword{math}
\keyword{distribution}
