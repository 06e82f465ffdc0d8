#include "statistics/special_functions.h"

#include <cfloat>
#include <cmath>
#include <numbers>

#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/special_functions/sin_pi.hpp>

#include "engine/engine_error.h"
#include "statistics/argument_checks.h"
#include "statistics/math_support.h"

namespace numora::stats {

using detail::Policy;
using detail::Real;
using detail::StirlingCorrection;

namespace {

constexpr Real kPi = std::numbers::pi_v<Real>;

// 0 or a negative integer: the poles of Γ. Recognised exactly, so that an
// argument just beside a pole still gets its (large) value.
bool IsPole(double x) { return x <= 0.0 && x == std::floor(x); }

double RoundHalfEven(double v) {
    const double r = std::round(v);
    return std::fabs(v - std::trunc(v)) == 0.5 ? 2 * std::round(v / 2) : r;
}

Real SinPi(Real x) { return boost::math::sin_pi(x, Policy()); }
Real PositiveBeta(Real p, Real q) { return boost::math::beta(p, q, Policy()); }

// A product that must stay within the double range, stopped at the first
// partial product beyond it. The counting products grow fast enough (each
// step of a permutation multiplies by at least 2 but the last; the partial
// binomial products are C(m + j, j) with m >= j, at least 4^j/(2j + 1)) that
// the loop ends within about 1100 steps whatever the counts.
template <class Step>
bool BoundedProduct(Real& product, Real steps, Step step) {
    for (Real i = 0; i < steps; ++i) {
        product = step(product, i);
        if (!(product <= DBL_MAX)) return false;  // NaN too, from an infinite count
    }
    return true;
}

}  // namespace

double InverseGamma(double x) {
    if (IsPole(x)) return 0.0;
    if (x > 0) return static_cast<double>(1 / boost::math::tgamma(static_cast<Real>(x), Policy()));
    // Reflection, 1/Γ(x) = sin(πx)·Γ(1 - x)/π, keeps full accuracy between the poles.
    const Real v = x;
    return static_cast<double>(SinPi(v) * boost::math::tgamma(1 - v, Policy()) / kPi);
}

double Gamma(double x) {
    if (IsPole(x)) throw EvalError(kNotDefined);
    return static_cast<double>(boost::math::tgamma(static_cast<Real>(x), Policy()));
}

double LnGamma(double x) {
    if (IsPole(x)) throw EvalError(kNotDefined);
    return static_cast<double>(boost::math::lgamma(static_cast<Real>(x), Policy()));
}

double IncompleteGamma(double a, double x) {
    if (x < 0) throw EvalError(kMustBeNonNegative);
    if (a <= 0) throw EvalError(kMustBePositive);
    return static_cast<double>(boost::math::gamma_p(static_cast<Real>(a), static_cast<Real>(x), Policy()));
}

double IncompleteGamma2(double a, double x) {
    if (x < 0) throw EvalError(kMustBeNonNegative);
    if (a <= 0) throw EvalError(kMustBePositive);
    const double m = RoundHalfEven(2 * a);
    if (m == 0) throw EvalError(kDegreesOfFreedom);
    if (std::isinf(m) && std::isfinite(x)) return HUGE_VAL;  // Γ(a) beyond any range, Q near 1
    const Real b = static_cast<Real>(m) / 2;
    const Real upper = boost::math::tgamma(b, static_cast<Real>(x), Policy());  // Γ(b, x)
    if (b == a) return static_cast<double>(upper);
    // Γ(a)·Q(b, x) = Γ(a)/Γ(b) · Γ(b, x); the ratio stays moderate where Γ(a) alone overflows.
    return static_cast<double>(boost::math::tgamma_ratio(static_cast<Real>(a), b, Policy()) * upper);
}

double Beta(double p, double q) {
    if (IsPole(p) || IsPole(q)) throw EvalError(kNotDefined);
    Real a = p, b = q;
    if (a > 0 && b > 0) return static_cast<double>(PositiveBeta(a, b));
    // With a negative argument, reflection of Γ(z) = π/(sin πz · Γ(1 - z)) turns
    // B(a, b) into a beta function of positive arguments, accurate at any size.
    if (a > 0) std::swap(a, b);  // now a < 0
    const Real s = a + b;
    Real value;
    if (b < 0)
        value = kPi * SinPi(s) / (SinPi(a) * SinPi(b) * (1 - s) * PositiveBeta(1 - a, 1 - b));
    else if (s < 0)
        value = SinPi(s) / SinPi(a) * PositiveBeta(b, 1 - s);
    else if (s > 0)
        value = kPi / (SinPi(a) * b * PositiveBeta(s, 1 - a));
    else
        value = 0;  // Γ(a + b) has a pole at 0
    return static_cast<double>(value);
}

// By the size of the smaller argument a and the larger b: both below 10, the
// logarithm of the beta function; otherwise Stirling's form for the large
// ones, with the big logarithms cancelled analytically (the form of TOMS 708),
// which stays accurate where the beta function leaves even the extended range.
double LnBeta(double p, double q) {
    if (!(p > 0 && q > 0)) throw EvalError(kNotDefined);
    const Real a = std::fmin(p, q), b = std::fmax(p, q), sum = a + b;
    if (b < 10) return static_cast<double>(std::log(PositiveBeta(a, b)));
    const Real log1pRatio = std::log1p(-a / sum);  // ln(b/(a + b))
    const Real corrections = StirlingCorrection(b) - StirlingCorrection(sum);
    if (a < 10)
        return static_cast<double>(boost::math::lgamma(a, Policy()) + corrections + a - a * std::log(sum) +
                                   (b - 0.5L) * log1pRatio);
    return static_cast<double>(-0.5L * std::log(b) + std::log(std::sqrt(2 * kPi)) + StirlingCorrection(a) +
                               corrections + (a - 0.5L) * std::log(a / sum) + b * log1pRatio);
}

double IncompleteBeta(double x, double p, double q) {
    if (!(p > 0 && q > 0 && x >= 0 && x <= 1)) throw EvalError(kNotDefined);
    return static_cast<double>(
        boost::math::ibeta(static_cast<Real>(p), static_cast<Real>(q), static_cast<Real>(x), Policy()));
}

// A negative order has no polynomial: it raises the domain text. The
// recurrence grows without bound (for x = 0 through the even orders), so it
// stops at the first value far beyond the double range, after a few thousand
// steps at most whatever the order; no later value can return into range.
double Hermite(double x, double n) {
    if (n < 0) throw EvalError(kNotDefined);
    if (n == 0) return 1.0;
    if (std::isinf(x)) return (x < 0 && std::fmod(n, 2) == 1) ? -HUGE_VAL : HUGE_VAL;
    if (x == 0 && std::fmod(n, 2) == 1) return 0.0;  // odd polynomials vanish at 0
    const Real t = 2 * static_cast<Real>(x);
    Real previous = 1, current = t;
    for (Real k = 1; k < n; ++k) {
        const Real next = t * current - 2 * k * previous;
        previous = current;
        current = next;
        if (!(std::fabs(current) < 1e4900L)) return HUGE_VAL;  // NaN too: ∞ - ∞ after overflow
    }
    return static_cast<double>(current);
}

// Negative counts are refused with the function's own text.
double Permutation(double n, double k) {
    if (n < k || n < 0 || k < 0) throw EvalError(kInvalidPermutation);
    if (n == 0) return 0.0;
    Real product = 1;
    if (!BoundedProduct(product, k, [n](Real r, Real i) { return r * (n - i); }))
        throw EvalError(kPermutationOverflowed);
    return static_cast<double>(product);
}

double BinomialCoeff(double n, double k) {
    if (n < k || n < 0 || k < 0) throw EvalError(kInvalidBinomialCoefficient);
    if (n == 0) return 0.0;
    if (k == 0 || k == n) return 1.0;
    // C(n, k) = C(n, n - k); the shorter product, each partial product an integer.
    const Real steps = std::fmin(k, n - k), base = n - steps;
    Real product = 1;
    if (!BoundedProduct(product, steps, [base](Real r, Real i) { return r * (base + i + 1) / (i + 1); }))
        throw EvalError(kBinomialCoefficientOverflowed);
    return static_cast<double>(product);
}

}  // namespace numora::stats
