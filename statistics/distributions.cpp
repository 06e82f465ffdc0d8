#include "statistics/distributions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/poisson.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include "engine/engine_error.h"
#include "statistics/argument_checks.h"
#include "statistics/math_support.h"

namespace numora::stats {

using detail::Policy;
using detail::Real;

namespace {

constexpr Real kSqrt2 = std::numbers::sqrt2_v<Real>;
constexpr Real kSqrt2Pi = 2.506628274631000502415765284811045253L;

// Both tail probabilities at one point, each computed directly so that a tail
// near 1e-300 keeps its relative accuracy.
struct Tails {
    Real lower;  // P(X <= x)
    Real upper;  // P(X > x)
};

// |F(x2) - F(x1)| from whichever tails are small at both points, so that two
// probabilities close to 1 are not subtracted.
double Between(const Tails& a, const Tails& b) {
    if (a.upper <= 0.5 && b.upper <= 0.5) return static_cast<double>(std::fabs(a.upper - b.upper));
    return static_cast<double>(std::fabs(b.lower - a.lower));
}

void Require(bool ok, const char* text) {
    if (!ok) throw EvalError(text);
}

// ---- normal and log-normal ----

Tails NormalTails(Real z) {
    if (std::isnan(z)) return {z, z};  // ∞ - ∞ or ∞/∞ from infinite arguments
    return {boost::math::erfc(-z / kSqrt2, Policy()) / 2, boost::math::erfc(z / kSqrt2, Policy()) / 2};
}

Real Density(Real z) { return std::exp(-z * z / 2) / kSqrt2Pi; }

// z with P(Z <= z) = p, and with P(Z > z) = p.
Real LowerQuantile(Real p) { return -kSqrt2 * boost::math::erfc_inv(2 * p, Policy()); }
Real UpperQuantile(Real p) { return kSqrt2 * boost::math::erfc_inv(2 * p, Policy()); }

void CheckDeviation(double s) { Require(s > 0, kStandardDeviation); }
void CheckStrictProbability(double p) { Require(p > 0 && p < 1, kStrictProbability); }

Real Standardised(double m, double s, double x) { return (static_cast<Real>(x) - m) / s; }

// The logarithm of a log-normal variate fails like the engine's ln.
Real LogOf(double x) {
    if (x == 0) throw MathError(kZeroDivide);
    if (x < 0) throw MathError(kInvalidOp);
    return std::log(static_cast<Real>(x));
}

Tails LogNormalTails(double m, double s, double x) { return NormalTails((LogOf(x) - m) / s); }

// ---- chi-square, F, Student t ----

void CheckDegrees(double df) { Require(df > 0, kDegreesOfFreedom); }
void CheckInclusiveProbability(double p) { Require(p >= 0 && p <= 1, kInclusiveProbability); }

Tails ChiSquareTails(double x, double df) {
    if (std::isinf(x)) return {1, 0};
    const Real a = static_cast<Real>(df) / 2, h = static_cast<Real>(x) / 2;
    return {boost::math::gamma_p(a, h, Policy()), boost::math::gamma_q(a, h, Policy())};
}

void CheckChiSquare(double x, double df) {
    Require(x >= 0, kMustBeNonNegative);
    CheckDegrees(df);
}

using FDist = boost::math::fisher_f_distribution<Real, Policy>;
using TDist = boost::math::students_t_distribution<Real, Policy>;

Tails FTails(double x, double df1, double df2) {
    if (std::isinf(x)) return {1, 0};
    const FDist d(df1, df2);
    return {cdf(d, x), cdf(complement(d, x))};
}

// The x > 0 at which a continuous distribution's upper tail P(X > x) equals
// p (0 < p <= 1/2). Boost's own quantiles give up far in the tails, so the
// root is found here on ln P(X > x) against ln x, nearly straight in the
// tails: Newton steps inside a bracket of sign changes, bisection when a step
// leaves it, until a step moves ln x by less than 1e-18 (of ln x when larger).
template <class Dist>
Real UpperTailPoint(const Dist& d, Real p) {
    const Real target = std::log(p);
    const auto excess = [&](Real t) { return std::log(cdf(complement(d, std::exp(t)))) - target; };
    if (std::isnan(excess(0))) return excess(0);  // an infinite parameter: no distribution
    // Bracket in t = ln x, widening from x = 1 by doubling steps.
    Real lo = 0, hi = 0, step = 1;
    if (excess(0) > 0) {
        do { lo = hi; hi += step; step *= 2; } while (excess(hi) > 0 && hi < 12000);
    } else {
        do { hi = lo; lo -= step; step *= 2; } while (excess(lo) <= 0 && lo > -12000);
    }
    Real t = (lo + hi) / 2;
    for (int i = 0; i < 200; ++i) {
        const Real x = std::exp(t), upper = cdf(complement(d, x));
        const Real g = std::log(upper) - target;
        if (g == 0) break;
        (g > 0 ? lo : hi) = t;
        Real next = t + g * upper / (x * pdf(d, x));  // d ln P / d ln x = -x·pdf/P
        if (!(next > lo && next < hi)) next = (lo + hi) / 2;
        const Real resolution = 1e-18L * std::fmax(1, std::fabs(t));
        const bool done = std::fabs(next - t) <= resolution;
        t = next;
        if (done || hi - lo <= resolution) break;
    }
    return std::exp(t);
}

// The F point for the lower or upper probability p. A small lower tail is the
// upper tail of F(df2, df1) at 1/x; the larger probability enters as 1 - p,
// exact because p >= 1/2 there.
double FQuantile(double p, double df1, double df2, bool upper) {
    if (p == 0) return upper ? HUGE_VAL : 0.0;
    if (p == 1) return upper ? 0.0 : HUGE_VAL;
    const Real given = p, other = 1 - given;
    const Real lowerP = upper ? other : given, upperP = upper ? given : other;
    if (upperP <= lowerP) return static_cast<double>(UpperTailPoint(FDist(df1, df2), upperP));
    return static_cast<double>(1 / UpperTailPoint(FDist(df2, df1), lowerP));
}

void CheckF(double x, double df1, double df2) {
    Require(x > 0, kMustBePositive);
    Require(df1 > 0 && df2 > 0, kDegreesOfFreedom);
}

// The t point for the lower or upper probability p, by symmetry from the
// upper tail point of the smaller tail.
double TQuantile(double p, double df, bool upper) {
    if (p == 0) return upper ? HUGE_VAL : -HUGE_VAL;
    if (p == 1) return upper ? -HUGE_VAL : HUGE_VAL;
    if (p == 0.5) return 0.0;
    const Real given = p;
    const bool belowHalf = given < 0.5L;
    const Real y = UpperTailPoint(TDist(df), belowHalf ? given : 1 - given);
    return static_cast<double>(belowHalf == upper ? y : -y);
}

Tails TTails(double x, double df) {
    const TDist d(df);
    return {cdf(d, x), cdf(complement(d, x))};
}

// ---- discrete ----

using BinomialDist = boost::math::binomial_distribution<Real, Policy>;
using PoissonDist = boost::math::poisson_distribution<Real, Policy>;

// x·ln(x/M) + M - x for x, M > 0, given d = x - M exactly: the deviance term
// of the saddle-point form, by its series where x is close to M.
Real Deviance(Real x, Real M, Real d) {
    if (std::fabs(d) >= 0.1L * (x + M)) return x * std::log(x / M) - d;
    const Real v = d / (x + M), v2 = v * v;
    Real sum = d * v, term = 2 * x * v;
    for (int j = 1; j < 100; ++j) {
        term *= v2;
        const Real next = sum + term / (2 * j + 1);
        if (next == sum) break;
        sum = next;
    }
    return sum;
}

// ln k! - ((k + 1/2) ln k - k + ln √(2π)) for k >= 1, which equals the
// Stirling correction of ln Γ(k).
Real StirlingError(Real k) {
    if (k >= 10) return detail::StirlingCorrection(k);
    return boost::math::lgamma(k + 1, Policy()) - (k + 0.5L) * std::log(k) + k - std::log(kSqrt2Pi);
}

// P(X = k) for n trials, by Loader's saddle-point form. Boost's form loses
// about n·1e-20 of relative accuracy; this one keeps it for any n because the
// mean n·p enters exactly, as a pair of doubles.
Real BinomialPmf(double p, double n, double k) {
    if (p == 0) return k == 0 ? 1 : 0;
    if (p == 1) return k == n ? 1 : 0;
    if (k == 0) return std::exp(n * std::log1p(-static_cast<Real>(p)));
    if (k == n) return std::exp(n * std::log(static_cast<Real>(p)));
    const double meanHi = n * p, meanLo = std::fma(n, p, -meanHi);
    const Real mean = static_cast<Real>(meanHi) + meanLo;
    const Real d = (static_cast<Real>(k) - meanHi) - meanLo;  // k - n·p
    const Real rest = static_cast<Real>(n) - k, restMean = (static_cast<Real>(n) - meanHi) - meanLo;
    const Real exponent = StirlingError(n) - StirlingError(k) - StirlingError(rest) - Deviance(k, mean, d) -
                          Deviance(rest, restMean, -d);
    return std::exp(exponent) * std::sqrt(static_cast<Real>(n) / (2 * std::numbers::pi_v<Real> * k * rest));
}

// Tails of a count at j, where j = -1 stands for "below every count".
template <class Dist>
Tails CountTails(const Dist& d, double j) {
    if (j < 0) return {0, 1};
    return {cdf(d, j), cdf(complement(d, j))};
}

Real Pmf(const BinomialDist& d, double k) {
    return BinomialPmf(d.success_fraction(), d.trials(), k);
}
Real Pmf(const PoissonDist& d, double k) { return pdf(d, k); }

// P(k1 < X < k2) for k1 < k2, P(X = k) for k1 = k2, P(k2 <= X <= k1) for k1 > k2.
template <class Dist>
double CountBetween(const Dist& d, double k1, double k2) {
    if (k1 == k2) return static_cast<double>(Pmf(d, k1));
    const double from = k1 < k2 ? k1 + 1 : k2, to = k1 < k2 ? k2 - 1 : k1;
    if (from > to) return 0.0;
    return Between(CountTails(d, from - 1), CountTails(d, to));
}

void CheckBinomial(double p, double n, double k) {
    Require(n > 0 && k >= 0 && k <= n && p >= 0 && p <= 1, kInvalidBinomial);
}

void CheckPoisson(double lambda, double k) {
    Require(lambda > 0 && k >= 0, kInvalidPoisson);
    Require(k <= 1754, kFactorialLimit);
}

void CheckExponential(double beta, double x) { Require(beta > 0 && x >= 0, kInvalidExponential); }

}  // namespace

// ---- normal and log-normal ----

double NormalZ(double x) { return static_cast<double>(Density(x)); }

double NormalPDF(double x, double m, double s) {
    CheckDeviation(s);
    return static_cast<double>(Density(Standardised(m, s, x)) / s);
}

double NormalLess(double x) {
    Require(x >= 0, kMustBePositive);
    return static_cast<double>(NormalTails(x).lower);
}

double NormalGreater(double x) {
    Require(x >= 0, kMustBePositive);
    return static_cast<double>(NormalTails(x).upper);
}

double InvNormalLess(double p) {
    CheckStrictProbability(p);
    return static_cast<double>(LowerQuantile(p));
}

double InvNormalGreater(double p) {
    CheckStrictProbability(p);
    return static_cast<double>(UpperQuantile(p));
}

double NormalDistLess(double m, double s, double x) {
    CheckDeviation(s);
    return static_cast<double>(NormalTails(Standardised(m, s, x)).lower);
}

double NormalDistGreater(double m, double s, double x) {
    CheckDeviation(s);
    return static_cast<double>(NormalTails(Standardised(m, s, x)).upper);
}

double NormalDistBetween(double m, double s, double x1, double x2) {
    CheckDeviation(s);
    if (x1 == x2) return 0.0;
    return Between(NormalTails(Standardised(m, s, x1)), NormalTails(Standardised(m, s, x2)));
}

double InvNormalDistLess(double m, double s, double p) {
    CheckStrictProbability(p);
    CheckDeviation(s);
    return static_cast<double>(m + s * LowerQuantile(p));
}

double InvNormalDistGreater(double m, double s, double p) {
    CheckStrictProbability(p);
    CheckDeviation(s);
    return static_cast<double>(m + s * UpperQuantile(p));
}

double ZAlpha(double p) { return InvNormalGreater(p); }

double LogNormalPDF(double x, double m, double s) {
    CheckDeviation(s);
    Require(x > 0, kMustBePositive);
    const Real z = (std::log(static_cast<Real>(x)) - m) / s;
    return static_cast<double>(Density(z) / (static_cast<Real>(s) * x));
}

double LogNormalLess(double m, double s, double x) {
    CheckDeviation(s);
    return static_cast<double>(LogNormalTails(m, s, x).lower);
}

double LogNormalGreater(double m, double s, double x) {
    CheckDeviation(s);
    return static_cast<double>(LogNormalTails(m, s, x).upper);
}

double LogNormalBetween(double m, double s, double x1, double x2) {
    CheckDeviation(s);
    const Tails second = LogNormalTails(m, s, x2);
    const Tails first = LogNormalTails(m, s, x1);
    if (x1 == x2) return 0.0;
    return Between(first, second);
}

double InvLogNormalLess(double m, double s, double p) {
    CheckStrictProbability(p);
    CheckDeviation(s);
    return static_cast<double>(std::exp(m + s * LowerQuantile(p)));
}

double InvLogNormalGreater(double m, double s, double p) {
    CheckStrictProbability(p);
    CheckDeviation(s);
    return static_cast<double>(std::exp(m + s * UpperQuantile(p)));
}

// ---- chi-square ----

double ChiSquareLess(double x, double df) {
    CheckChiSquare(x, df);
    return static_cast<double>(ChiSquareTails(x, df).lower);
}

double ChiSquareGreater(double x, double df) {
    CheckChiSquare(x, df);
    return static_cast<double>(ChiSquareTails(x, df).upper);
}

double ChiSquareBetween(double x1, double x2, double df) {
    Require(x1 >= 0 && x2 >= 0, kMustBeNonNegative);
    CheckDegrees(df);
    if (x1 == x2) return 0.0;
    return Between(ChiSquareTails(x1, df), ChiSquareTails(x2, df));
}

// ---- F ----

double FDistLess(double x, double df1, double df2) {
    CheckF(x, df1, df2);
    return static_cast<double>(FTails(x, df1, df2).lower);
}

double FDistGreater(double x, double df1, double df2) {
    CheckF(x, df1, df2);
    return static_cast<double>(FTails(x, df1, df2).upper);
}

double FDistBetween(double x1, double x2, double df1, double df2) {
    Require(x1 > 0 && x2 > 0, kMustBePositive);
    Require(df1 > 0 && df2 > 0, kDegreesOfFreedom);
    if (x1 == x2) return 0.0;
    return Between(FTails(x1, df1, df2), FTails(x2, df1, df2));
}

double InvFDistLess(double p, double df1, double df2) {
    CheckInclusiveProbability(p);
    Require(df1 > 0 && df2 > 0, kDegreesOfFreedom);
    return FQuantile(p, df1, df2, false);
}

double InvFDistGreater(double p, double df1, double df2) {
    CheckInclusiveProbability(p);
    Require(df1 > 0 && df2 > 0, kDegreesOfFreedom);
    return FQuantile(p, df1, df2, true);
}

// ---- Student t ----

double StudentTLess(double x, double df) {
    CheckDegrees(df);
    return static_cast<double>(TTails(x, df).lower);
}

double StudentTGreater(double x, double df) {
    CheckDegrees(df);
    return static_cast<double>(TTails(x, df).upper);
}

double StudentTBetween(double x1, double x2, double df) {
    CheckDegrees(df);
    if (x1 == x2) return 0.0;
    return Between(TTails(x1, df), TTails(x2, df));
}

double InvStudentTLess(double p, double df) {
    CheckInclusiveProbability(p);
    CheckDegrees(df);
    return TQuantile(p, df, false);
}

double InvStudentTGreater(double p, double df) {
    CheckInclusiveProbability(p);
    CheckDegrees(df);
    return TQuantile(p, df, true);
}

// ---- binomial ----

double BinomialEq(double p, double n, double k) {
    CheckBinomial(p, n, k);
    return static_cast<double>(BinomialPmf(p, n, k));
}

double BinomialLess(double p, double n, double k) {
    CheckBinomial(p, n, k);
    return static_cast<double>(CountTails(BinomialDist(n, p), k - 1).lower);
}

double BinomialGreater(double p, double n, double k) {
    // Defined as the complement of BinomialLess at k + 1, whose domain it takes.
    CheckBinomial(p, n, k);
    CheckBinomial(p, n, k + 1);
    return static_cast<double>(CountTails(BinomialDist(n, p), k).upper);
}

double BinomialBetween(double p, double n, double k1, double k2) {
    CheckBinomial(p, n, k1);
    CheckBinomial(p, n, k2);
    return CountBetween(BinomialDist(n, p), k1, k2);
}

// ---- Poisson ----

double PoissonEq(double lambda, double k) {
    CheckPoisson(lambda, k);
    return static_cast<double>(pdf(PoissonDist(lambda), k));
}

double PoissonLess(double lambda, double k) {
    CheckPoisson(lambda, k);
    return static_cast<double>(CountTails(PoissonDist(lambda), k - 1).lower);
}

double PoissonGreater(double lambda, double k) {
    CheckPoisson(lambda, k);
    return static_cast<double>(CountTails(PoissonDist(lambda), k).upper);
}

double PoissonBetween(double lambda, double k1, double k2) {
    CheckPoisson(lambda, k1);
    CheckPoisson(lambda, k2);
    return CountBetween(PoissonDist(lambda), k1, k2);
}

// ---- exponential ----

double ExponentialLess(double beta, double x) {
    CheckExponential(beta, x);
    return static_cast<double>(-std::expm1(-static_cast<Real>(x) / beta));
}

double ExponentialGreater(double beta, double x) {
    CheckExponential(beta, x);
    return static_cast<double>(std::exp(-static_cast<Real>(x) / beta));
}

double ExponentialBetween(double beta, double x1, double x2) {
    CheckExponential(beta, x1);
    CheckExponential(beta, x2);
    if (x1 == x2) return 0.0;
    // e^(-a/β) - e^(-b/β) = e^(-a/β)·(1 - e^(-(b - a)/β)) without cancellation.
    const Real a = std::min(x1, x2), b = std::max(x1, x2);
    return static_cast<double>(-std::exp(-a / beta) * std::expm1(-(b - a) / beta));
}

}  // namespace numora::stats
