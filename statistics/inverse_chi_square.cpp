// Percentage points of the chi-square distribution: the AS 91 starting
// approximation of Best and Roberts (1975), which InvChiSquare returns as it
// is, and its refinement by safeguarded Newton steps on the distribution
// function for InvChiSquareLess and InvChiSquareGreater.

#include <cmath>
#include <numbers>

#include <boost/math/special_functions/erf.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include "engine/engine_error.h"
#include "statistics/argument_checks.h"
#include "statistics/distributions.h"
#include "statistics/math_support.h"

namespace numora::stats {

using detail::kInfinity;
using detail::Policy;
using detail::Real;

namespace {

void CheckArguments(double p, double df) {
    if (!(p >= 0.000002 && p <= 0.999998)) throw EvalError(kChiSquareProbability);
    if (!(df > 0)) throw EvalError(kDegreesOfFreedom);
}

// AS 91 before its seven-term Taylor refinement, for the lower probability p
// (given with its complement q = 1 - p). The constants are the published ones;
// the normal deviate and ln Γ(v/2) are exact. The branch for v <= 0.32 is
// absent because the degrees of freedom are whole numbers.
Real As91Start(Real p, Real q, Real v) {
    const Real aa = 0.6931471806L;
    const Real xx = v / 2, c = xx - 1, g = boost::math::lgamma(xx, Policy());
    if (v < -1.24L * std::log(p)) return std::pow(p * xx * std::exp(g + xx * aa), 1 / xx);
    // Wilson and Hilferty.
    const Real x = -std::numbers::sqrt2_v<Real> * boost::math::erfc_inv(2 * p, Policy());
    const Real p1 = 0.222222L / v;
    Real ch = v * std::pow(x * std::sqrt(p1) + 1 - p1, 3);
    // p tending to 1.
    if (ch > 2.2L * v + 6) ch = -2 * (std::log(q) - c * std::log(ch / 2) + g);
    return ch;
}

// x with P(v/2, x/2) = p (lower) or Q(v/2, x/2) = q (upper), whichever
// probability is the smaller, so that neither is formed as 1 minus the other.
// Newton steps stay inside the bracket the signs have shown, falling back to
// bisection; they stop once a step changes x by less than 1e-17 of itself,
// a hundred times finer than a double and far below a probability error of 1e-16.
Real Refine(Real start, Real p, Real q, Real v) {
    const bool lower = p <= q;
    const Real a = v / 2;
    Real lo = 0, hi = kInfinity;
    Real x = start > 0 && std::isfinite(start) ? start : v;
    for (int i = 0; i < 200; ++i) {
        // F increases with x in both forms.
        const Real f = lower ? boost::math::gamma_p(a, x / 2, Policy()) - p
                             : q - boost::math::gamma_q(a, x / 2, Policy());
        if (f == 0) break;
        if (std::isnan(f)) return f;  // infinite degrees of freedom: no distribution
        (f > 0 ? hi : lo) = x;
        const Real density = boost::math::gamma_p_derivative(a, x / 2, Policy()) / 2;
        Real next = x - f / density;
        if (!(next > lo && next < hi)) next = std::isfinite(hi) ? (lo + hi) / 2 : 2 * x;
        if (std::fabs(next - x) <= 1e-17L * x) {
            x = next;
            break;
        }
        x = next;
    }
    return x;
}

}  // namespace

double InvChiSquare(double p, double df) {
    CheckArguments(p, df);
    return static_cast<double>(As91Start(p, 1 - static_cast<Real>(p), df));
}

double InvChiSquareLess(double p, double df) {
    CheckArguments(p, df);
    const Real q = 1 - static_cast<Real>(p);
    return static_cast<double>(Refine(As91Start(p, q, df), p, q, df));
}

// The point with upper probability p, i.e. InvChiSquareLess(1 - p, df), solved
// on the upper tail itself so that the rounding of 1 - p does not enter.
double InvChiSquareGreater(double p, double df) {
    CheckArguments(p, df);
    const Real lowerP = 1 - static_cast<Real>(p);
    return static_cast<double>(Refine(As91Start(lowerP, p, df), lowerP, p, df));
}

}  // namespace numora::stats
