#!/usr/bin/env python3
"""Exact reference for the solver's tests: determinant, solution and inverse
of each system on standard input, by elimination over the rationals (or the
Gaussian rationals for complex systems).

Input, one system after another:
    system N
    N lines of N coefficients, then one line of N right-hand sides;
    a real number is a fraction "p/q", a complex one "p/q:r/s".
Output per system: "det V", "x V V ...", then N lines "col V V ..." (the
inverse's columns); a complex value is written "re:im"; or "singular".
"""
import sys
from fractions import Fraction


class Gauss:
    """A Gaussian rational re + im i."""

    def __init__(self, re, im=Fraction(0)):
        self.re, self.im = Fraction(re), Fraction(im)

    def __add__(self, o):
        return Gauss(self.re + o.re, self.im + o.im)

    def __sub__(self, o):
        return Gauss(self.re - o.re, self.im - o.im)

    def __mul__(self, o):
        return Gauss(self.re * o.re - self.im * o.im, self.re * o.im + self.im * o.re)

    def __truediv__(self, o):
        d = o.re * o.re + o.im * o.im
        return Gauss((self.re * o.re + self.im * o.im) / d, (self.im * o.re - self.re * o.im) / d)

    def __neg__(self):
        return Gauss(-self.re, -self.im)

    def is_zero(self):
        return self.re == 0 and self.im == 0

    def text(self, complex_system):
        if complex_system:
            return f"{float(self.re)!r}:{float(self.im)!r}"
        return repr(float(self.re))


def parse(token):
    if ":" in token:
        re, im = token.split(":")
        return Gauss(Fraction(re), Fraction(im))
    return Gauss(Fraction(token))


def solve(a, b):
    """Determinant and solution by exact elimination; None when singular."""
    n = len(b)
    a = [row[:] for row in a]
    b = b[:]
    det = Gauss(1)
    for i in range(n):
        p = next((r for r in range(i, n) if not a[r][i].is_zero()), None)
        if p is None:
            return Gauss(0), None
        if p != i:
            a[i], a[p] = a[p], a[i]
            b[i], b[p] = b[p], b[i]
            det = -det
        det = det * a[i][i]
        for j in range(i + 1, n):
            f = a[j][i] / a[i][i]
            b[j] = b[j] - f * b[i]
            for k in range(i, n):
                a[j][k] = a[j][k] - f * a[i][k]
    x = [Gauss(0)] * n
    for i in reversed(range(n)):
        s = b[i]
        for j in range(i + 1, n):
            s = s - a[i][j] * x[j]
        x[i] = s / a[i][i]
    return det, x


def main():
    lines = [line.split() for line in sys.stdin if line.strip()]
    out = []
    i = 0
    while i < len(lines):
        n = int(lines[i][1])
        a = [[parse(t) for t in lines[i + 1 + r]] for r in range(n)]
        b = [parse(t) for t in lines[i + 1 + n]]
        i += n + 2
        complex_system = any(v.im != 0 for row in a for v in row) or any(v.im != 0 for v in b)
        det, x = solve(a, b)
        if x is None:
            out.append("singular")
            continue
        out.append("det " + det.text(complex_system))
        out.append("x " + " ".join(v.text(complex_system) for v in x))
        for k in range(n):
            unit = [Gauss(1 if r == k else 0) for r in range(n)]
            out.append("col " + " ".join(v.text(complex_system) for v in solve(a, unit)[1]))
    print("\n".join(out))


if __name__ == "__main__":
    main()
