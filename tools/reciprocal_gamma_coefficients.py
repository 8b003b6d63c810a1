#!/usr/bin/env python3
"""Coefficients of the polynomial p(h) ~ 1/Gamma(3/2 + h), |h| <= 1/2, used by
src/special/moderate_gamma.cpp: mpmath's Chebyshev fit of degree 15, each
coefficient rounded to the nearest double. Prints them, lowest power first,
as hexadecimal literals, and the largest error of the rounded polynomial
(evaluated exactly) relative to 1/Gamma, which must stay far below 2^-53.

Run: python3 tools/reciprocal_gamma_coefficients.py
"""
from mpmath import mp, mpf, chebyfit, rgamma, polyval, linspace

mp.dps = 50
coefficients, _ = chebyfit(lambda h: rgamma(mpf(3) / 2 + h), [-0.5, 0.5], 16, error=True)
rounded = [float(c) for c in reversed(coefficients)]  # lowest power first
worst = max(abs(polyval([mpf(c) for c in reversed(rounded)], h) / rgamma(mpf(3) / 2 + h) - 1)
            for h in linspace(-0.5, 0.5, 2001))
for c in rounded:
    print("    %s," % c.hex())
print("// largest relative error of the rounded polynomial: %.3g (2^-53 = %.3g)" %
      (float(worst), 2.0**-53))
