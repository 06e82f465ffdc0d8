#!/usr/bin/env python3
"""Writes reference_values.h: the statistical and special functions evaluated
with mpmath at high precision from their mathematical definitions, for the
accuracy test. Run once when cases are added:

    python3 make_reference_values.py > reference_values.h

Every value is computed at two working precisions (60 and 120 digits) and must
agree to 1e-40, which catches a formula that loses digits to cancellation.
Tails are always computed directly, never as 1 minus the other tail."""

import sys
import mpmath as mp

F = mp.mpf


def ncdf_upper(z):
    # Beyond 1e6 the tail (below exp(-5e11)) is 0 for any double comparison.
    return F(0) if z > 1e6 else F(1) if z < -1e6 else mp.erfc(z / mp.sqrt(2)) / 2


def ncdf_lower(z):
    return ncdf_upper(-z)


def npdf(z):
    return mp.exp(-z * z / 2) / mp.sqrt(2 * mp.pi)


def chi_lower(x, df):
    return mp.gammainc(F(df) / 2, 0, F(x) / 2, regularized=True)


def chi_upper(x, df):
    return mp.gammainc(F(df) / 2, F(x) / 2, mp.inf, regularized=True)


def f_lower(x, d1, d2):
    x, d1, d2 = F(x), F(d1), F(d2)
    return mp.betainc(d1 / 2, d2 / 2, 0, d1 * x / (d1 * x + d2), regularized=True)


def f_upper(x, d1, d2):
    x, d1, d2 = F(x), F(d1), F(d2)
    return mp.betainc(d2 / 2, d1 / 2, 0, d2 / (d1 * x + d2), regularized=True)


def t_tail(x, df):  # P(T > |x|)
    x, df = F(x), F(df)
    return mp.betainc(df / 2, F(1) / 2, 0, df / (df + x * x), regularized=True) / 2


def t_lower(x, df):
    return t_tail(x, df) if x < 0 else 1 - t_tail(x, df)


def t_upper(x, df):
    return t_tail(x, df) if x > 0 else 1 - t_tail(x, df)


def binom_pmf(p, n, k):
    p = F(p)
    return mp.binomial(int(n), int(k)) * p ** int(k) * (1 - p) ** (int(n) - int(k))


def binom_range(p, n, a, b):  # P(a <= X <= b)
    return mp.fsum(binom_pmf(p, n, i) for i in range(max(int(a), 0), min(int(b), int(n)) + 1))


def pois_pmf(lam, k):
    lam = F(lam)
    return mp.exp(-lam) * lam ** int(k) / mp.factorial(int(k))


def pois_lower(lam, k):  # P(X <= k)
    return mp.gammainc(int(k) + 1, F(lam), mp.inf, regularized=True) if k >= 0 else F(0)


def pois_upper(lam, k):  # P(X > k)
    return mp.gammainc(int(k) + 1, 0, F(lam), regularized=True) if k >= 0 else F(1)


def invert(tail, target, lo, hi, log_scale):
    """x in [lo, hi] with tail(x) = target, tail increasing, by bisection."""
    target = F(target)
    lo, hi = F(lo), F(hi)
    for _ in range(400):
        mid = mp.sqrt(lo * hi) if log_scale else (lo + hi) / 2
        if tail(mid) < target:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def norm_quantile(p):
    if p == 0.5:
        return F(0)
    return invert(ncdf_lower, p, -60, 60, False)


def t_quantile(p, df, upper):
    """x with P(T <= x) = p, or P(T > x) = p when upper, through y > 0 with
    P(T > y) = min(p, 1 - p)."""
    p = F(p)
    if p == F(1) / 2:
        return F(0)
    small = min(p, 1 - p)
    y = invert(lambda v: -t_tail(v, df), -small, F(10) ** -30, F(10) ** 300, True)
    right = (p > F(1) / 2) != upper
    return y if right else -y


def round_half_even(v):
    return round(v)  # Python rounds halves to even


def as91_start(p, df):
    """AS 91 (Best and Roberts 1975) without its Taylor-series refinement."""
    p, v = F(p), F(df)
    aa = F('0.6931471806')
    xx = v / 2
    c = xx - 1
    g = mp.loggamma(xx)
    if v < -F('1.24') * mp.log(p):
        return (p * xx * mp.exp(g + xx * aa)) ** (1 / xx)
    x = norm_quantile(p)
    p1 = F('0.222222') / v
    ch = v * (x * mp.sqrt(p1) + 1 - p1) ** 3
    if ch > F('2.2') * v + 6:
        ch = -2 * (mp.log(1 - p) - c * mp.log(ch / 2) + g)
    return ch


def between(lower, upper, x1, x2):
    """|F(x2) - F(x1)| from the tails that are small, so that nothing cancels."""
    if upper(x1) <= 0.5 and upper(x2) <= 0.5:
        return abs(upper(x1) - upper(x2))
    return abs(lower(x2) - lower(x1))


def std(m, s, x):
    return (F(x) - F(m)) / F(s)


def lstd(m, s, x):
    return (mp.log(F(x)) - F(m)) / F(s)


DEF = {
    'InverseGamma': lambda x: mp.rgamma(F(x)),
    'Gamma': lambda x: mp.gamma(F(x)),
    'LnGamma': lambda x: mp.log(abs(mp.gamma(F(x)))) if abs(x) < 1e5 else mp.re(mp.loggamma(F(x))),
    'IncompleteGamma': lambda a, x: mp.gammainc(F(a), 0, F(x), regularized=True),
    'IncompleteGamma2': lambda a, x: mp.gamma(F(a)) * mp.gammainc(F(round_half_even(2 * a)) / 2, F(x), mp.inf,
                                                                  regularized=True),
    'Beta': lambda p, q: mp.gamma(F(p)) * mp.gamma(F(q)) * mp.rgamma(F(p) + F(q)),
    'LnBeta': lambda p, q: mp.loggamma(F(p)) + mp.loggamma(F(q)) - mp.loggamma(F(p) + F(q)),
    'IncompleteBeta': lambda x, p, q: mp.betainc(F(p), F(q), 0, F(x), regularized=True),
    'Hermite': lambda x, n: mp.hermite(int(n), F(x)),
    'Permutation': lambda n, k: mp.ff(int(n), int(k)),
    'BinomialCoeff': lambda n, k: mp.binomial(int(n), int(k)),
    'NormalZ': lambda x: npdf(F(x)),
    'NormalPDF': lambda x, m, s: npdf((F(x) - F(m)) / F(s)) / F(s),
    'NormalLess': lambda x: ncdf_lower(F(x)),
    'NormalGreater': lambda x: ncdf_upper(F(x)),
    'InvNormalLess': lambda p: norm_quantile(p),
    'InvNormalGreater': lambda p: -norm_quantile(p),
    'NormalDistLess': lambda m, s, x: ncdf_lower((F(x) - F(m)) / F(s)),
    'NormalDistGreater': lambda m, s, x: ncdf_upper((F(x) - F(m)) / F(s)),
    'NormalDistBetween': lambda m, s, x1, x2: between(lambda x: ncdf_lower(std(m, s, x)),
                                                      lambda x: ncdf_upper(std(m, s, x)), x1, x2),
    'InvNormalDistLess': lambda m, s, p: F(m) + F(s) * norm_quantile(p),
    'InvNormalDistGreater': lambda m, s, p: F(m) - F(s) * norm_quantile(p),
    'ZAlpha': lambda p: -norm_quantile(p),
    'LogNormalPDF': lambda x, m, s: npdf((mp.log(F(x)) - F(m)) / F(s)) / (F(s) * F(x)),
    'LogNormalLess': lambda m, s, x: ncdf_lower((mp.log(F(x)) - F(m)) / F(s)),
    'LogNormalGreater': lambda m, s, x: ncdf_upper((mp.log(F(x)) - F(m)) / F(s)),
    'LogNormalBetween': lambda m, s, x1, x2: between(lambda x: ncdf_lower(lstd(m, s, x)),
                                                     lambda x: ncdf_upper(lstd(m, s, x)), x1, x2),
    'InvLogNormalLess': lambda m, s, p: mp.exp(F(m) + F(s) * norm_quantile(p)),
    'InvLogNormalGreater': lambda m, s, p: mp.exp(F(m) - F(s) * norm_quantile(p)),
    'ChiSquareLess': chi_lower,
    'ChiSquareGreater': chi_upper,
    'ChiSquareBetween': lambda x1, x2, df: between(lambda x: chi_lower(x, df), lambda x: chi_upper(x, df), x1, x2),
    'InvChiSquare': as91_start,
    'InvChiSquareLess': lambda p, df: invert(lambda x: chi_lower(x, df), p, F(10) ** -30, F(10) ** 6, True),
    'InvChiSquareGreater': lambda p, df: invert(lambda x: -chi_upper(x, df), -F(p), F(10) ** -30, F(10) ** 6, True),
    'FDistLess': f_lower,
    'FDistGreater': f_upper,
    'FDistBetween': lambda x1, x2, d1, d2: between(lambda x: f_lower(x, d1, d2), lambda x: f_upper(x, d1, d2),
                                                   x1, x2),
    'InvFDistLess': lambda p, d1, d2: F(0) if p == 0 else invert(lambda x: f_lower(x, d1, d2), p,
                                                                  F(10) ** -320, F(10) ** 320, True),
    'InvFDistGreater': lambda p, d1, d2: F(0) if p == 1 else invert(lambda x: -f_upper(x, d1, d2), -F(p),
                                                                     F(10) ** -320, F(10) ** 320, True),
    'StudentTLess': t_lower,
    'StudentTGreater': t_upper,
    'StudentTBetween': lambda x1, x2, df: between(lambda x: t_lower(x, df), lambda x: t_upper(x, df), x1, x2),
    'InvStudentTLess': lambda p, df: t_quantile(p, df, upper=False),
    'InvStudentTGreater': lambda p, df: t_quantile(p, df, upper=True),
    'BinomialEq': binom_pmf,
    'BinomialLess': lambda p, n, k: binom_range(p, n, 0, k - 1),
    'BinomialGreater': lambda p, n, k: binom_range(p, n, k + 1, n),
    'BinomialBetween': lambda p, n, k1, k2: (binom_pmf(p, n, k1) if k1 == k2 else
                                             binom_range(p, n, k1 + 1, k2 - 1) if k1 < k2 else
                                             binom_range(p, n, k2, k1)),
    'PoissonEq': pois_pmf,
    'PoissonLess': lambda lam, k: pois_lower(lam, k - 1),
    'PoissonGreater': pois_upper,
    'PoissonBetween': lambda lam, k1, k2: (pois_pmf(lam, k1) if k1 == k2 else
                                          mp.fsum(pois_pmf(lam, i) for i in range(int(min(k1, k2)) + (k1 < k2),
                                                                                  int(max(k1, k2)) + (k1 > k2)))),
    'ExponentialLess': lambda b, x: -mp.expm1(-F(x) / F(b)),
    'ExponentialGreater': lambda b, x: mp.exp(-F(x) / F(b)),
    'ExponentialBetween': lambda b, x1, x2: abs(mp.exp(-F(x1) / F(b)) - mp.exp(-F(x2) / F(b))),
}

# (function, arguments, absolute): absolute marks a value at or beside a zero
# of the function, compared with an absolute tolerance.
CASES = [
    ('InverseGamma', (0.5,)), ('InverseGamma', (1.0,)), ('InverseGamma', (2.5,)), ('InverseGamma', (10.0,)),
    ('InverseGamma', (100.5,)), ('InverseGamma', (170.3,)), ('InverseGamma', (1e-300,)),
    ('InverseGamma', (1e-10,)), ('InverseGamma', (-0.5,)), ('InverseGamma', (-1.5,)),
    ('InverseGamma', (-2.999999,)), ('InverseGamma', (-10.3,)), ('InverseGamma', (-100.25,)),
    ('InverseGamma', (-170.5,)), ('InverseGamma', (-0.001,)),
    ('Gamma', (0.5,)), ('Gamma', (1e-10,)), ('Gamma', (1e-300,)), ('Gamma', (1.5,)), ('Gamma', (5.0,)),
    ('Gamma', (10.1,)), ('Gamma', (50.5,)), ('Gamma', (170.5,)), ('Gamma', (171.6,)), ('Gamma', (-0.5,)),
    ('Gamma', (-1.5,)), ('Gamma', (-2.5,)), ('Gamma', (-10.5,)), ('Gamma', (-100.5,)), ('Gamma', (-170.5,)),
    ('Gamma', (-1 + 1e-10,)), ('Gamma', (-150.3,)),
    ('LnGamma', (0.5,)), ('LnGamma', (1.0,), True), ('LnGamma', (2.0,), True), ('LnGamma', (1 + 1e-10,), True),
    ('LnGamma', (3.0,)), ('LnGamma', (10.5,)), ('LnGamma', (1e3,)), ('LnGamma', (1e10,)), ('LnGamma', (1e300,)),
    ('LnGamma', (1e305,)), ('LnGamma', (1e-300,)), ('LnGamma', (-0.5,)), ('LnGamma', (-2.4570247382208006,), True),
    ('LnGamma', (-100.5,)), ('LnGamma', (-99999.5,)),
    ('IncompleteGamma', (0.5, 0.1)), ('IncompleteGamma', (1.0, 1.0)), ('IncompleteGamma', (3.0, 2.5)),
    ('IncompleteGamma', (10.0, 1.0)), ('IncompleteGamma', (100.0, 50.0)), ('IncompleteGamma', (100.0, 150.0)),
    ('IncompleteGamma', (1e-3, 1e-5)), ('IncompleteGamma', (5.0, 0.0), True), ('IncompleteGamma', (0.5, 1e-300)),
    ('IncompleteGamma', (1e4, 1.01e4)), ('IncompleteGamma', (2.0, 50.0)), ('IncompleteGamma', (500.0, 100.0)),
    ('IncompleteGamma', (1e-10, 2.0)),
    ('IncompleteGamma2', (0.5, 1.0)), ('IncompleteGamma2', (1.0, 1.0)), ('IncompleteGamma2', (2.5, 3.0)),
    ('IncompleteGamma2', (3.0, 0.0)), ('IncompleteGamma2', (0.75, 2.0)), ('IncompleteGamma2', (0.3, 1.0)),
    ('IncompleteGamma2', (1.25, 2.0)), ('IncompleteGamma2', (10.0, 30.0)), ('IncompleteGamma2', (170.0, 1.0)),
    ('IncompleteGamma2', (200.0, 600.0)), ('IncompleteGamma2', (200.2, 600.0)),
    ('Beta', (1.0, 1.0)), ('Beta', (0.5, 0.5)), ('Beta', (2.0, 3.0)), ('Beta', (1e-10, 1.0)),
    ('Beta', (100.0, 200.0)), ('Beta', (300.0, 400.0)), ('Beta', (-0.5, 2.0)), ('Beta', (-0.5, -0.25)),
    ('Beta', (-2.5, 1.0)), ('Beta', (-1.5, 0.5), True), ('Beta', (-100.5, 3.0)), ('Beta', (-0.3, 0.3), True),
    ('Beta', (-2000.5, 3.0)), ('Beta', (-2000.5, 2001.0)), ('Beta', (2.5, -1.7)), ('Beta', (-150.3, -20.6)),
    ('Beta', (5.0, 1e12)), ('Beta', (0.5, 1e14)), ('Beta', (-0.5, 1e12)),
    ('LnBeta', (1.0, 1.0), True), ('LnBeta', (0.5, 0.5)), ('LnBeta', (2.0, 3.0)), ('LnBeta', (1e-300, 1.0)),
    ('LnBeta', (1e3, 1e3)), ('LnBeta', (1e4, 2e4)), ('LnBeta', (1e10, 1e10)), ('LnBeta', (1e15, 1e5)),
    ('LnBeta', (1e300, 1e300)), ('LnBeta', (0.1, 6e9), True), ('LnBeta', (5.0, 1e20)), ('LnBeta', (20.0, 30.0)),
    ('LnBeta', (166.0, 8.8e11)), ('LnBeta', (3.5, 1e12)), ('LnBeta', (9.99, 10.01)),
    ('IncompleteBeta', (0.5, 1.0, 1.0)), ('IncompleteBeta', (0.3, 2.0, 3.0)), ('IncompleteBeta', (0.999, 0.5, 0.5)),
    ('IncompleteBeta', (1e-5, 2.0, 5.0)), ('IncompleteBeta', (0.99, 50.0, 2.0)),
    ('IncompleteBeta', (0.5, 200.0, 300.0)), ('IncompleteBeta', (0.1, 1e3, 10.0)),
    ('IncompleteBeta', (0.0, 2.0, 3.0), True), ('IncompleteBeta', (1.0, 2.0, 3.0)),
    ('IncompleteBeta', (0.9999999, 3.0, 1e-3)),
    ('Hermite', (1.0, 3.0)), ('Hermite', (0.5, 0.0)), ('Hermite', (0.7, 1.0)), ('Hermite', (2.5, 10.0)),
    ('Hermite', (-1.3, 7.0)), ('Hermite', (10.0, 20.0)), ('Hermite', (0.0, 4.0)), ('Hermite', (0.0, 7.0), True),
    ('Hermite', (3.7, 50.0)), ('Hermite', (-20.0, 100.0)), ('Hermite', (1e5, 25.0)),
    ('Permutation', (5.0, 2.0)), ('Permutation', (10.0, 0.0)), ('Permutation', (20.0, 20.0)), ('Permutation', (170.0, 170.0)), ('Permutation', (1000.0, 100.0)),
    ('Permutation', (1e6, 50.0)), ('Permutation', (100.0, 3.0)),
    ('BinomialCoeff', (5.0, 2.0)), ('BinomialCoeff', (10.0, 0.0)), ('BinomialCoeff', (10.0, 10.0)),
    ('BinomialCoeff', (50.0, 25.0)), ('BinomialCoeff', (1000.0, 500.0)),
    ('BinomialCoeff', (1e6, 3.0)), ('BinomialCoeff', (60.0, 30.0)), ('BinomialCoeff', (1020.0, 1000.0)),
    ('NormalZ', (0.0,)), ('NormalZ', (1.0,)), ('NormalZ', (-1.5,)), ('NormalZ', (5.0,)), ('NormalZ', (20.0,)),
    ('NormalZ', (37.5,)), ('NormalZ', (-30.0,)),
    ('NormalPDF', (1.0, 0.0, 1.0)), ('NormalPDF', (3.7, 1.2, 0.5)), ('NormalPDF', (-100.0, 0.0, 3.0)),
    ('NormalPDF', (1e-3, 0.0, 1e-5)), ('NormalPDF', (0.0, 0.0, 1e-300)), ('NormalPDF', (1e6, 1e6 + 1, 2.0)),
    ('NormalLess', (0.0,)), ('NormalLess', (0.1,)), ('NormalLess', (1.96,)), ('NormalLess', (5.0,)),
    ('NormalLess', (8.3,)), ('NormalLess', (38.0,)),
    ('NormalGreater', (0.0,)), ('NormalGreater', (1.96,)), ('NormalGreater', (5.0,)), ('NormalGreater', (10.0,)),
    ('NormalGreater', (20.0,)), ('NormalGreater', (37.0,)),
    ('InvNormalLess', (0.5,), True), ('InvNormalLess', (0.975,)), ('InvNormalLess', (0.025,)),
    ('InvNormalLess', (1e-10,)), ('InvNormalLess', (1e-300,)), ('InvNormalLess', (1 - 2.0 ** -53,)),
    ('InvNormalLess', (0.3,)), ('InvNormalLess', (0.5 + 2.0 ** -53,), True),
    ('InvNormalGreater', (0.025,)), ('InvNormalGreater', (0.5,), True), ('InvNormalGreater', (1e-300,)),
    ('InvNormalGreater', (0.9,)), ('InvNormalGreater', (1e-20,)),
    ('NormalDistLess', (0.0, 1.0, 1.96)), ('NormalDistLess', (0.0, 1.0, -1.0)), ('NormalDistLess', (10.0, 2.0, -60.0)),
    ('NormalDistLess', (0.0, 1.0, -37.0)), ('NormalDistLess', (5.0, 3.0, 5.0)),
    ('NormalDistLess', (1e10, 1e5, 1e10 + 3e5)), ('NormalDistLess', (0.0, 1e-300, 1e-300)),
    ('NormalDistGreater', (0.0, 1.0, 1.96)), ('NormalDistGreater', (2.0, 0.5, 20.0)),
    ('NormalDistGreater', (0.0, 1.0, -3.0)), ('NormalDistGreater', (0.0, 1.0, 37.0)),
    ('NormalDistBetween', (0.0, 1.0, -1.96, 1.96)), ('NormalDistBetween', (0.0, 1.0, 1.96, -1.96)),
    ('NormalDistBetween', (0.0, 1.0, 10.0, 10.5)), ('NormalDistBetween', (0.0, 1.0, -10.5, -10.0)),
    ('NormalDistBetween', (0.0, 1.0, -0.001, 0.001)), ('NormalDistBetween', (3.0, 2.0, 3.0, 3.0), True),
    ('NormalDistBetween', (0.0, 1.0, 5.0, 1e300)),
    ('InvNormalDistLess', (0.0, 1.0, 0.975)), ('InvNormalDistLess', (10.0, 2.0, 1e-10)),
    ('InvNormalDistLess', (-5.0, 1e-3, 0.3)), ('InvNormalDistLess', (1e10, 1.0, 0.99)),
    ('InvNormalDistLess', (0.0, 1.0, 0.5), True),
    ('InvNormalDistGreater', (0.0, 1.0, 0.025)), ('InvNormalDistGreater', (100.0, 15.0, 1e-200)),
    ('InvNormalDistGreater', (0.0, 1.0, 0.75)),
    ('ZAlpha', (0.025,)), ('ZAlpha', (0.05,)), ('ZAlpha', (1e-300,)), ('ZAlpha', (0.5,), True), ('ZAlpha', (0.9,)),
    ('LogNormalPDF', (1.0, 0.0, 1.0)), ('LogNormalPDF', (2.5, 0.3, 0.8)), ('LogNormalPDF', (1e-10, 0.0, 1.0)),
    ('LogNormalPDF', (1e10, 1.0, 2.0)), ('LogNormalPDF', (0.5, -1.0, 0.1)),
    ('LogNormalLess', (0.0, 1.0, 1.0)), ('LogNormalLess', (0.0, 1.0, 2.5)), ('LogNormalLess', (1.0, 0.5, 1e-5)),
    ('LogNormalLess', (0.0, 0.25, 1e5)), ('LogNormalLess', (2.0, 3.0, 1e-300)),
    ('LogNormalGreater', (0.0, 1.0, 2.5)), ('LogNormalGreater', (0.0, 0.5, 1e5)), ('LogNormalGreater', (3.0, 2.0, 0.01)),
    ('LogNormalBetween', (0.0, 1.0, 0.5, 2.0)), ('LogNormalBetween', (0.0, 1.0, 2.0, 0.5)),
    ('LogNormalBetween', (0.0, 0.5, 100.0, 200.0)), ('LogNormalBetween', (1.0, 2.0, 1e-10, 1e-9)),
    ('InvLogNormalLess', (0.0, 1.0, 0.5)), ('InvLogNormalLess', (0.0, 1.0, 0.975)),
    ('InvLogNormalLess', (2.0, 0.5, 1e-10)), ('InvLogNormalLess', (0.0, 3.0, 1e-300)),
    ('InvLogNormalGreater', (0.0, 1.0, 0.025)), ('InvLogNormalGreater', (1.0, 0.1, 0.5)),
    ('InvLogNormalGreater', (0.0, 10.0, 1e-100)),
    ('ChiSquareLess', (3.84, 1.0)), ('ChiSquareLess', (0.0, 3.0), True), ('ChiSquareLess', (1e-10, 1.0)),
    ('ChiSquareLess', (1e-6, 10.0)), ('ChiSquareLess', (10.0, 4.0)), ('ChiSquareLess', (200.0, 100.0)),
    ('ChiSquareLess', (50.0, 100.0)), ('ChiSquareLess', (1e4, 1e4)), ('ChiSquareLess', (1e-300, 2.0)),
    ('ChiSquareGreater', (3.84, 1.0)), ('ChiSquareGreater', (100.0, 3.0)), ('ChiSquareGreater', (1300.0, 10.0)),
    ('ChiSquareGreater', (0.5, 5.0)), ('ChiSquareGreater', (1e4, 1e4)),
    ('ChiSquareBetween', (1.0, 2.0, 3.0)), ('ChiSquareBetween', (2.0, 1.0, 3.0)),
    ('ChiSquareBetween', (50.0, 60.0, 5.0)), ('ChiSquareBetween', (1e-4, 2e-4, 4.0)),
    ('InvChiSquare', (0.95, 1.0)), ('InvChiSquare', (0.05, 1.0)), ('InvChiSquare', (0.5, 2.0)),
    ('InvChiSquare', (0.000002, 5.0)), ('InvChiSquare', (0.999998, 1.0)), ('InvChiSquare', (0.99, 10.0)),
    ('InvChiSquare', (0.3, 100.0)), ('InvChiSquare', (0.5, 1e4)), ('InvChiSquare', (0.9, 2.0)),
    ('InvChiSquareLess', (0.95, 1.0)), ('InvChiSquareLess', (0.5, 2.0)), ('InvChiSquareLess', (0.000002, 1.0)),
    ('InvChiSquareLess', (0.999998, 1.0)), ('InvChiSquareLess', (0.05, 10.0)), ('InvChiSquareLess', (0.99, 100.0)),
    ('InvChiSquareLess', (1e-5, 30.0)), ('InvChiSquareLess', (0.3, 1e4)), ('InvChiSquareLess', (0.7, 3.0)),
    ('InvChiSquareGreater', (0.05, 1.0)), ('InvChiSquareGreater', (0.000002, 5.0)),
    ('InvChiSquareGreater', (0.999998, 3.0)), ('InvChiSquareGreater', (0.5, 20.0)),
    ('InvChiSquareGreater', (0.01, 1000.0)),
    ('FDistLess', (1.0, 1.0, 1.0)), ('FDistLess', (3.5, 3.0, 10.0)), ('FDistLess', (0.01, 5.0, 7.0)),
    ('FDistLess', (1e-10, 2.0, 2.0)), ('FDistLess', (100.0, 4.0, 30.0)), ('FDistLess', (1e6, 1.0, 1.0)),
    ('FDistLess', (2.0, 1000.0, 1000.0)),
    ('FDistGreater', (3.5, 3.0, 10.0)), ('FDistGreater', (1e10, 2.0, 3.0)), ('FDistGreater', (1e-3, 5.0, 5.0)),
    ('FDistGreater', (1e50, 10.0, 10.0)),
    ('FDistBetween', (1.0, 2.0, 3.0, 4.0)), ('FDistBetween', (2.0, 1.0, 3.0, 4.0)),
    ('FDistBetween', (1e6, 2e6, 5.0, 5.0)),
    ('InvFDistLess', (0.95, 3.0, 10.0)), ('InvFDistLess', (0.5, 1.0, 1.0)), ('InvFDistLess', (1e-10, 5.0, 5.0)),
    ('InvFDistLess', (0.999, 2.0, 2.0)), ('InvFDistLess', (0.0, 3.0, 4.0), True), ('InvFDistLess', (1e-300, 2.0, 3.0)),
    ('InvFDistLess', (0.1, 100.0, 200.0)), ('InvFDistLess', (1e-200, 3.0, 1.0)), ('InvFDistLess', (1 - 2.0 ** -53, 7.0, 2.0)),
    ('InvFDistGreater', (0.05, 3.0, 10.0)), ('InvFDistGreater', (1e-10, 4.0, 6.0)),
    ('InvFDistGreater', (1.0, 3.0, 4.0), True), ('InvFDistGreater', (0.7, 10.0, 20.0)),
    ('InvFDistGreater', (2.7245291790666217e-264, 89.0, 16.0)), ('InvFDistGreater', (1e-100, 1.0, 1.0)),
    ('StudentTLess', (0.0, 5.0)), ('StudentTLess', (2.2281388519649385, 10.0)), ('StudentTLess', (-3.0, 1.0)),
    ('StudentTLess', (-1e10, 1.0)), ('StudentTLess', (-40.0, 30.0)), ('StudentTLess', (1.5, 1e6)),
    ('StudentTLess', (-1e100, 3.0)),
    ('StudentTGreater', (2.5, 4.0)), ('StudentTGreater', (1e5, 2.0)), ('StudentTGreater', (-1.0, 3.0)),
    ('StudentTBetween', (-2.0, 2.0, 5.0)), ('StudentTBetween', (2.0, -2.0, 5.0)), ('StudentTBetween', (10.0, 20.0, 3.0)),
    ('InvStudentTLess', (0.975, 10.0)), ('InvStudentTLess', (0.5, 3.0), True), ('InvStudentTLess', (1e-10, 1.0)),
    ('InvStudentTLess', (0.999, 2.0)), ('InvStudentTLess', (1e-300, 5.0)), ('InvStudentTLess', (0.3, 1e6)),
    ('InvStudentTLess', (0.9, 1.0)),
    ('InvStudentTLess', (1e-300, 1.0)), ('InvStudentTLess', (1e-150, 2.0)),
    ('InvStudentTGreater', (0.025, 10.0)), ('InvStudentTGreater', (1e-20, 3.0)), ('InvStudentTGreater', (0.6, 7.0)),
    ('InvStudentTGreater', (1 - 2.0 ** -53, 4.0)), ('InvStudentTGreater', (1e-250, 30.0)),
    ('BinomialEq', (0.5, 10.0, 3.0)), ('BinomialEq', (0.5, 10.0, 0.0)), ('BinomialEq', (0.1, 100.0, 50.0)),
    ('BinomialEq', (0.3, 1000.0, 300.0)), ('BinomialEq', (0.99, 20.0, 20.0)), ('BinomialEq', (0.0, 5.0, 0.0)),
    ('BinomialEq', (1.0, 5.0, 5.0)), ('BinomialEq', (0.2, 5.0, 1.0)), ('BinomialEq', (0.3, 1e12, 3e11 + 2e6)),
    ('BinomialEq', (0.5, 1e15, 5e14 - 1e7)), ('BinomialEq', (1e-10, 1e10, 3.0)), ('BinomialEq', (0.7, 1e18, 7e17)),
    ('BinomialLess', (0.5, 10.0, 3.0)), ('BinomialLess', (0.5, 10.0, 0.0), True), ('BinomialLess', (0.5, 10.0, 10.0)),
    ('BinomialLess', (0.01, 1000.0, 1.0)), ('BinomialLess', (0.9, 1000.0, 800.0)),
    ('BinomialGreater', (0.5, 10.0, 9.0)), ('BinomialGreater', (0.1, 1000.0, 400.0)),
    ('BinomialGreater', (0.5, 10.0, 0.0)),
    ('BinomialBetween', (0.5, 10.0, 3.0, 5.0)), ('BinomialBetween', (0.5, 10.0, 5.0, 3.0)),
    ('BinomialBetween', (0.5, 10.0, 4.0, 4.0)), ('BinomialBetween', (0.3, 200.0, 150.0, 170.0)),
    ('BinomialBetween', (0.5, 10.0, 3.0, 4.0), True), ('BinomialBetween', (0.5, 10.0, 10.0, 3.0)),
    ('PoissonEq', (2.0, 1.0)), ('PoissonEq', (2.0, 0.0)), ('PoissonEq', (1e-3, 5.0)), ('PoissonEq', (1500.0, 1754.0)),
    ('PoissonEq', (50.0, 50.0)), ('PoissonEq', (0.5, 100.0)),
    ('PoissonLess', (2.0, 1.0)), ('PoissonLess', (2.0, 0.0), True), ('PoissonLess', (10.0, 5.0)),
    ('PoissonLess', (1000.0, 1754.0)), ('PoissonLess', (100.0, 50.0)),
    ('PoissonGreater', (2.0, 1.0)), ('PoissonGreater', (0.1, 30.0)), ('PoissonGreater', (1000.0, 900.0)),
    ('PoissonGreater', (2.0, 1754.0), True),
    ('PoissonBetween', (2.0, 1.0, 3.0)), ('PoissonBetween', (2.0, 3.0, 1.0)), ('PoissonBetween', (50.0, 100.0, 120.0)),
    ('ExponentialLess', (2.0, 1.0)), ('ExponentialLess', (1.0, 1e-10)), ('ExponentialLess', (1.0, 40.0)),
    ('ExponentialLess', (1e-3, 1e-6)),
    ('ExponentialGreater', (2.0, 1.0)), ('ExponentialGreater', (1.0, 700.0)), ('ExponentialGreater', (1e-3, 0.5)),
    ('ExponentialBetween', (1.0, 0.5, 1.5)), ('ExponentialBetween', (1.0, 1.5, 0.5)),
    ('ExponentialBetween', (1.0, 600.0, 601.0)),
]


def evaluate(name, args, dps):
    with mp.workdps(dps):
        return +DEF[name](*args)


def main():
    out = sys.stdout
    out.write('// Generated by make_reference_values.py with mpmath %s; do not edit by hand.\n' % mp.__version__)
    out.write('// name, arguments, value rounded to double, compare absolutely (beside a zero).\n')
    out.write('#pragma once\n\n#include "reference_case.h"\n\n')
    out.write('inline constexpr ReferenceCase kReferenceCases[] = {\n')
    for case in CASES:
        name, args = case[0], case[1]
        absolute = len(case) > 2 and case[2]
        low, high = evaluate(name, args, 60), evaluate(name, args, 120)
        if abs(low - high) > mp.mpf(10) ** -40 * max(abs(high), mp.mpf(10) ** -300):
            sys.exit('unstable reference for %s%r: %s vs %s' % (name, args, low, high))
        value = float(high)
        if value != 0 and abs(value) < 2.2250738585072014e-308:
            sys.exit('reference below the normal range for %s%r' % (name, args))
        arg_text = ', '.join(repr(float(a)) for a in args)
        out.write('    {"%s", {%s}, %r, %s},\n' % (name, arg_text, value, 'true' if absolute else 'false'))
    out.write('};\n')


if __name__ == '__main__':
    main()
