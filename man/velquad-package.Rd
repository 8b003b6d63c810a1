\name{velquad-package}
\alias{velquad-package}
\alias{velquad}
\docType{package}
\title{Jacobi Polynomials, Gauss Quadrature and Spectral Operators}
\description{
  \pkg{velquad} computes what spectral and spectral-element methods build on
  the Jacobi polynomials \eqn{P_n^{(\alpha,\beta)}}{P_n^(alpha,beta)} of
  \eqn{[-1, 1]}{[-1, 1]}: polynomial values and derivatives, the nodes and
  weights of four families of Gauss-type quadrature rules, and the nodal
  operators of a rule (differentiation matrices of any order, integration
  matrices, Lagrange interpolants, interpolation matrices and the modal
  coefficients of an interpolant). The numeric core is C++; every result is fixed to
  the last bit by the grouping of its arithmetic, whatever compiler flags are
  used.
}
\details{
  The polynomials are orthogonal under the weight
  \deqn{w(x) = (1 - x)^\alpha (1 + x)^\beta, \qquad \alpha, \beta > -1.}{
    w(x) = (1 - x)^alpha (1 + x)^beta,  alpha, beta > -1.}
  A rule of \eqn{Q} nodes \eqn{z_1, \dots, z_Q}{z_1, ..., z_Q} and weights
  \eqn{w_1, \dots, w_Q}{w_1, ..., w_Q} approximates
  \deqn{\int_{-1}^{1} (1 - x)^\alpha (1 + x)^\beta f(x)\,dx \approx
    \sum_{k=1}^{Q} w_k f(z_k).}{
    integral over [-1, 1] of (1 - x)^alpha (1 + x)^beta f(x) dx
      ~ sum_k w_k f(z_k).}
  Each family is named by a suffix that every function of the family
  carries, and is defined by its nodal polynomial \eqn{q}, whose zeros are
  the nodes:
  \tabular{llll}{
    suffix \tab family \tab nodal polynomial \eqn{q(x)}{q(x)} \tab exact up to degree\cr
    \code{gj} \tab Gauss-Jacobi \tab
      \eqn{P_Q^{(\alpha,\beta)}(x)}{P_Q^(alpha,beta)(x)} \tab \eqn{2Q - 1}\cr
    \code{glj} \tab Gauss-Lobatto-Jacobi \tab
      \eqn{(1 - x^2) P_{Q-2}^{(\alpha+1,\beta+1)}(x)}{(1 - x^2) P_{Q-2}^(alpha+1,beta+1)(x)} \tab \eqn{2Q - 3}\cr
    \code{grjm} \tab Gauss-Radau-Jacobi, fixed node \eqn{-1} \tab
      \eqn{(1 + x) P_{Q-1}^{(\alpha,\beta+1)}(x)}{(1 + x) P_{Q-1}^(alpha,beta+1)(x)} \tab \eqn{2Q - 2}\cr
    \code{grjp} \tab Gauss-Radau-Jacobi, fixed node \eqn{+1} \tab
      \eqn{(1 - x) P_{Q-1}^{(\alpha+1,\beta)}(x)}{(1 - x) P_{Q-1}^(alpha+1,beta)(x)} \tab \eqn{2Q - 2}
  }
  The Lagrange interpolant of node \eqn{j} is
  \deqn{h_j(x) = \frac{q(x)}{q'(z_j)\,(x - z_j)},}{
    h_j(x) = q(x) / (q'(z_j) (x - z_j)),}
  equal to 1 at \eqn{z_j} and 0 at the other nodes. The operators of a rule
  are built from these interpolants: \code{diffmat_*} gives
  \eqn{D_{ij} = h_j'(z_i)}{D[i, j] = h_j'(z_i)} and \code{interpmat_*} gives
  \eqn{I_{sj} = h_j(x_s)}{I[s, j] = h_j(x_s)}, both oriented so that
  \code{D \%*\% f} and \code{I \%*\% f} act on the values \code{f} at the
  nodes.

  Start with the rules as objects and the barycentric operators, which are
  the accurate choice at every size:
  \itemize{
    \item \code{\link{jacobi_rule}}: a rule as an object, on any interval
      \eqn{[a, b]}, computed in time proportional to \eqn{Q} for any
      \eqn{Q}, with its barycentric weights; its operators
      \code{\link{integrate_rule}}, \code{\link{diffmat_rule}},
      \code{\link{interpmat_rule}} and \code{\link{interpolate_rule}} use
      it; \code{\link{beta_rule}} and \code{\link{uniform_rule}}: rules for
      expectations under the Beta and uniform distributions;
    \item \code{\link{diffmat}}, \code{\link{interpolate}},
      \code{\link{interpmat}} and \code{\link{barycentric_weights}}: the
      operators in barycentric form, for any distinct nodes in any order,
      accurate at every point however near a node; \code{diffmat(z, k = 2)}
      and \code{\link{intmat}} (with \code{\link{intmat_rule}}) give
      derivative matrices of any order and integration matrices;
    \item \code{\link{jacobi_matrix}}, \code{\link{jacobi_series}} and
      \code{\link{jacobi_coef}}: every degree of the polynomials (or of the
      orthonormal ones) at once, Jacobi series, and the modal coefficients
      of a rule's interpolant;
    \item \code{\link{quadrature_rule}}: the bare nodes and weights, by the
      fast method unless \code{method = "newton"};
    \item \code{\link{jacobi}}, \code{\link{djacobi}}: values and first
      derivatives of \eqn{P_n^{(\alpha,\beta)}}{P_n^(alpha,beta)} at points.
  }
  The family functions are the classical routines, bit for bit, with the
  same arguments and defaults (\code{alpha = 0, beta = 0}, the Legendre
  case) in every family: \code{\link{zeros_gj}} and its siblings (and
  \code{\link{jacobi_zeros}}), \code{\link{weights_gj}},
  \code{\link{diffmat_gj}}, \code{\link{interpmat_gj}} and
  \code{\link{lagrange_gj}} and their siblings. Use them where those exact
  bits are wanted; at large \eqn{Q} and near the nodes the forms above are
  more accurate (\code{diffmat_glj(zeros_glj(1024))} differentiates
  \eqn{x^3} to \eqn{3.8 \times 10^{-7}}{3.8e-7}, \code{diffmat} on the same
  nodes to \eqn{2.3 \times 10^{-10}}{2.3e-10}; each family function's page
  gives its figures).

  Arguments are checked in R; an error names the argument and what it must
  be. Nodes come in ascending order. Newton's iteration computes rules of
  at most 16384 nodes, its work growing with the square of the count. Long
  calls stop at an interrupt (Ctrl-C) within milliseconds and signal R's
  interrupt condition. \code{vignette("velquad")} walks through the
  everyday uses. The native library can also be called from C and C++
  through the header \file{include/velquad.h} of the source repository.
}
\section{Figure}{
  Left, the Lagrange basis \eqn{h_1, \dots, h_6}{h_1, ..., h_6} of a
  Gauss-Lobatto-Legendre rule of 6 nodes; right, the error of each family's
  rule for \eqn{\int_{-1}^{1} dx / (1 + 4x^2)}{the integral of 1 / (1 + 4 x^2) over [-1, 1]}
  against \eqn{Q} (the main job of the source repository draws it).
  \if{html}{\figure{velquad-demo.png}{options: width="100\%" alt="Lagrange basis of a Gauss-Lobatto rule; quadrature error against Q"}}
  \if{latex}{\figure{velquad-demo.png}{options: width=14cm}}
}
\examples{
## A 6-node Gauss-Legendre rule: integrate exp(x) over [-1, 1].
rule <- jacobi_rule(6, "gj")
integrate_rule(rule, exp) - 2 * sinh(1)

## E[exp(X)] for X ~ Beta(2, 5), and derivatives on a Lobatto rule.
integrate_rule(beta_rule(10, shape1 = 2, shape2 = 5), exp)
lob <- jacobi_rule(12, "glj")
max(abs(diffmat_rule(lob) \%*\% sin(pi * lob$nodes) - pi * cos(pi * lob$nodes)))

## Any nodes: interpolate Chebyshev data to a fine grid.
z <- cos(pi * (0:32) / 32)
x <- seq(-1, 1, length.out = 201)
max(abs(interpolate(x, z, exp(z)) - exp(x)))

## The classical routines, bit for bit.
rule <- quadrature_rule(6, "gj", method = "newton")
sum(rule$weights * exp(rule$nodes)) - 2 * sinh(1)

## Differentiate nodal data of sin(pi x) on 12 Gauss-Lobatto-Legendre nodes.
z <- zeros_glj(12)
max(abs(diffmat_glj(z) \%*\% sin(pi * z) - pi * cos(pi * z)))

## Interpolate the same data to a fine grid.
x <- seq(-1, 1, length.out = 201)
max(abs(interpmat_glj(x, z) \%*\% sin(pi * z) - sin(pi * x)))
}
\concept{Gauss-Legendre quadrature}
\concept{Chebyshev nodes and Gauss-Chebyshev quadrature}
\concept{Gegenbauer (ultraspherical) weight}
\concept{Gauss-Lobatto quadrature}
\concept{Gauss-Radau quadrature}
\concept{Beta distribution}
\keyword{package}
\keyword{math}
