#pragma once
// How the statistical functions call Boost.Math, and what they share
// (internal to the workspace).
//
// Every Boost error is ignored, so Boost returns NaN or an infinity instead of
// throwing with its own text: the functions check their domains before they
// call Boost, and the host-function layer turns a NaN or an unexpected
// infinity into the engine's math errors. The work is done in long double
// (64-bit significand on x86-64) so that tails, differences and quantiles keep
// full double accuracy after the final rounding.

#include <limits>

#include <boost/math/policies/policy.hpp>

namespace numora::stats::detail {

static_assert(std::numeric_limits<long double>::digits >= 64,
              "the statistical functions rely on an extended long double");

using Policy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::pole_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::underflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::denorm_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>,
    boost::math::policies::rounding_error<boost::math::policies::ignore_error>,
    boost::math::policies::indeterminate_result_error<boost::math::policies::ignore_error>>;

using Real = long double;

inline constexpr Real kInfinity = std::numeric_limits<Real>::infinity();

// ln Γ(x) - ((x - 1/2) ln x - x + ln √(2π)), Stirling's series for x >= 10
// (the first omitted term is below 3e-17 there).
inline Real StirlingCorrection(Real x) {
    const Real r = 1 / (x * x);
    const Real series =
        1.0L / 12 +
        r * (-1.0L / 360 +
             r * (1.0L / 1260 +
                  r * (-1.0L / 1680 + r * (1.0L / 1188 + r * (-691.0L / 360360 + r * (1.0L / 156))))));
    return series / x;
}

}  // namespace numora::stats::detail
