\name{zeros}
\alias{zeros}
\alias{zeros_gj}
\alias{zeros_glj}
\alias{zeros_grjm}
\alias{zeros_grjp}
\alias{jacobi_zeros}
\title{Nodes of the Quadrature Rules and Zeros of Jacobi Polynomials}
\description{
  The \eqn{Q} nodes of the Gauss-Jacobi (\code{gj}), Gauss-Lobatto-Jacobi
  (\code{glj}) and Gauss-Radau-Jacobi (\code{grjm}: fixed node \eqn{-1},
  \code{grjp}: fixed node \eqn{+1}) rules, and the \eqn{n} zeros of
  \eqn{P_n^{(\alpha,\beta)}}{P_n^(alpha,beta)}.

  These are the classical routines, bit for bit: Newton's iteration with
  deflation, its work growing with \eqn{Q^2}. For a rule,
  \code{\link{jacobi_rule}} or \code{\link{quadrature_rule}} (fast by
  default) is the better choice beyond a few hundred nodes: time
  proportional to \eqn{Q}, no node limit, and more accurate
  (\code{quadrature_rule(8000, "grjm", -0.9, 3)} integrates \eqn{\cos}{cos}
  to \eqn{2.8 \times 10^{-15}}{2.8e-15} relative, these nodes with their
  weights to \eqn{5.9 \times 10^{-6}}{5.9e-6}).
}
\usage{
zeros_gj(Q, alpha = 0, beta = 0)
zeros_glj(Q, alpha = 0, beta = 0)
zeros_grjm(Q, alpha = 0, beta = 0)
zeros_grjp(Q, alpha = 0, beta = 0)
jacobi_zeros(n, alpha = 0, beta = 0)
}
\arguments{
  \item{Q}{the number of nodes, a single whole number from 1 to 16384
    (from 2 for \code{zeros_glj}, whose rule holds both ends).}
  \item{n}{the degree, a single whole number from 0 to 16384.}
  \item{alpha, beta}{the parameters of the weight
    \eqn{(1 - x)^\alpha (1 + x)^\beta}{(1 - x)^alpha (1 + x)^beta}, single
    finite numbers \eqn{> -1}.}
}
\details{
  The nodes are the zeros of the family's nodal polynomial \eqn{q}:
  \tabular{ll}{
    \code{zeros_gj} \tab the \eqn{Q} zeros of \eqn{P_Q^{(\alpha,\beta)}}{P_Q^(alpha,beta)}\cr
    \code{zeros_glj} \tab \eqn{-1}, the \eqn{Q - 2} zeros of
      \eqn{P_{Q-2}^{(\alpha+1,\beta+1)}}{P_{Q-2}^(alpha+1,beta+1)}, \eqn{+1}\cr
    \code{zeros_grjm} \tab \eqn{-1}, the \eqn{Q - 1} zeros of
      \eqn{P_{Q-1}^{(\alpha,\beta+1)}}{P_{Q-1}^(alpha,beta+1)}\cr
    \code{zeros_grjp} \tab the \eqn{Q - 1} zeros of
      \eqn{P_{Q-1}^{(\alpha+1,\beta)}}{P_{Q-1}^(alpha+1,beta)}, \eqn{+1}
  }
  The zeros are found by Newton's iteration with deflation by the zeros
  already found, each started from the Chebyshev point
  \eqn{-\cos((2k+1)\pi/(2n))}{-cos((2k + 1) pi / (2n))} moved halfway towards
  the zero found before it. They are returned in ascending order, the
  fixed nodes first and last. (The iteration finds them in ascending order
  for the usual parameters, but not always: for example from
  \eqn{Q = 54}{Q = 54} on for \eqn{\alpha = 4, \beta = 1}{alpha = 4,
  beta = 1}. The \code{.Call} entry points return them in the order found.)
  A zero that the iteration does not find within 200 steps is returned as
  \code{NaN}, after those it found.

  The work grows with the square of the count, so at most 16384 nodes are
  computed (16384 take about 15 s on a current core); more are refused
  with an error that points to \code{quadrature_rule(..., method = "fast")},
  which computes larger rules. A long call stops at an interrupt (Ctrl-C) within
  a few milliseconds.
  \code{jacobi_zeros(n, alpha, beta)} and \code{zeros_gj(n, alpha, beta)}
  return the same vector for \eqn{n \ge 1}{n >= 1}.
}
\value{
  A double vector of length \code{Q} (or \code{n}) without attributes, in
  ascending order; the fixed nodes of a family are exactly \eqn{-1} and
  \eqn{+1}.
}
\seealso{
  \code{\link{weights_gj}} for the weights of these nodes,
  \code{\link{quadrature_rule}} for nodes and weights in one call,
  \code{\link{diffmat_gj}} and \code{\link{interpmat_gj}} for the operators
  on these nodes, \code{\link{diffmat}} and \code{\link{interpmat}} for
  their barycentric forms.
}
\examples{
zeros_gj(3)                  # -sqrt(3/5), 0 (to rounding), sqrt(3/5)
sqrt(3 / 5)
zeros_glj(5)                 # -1, -sqrt(3/7), 0 (to rounding), sqrt(3/7), +1
sqrt(3 / 7)
zeros_grjm(4)                # starts at -1
zeros_grjp(4, alpha = 1)     # ends at +1
jacobi_zeros(3, 1, 1)        # the interior nodes of zeros_glj(5)

## Chebyshev-Gauss nodes have a closed form.
Q <- 6
max(abs(zeros_gj(Q, -0.5, -0.5) - (-cos((2 * (1:Q) - 1) * pi / (2 * Q)))))
}
\keyword{math}
