// Wynn's epsilon algorithm: the limits of sequences it is built for, with
// error estimates that hold.

#include "tools/epsilon_extrapolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace numora::tools {
namespace {

TEST(EpsilonExtrapolation, GeometricSequenceGivesItsLimitFromThreeTerms) {
    EpsilonExtrapolation table;
    double value = 0.0;
    for (int n = 0; n < 8; ++n) {
        const EpsilonExtrapolation::Estimate e = table.Add(3 + 2 * std::pow(0.7, n));
        if (n >= 2) {
            EXPECT_NEAR(e.value, 3.0, 1e-14) << n;
        }
        // No error estimate until three limits can be compared.
        if (n < 5) {
            EXPECT_GT(e.error, 1e300) << n;
        }
        value = e.value;
    }
    EXPECT_NEAR(value, 3.0, 1e-14);
}

TEST(EpsilonExtrapolation, AlternatingSeriesWithAnHonestEstimate) {
    // 1 - 1/2 + 1/3 - ... = ln 2, whose partial sums are still 0.02 away after 20 terms.
    EpsilonExtrapolation table;
    double sum = 0.0;
    for (int n = 1; n <= 20; ++n) {
        sum += (n % 2 == 1 ? 1.0 : -1.0) / n;
        const EpsilonExtrapolation::Estimate e = table.Add(sum);
        EXPECT_LE(std::fabs(e.value - std::numbers::ln2), e.error) << n;
        if (n == 20) {
            EXPECT_LT(e.error, 1e-12);
        }
    }
}

}  // namespace
}  // namespace numora::tools
