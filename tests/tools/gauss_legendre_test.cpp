// The Gauss-Legendre nodes and weights: each the double nearest to the
// value a 50-digit computation gives, and the rules satisfy the identities
// of Gauss quadrature.

#include "tools/gauss_legendre.h"

#include <gtest/gtest.h>

#include <boost/math/quadrature/gauss.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cstdlib>
#include <string>

namespace numora::tools {
namespace {

using Wide = boost::multiprecision::cpp_bin_float_50;

// Through decimal text, which strtod rounds correctly.
double Nearest(const Wide& value) { return std::strtod(value.str(45, std::ios::scientific).c_str(), nullptr); }

template <unsigned Points>
void ExpectNearestToWide(const GaussLegendreRule& rule) {
    using Oracle = boost::math::quadrature::gauss<Wide, Points>;
    const auto& nodes = Oracle::abscissa();
    const auto& weights = Oracle::weights();
    ASSERT_EQ(rule.nodes.size(), Points / 2);
    // Boost lists the positive nodes from the smallest; ours start at the largest.
    for (unsigned i = 0; i < Points / 2; ++i) {
        const unsigned j = Points / 2 - 1 - i;
        EXPECT_EQ(rule.nodes[i], Nearest(nodes[j])) << Points << "-point node " << i;
        EXPECT_EQ(rule.weights[i], Nearest(weights[j])) << Points << "-point weight " << i;
    }
}

TEST(GaussLegendre, NodesAndWeightsAreCorrectlyRounded) {
    ExpectNearestToWide<8>(GaussLegendre8());
    ExpectNearestToWide<16>(GaussLegendre16());
}

// An n-point rule integrates x^(2k) over [-1, 1] exactly (2 / (2k + 1)) for 2k <= 2n - 1.
TEST(GaussLegendre, RulesIntegrateEvenPowersExactly) {
    for (const GaussLegendreRule* rule : {&GaussLegendre8(), &GaussLegendre16()}) {
        const int points = static_cast<int>(rule->nodes.size()) * 2;
        for (int k = 0; 2 * k <= 2 * points - 1; ++k) {
            long double sum = 0.0L;
            for (std::size_t i = 0; i < rule->nodes.size(); ++i) {
                long double power = 1.0L;
                for (int e = 0; e < 2 * k; ++e) power *= rule->nodes[i];
                sum += 2.0L * rule->weights[i] * power;
            }
            EXPECT_NEAR(static_cast<double>(sum), 2.0 / (2 * k + 1), 4e-16) << points << " points, x^" << 2 * k;
        }
        for (std::size_t i = 1; i < rule->nodes.size(); ++i) EXPECT_GT(rule->nodes[i - 1], rule->nodes[i]);
        EXPECT_GT(rule->nodes.back(), 0.0);
        EXPECT_LT(rule->nodes.front(), 1.0);
    }
}

}  // namespace
}  // namespace numora::tools
