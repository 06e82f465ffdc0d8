#include "tools/gauss_legendre.h"

#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>
#include <limits>

namespace numora::tools {

namespace {

// Fifty digits: some values lie so close to the midpoint between two doubles
// (the largest 8-point node within 3e-20) that long double cannot tell which
// double is nearest.
using Wide = boost::multiprecision::cpp_bin_float_50;

// P_n(x) and its derivative by the three-term recurrence.
void Legendre(int n, const Wide& x, Wide& p, Wide& dp) {
    Wide previous = 1;
    p = x;
    for (int k = 2; k <= n; ++k) {
        Wide next = ((2 * k - 1) * x * p - (k - 1) * previous) / k;
        previous = p;
        p = next;
    }
    dp = n * (x * p - previous) / (x * x - 1);
}

}  // namespace

GaussLegendreRule ComputeGaussLegendreRule(int points) {
    GaussLegendreRule rule;
    const Wide pi = boost::math::constants::pi<Wide>();
    const Wide epsilon = std::numeric_limits<Wide>::epsilon();
    for (int i = 1; i <= points / 2; ++i) {
        Wide x = cos(pi * (i - Wide(0.25)) / (points + Wide(0.5)));
        Wide p = 0;
        Wide dp = 0;
        // Newton converges quadratically from this start; stop once the step
        // is down to rounding (or after a safe number of steps).
        for (int step = 0; step < 100; ++step) {
            Legendre(points, x, p, dp);
            const Wide delta = p / dp;
            x -= delta;
            if (abs(delta) <= 4 * epsilon) break;
        }
        Legendre(points, x, p, dp);
        rule.nodes.push_back(static_cast<double>(x));
        rule.weights.push_back(static_cast<double>(Wide(2 / ((1 - x * x) * dp * dp))));
    }
    return rule;
}

const GaussLegendreRule& GaussLegendre8() {
    static const GaussLegendreRule rule = ComputeGaussLegendreRule(8);
    return rule;
}

const GaussLegendreRule& GaussLegendre16() {
    static const GaussLegendreRule rule = ComputeGaussLegendreRule(16);
    return rule;
}

}  // namespace numora::tools
