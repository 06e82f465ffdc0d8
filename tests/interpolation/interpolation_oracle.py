#!/usr/bin/env python3
"""Reference values for the interpolation tests.

Reads a file of cases, one per line:
    spline natural|periodic ; x1 x2 ... ; f1 f2 ... ; q1 q2 ...
    lagrange ; x1 x2 ... ; f1 f2 ... ; q1 q2 ...
and writes one line per case: for a spline, the values at the q's from
scipy's CubicSpline, then the second derivatives at the knots; for
Lagrange, the exact rational value of the interpolating polynomial at each q
(every number taken exactly as the double it denotes), rounded once.
"""
import sys
from fractions import Fraction

import numpy as np
from scipy.interpolate import CubicSpline


def numbers(text):
    return [float(t) for t in text.split()]


def lagrange(xs, fs, q):
    xs = [Fraction(v) for v in xs]
    fs = [Fraction(v) for v in fs]
    q = Fraction(q)
    total = Fraction(0)
    for i, xi in enumerate(xs):
        term = fs[i]
        for m, xm in enumerate(xs):
            if m != i:
                term *= (q - xm) / (xi - xm)
        total += term
    return float(total)


def main(source, target):
    out = []
    with open(source) as cases:
        for line in cases:
            kind, xs, fs, qs = [part.strip() for part in line.split(";")]
            xs, fs, qs = numbers(xs), numbers(fs), numbers(qs)
            if kind.startswith("spline"):
                spline = CubicSpline(np.array(xs), np.array(fs), bc_type=kind.split()[1])
                values = list(spline(np.array(qs))) + list(spline(np.array(xs), 2))
            else:
                values = [lagrange(xs, fs, q) for q in qs]
            out.append(" ".join(repr(float(v)) for v in values))
    with open(target, "w") as result:
        result.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
