// The adaptive rule alone, on integrands given as C++ functions: accuracy,
// its messages, the failure counting and the bound on its work.

#include "tools/adaptive_integration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace numora::tools {
namespace {

constexpr double kEps = 1e-14;

std::string MessageOf(const Integrand& f, double from, double to, double eps = kEps,
                      long maxApplications = kMaxRuleApplications) {
    try {
        IntegrateAdaptive(f, from, to, eps, maxApplications);
    } catch (const IntegrationError& e) {
        return e.what();
    }
    return "(no message)";
}

TEST(AdaptiveIntegration, ValuesOfKnownIntegrals) {
    // A polynomial the rule integrates exactly: nothing left of the rounding.
    EXPECT_EQ(IntegrateAdaptive([](double x) { return x * x; }, 0, 3, kEps), 9.0);
    EXPECT_NEAR(IntegrateAdaptive([](double x) { return std::sin(x); }, 0, std::numbers::pi, kEps), 2.0, 1e-14);
    EXPECT_NEAR(IntegrateAdaptive([](double x) { return std::exp(-x * x); }, -3, 3, kEps),
                std::sqrt(std::numbers::pi) * std::erf(3.0), 1e-13);
}

TEST(AdaptiveIntegration, SymmetricPoleCancelsAtOnce) {
    int evaluations = 0;
    const double value = IntegrateAdaptive(
        [&evaluations](double x) {
            ++evaluations;
            return 1 / x;
        },
        -1, 1, kEps);
    EXPECT_EQ(value, 0.0);
    // One 8-point and one 16-point sum, never at the midpoint.
    EXPECT_EQ(evaluations, 24);
}

TEST(AdaptiveIntegration, Messages) {
    const Integrand one = [](double) { return 1.0; };
    EXPECT_EQ(MessageOf(one, 3, 0), "DGAINT-> Incorrect Integral limits: From >= To");
    EXPECT_EQ(MessageOf(one, 1, 1), "DGAINT-> Incorrect Integral limits: From >= To");
    // Every halving near 0 gives the same disagreement.
    EXPECT_EQ(MessageOf([](double x) { return 1 / x; }, 0, 1),
              "DGAINT->Integral failed to converge to prescribed accuracy: 1E-14");
    EXPECT_EQ(MessageOf([](double x) { return 1 / x; }, 0, 1, 0.001),
              "DGAINT->Integral failed to converge to prescribed accuracy: 0.001");
}

TEST(AdaptiveIntegration, FailedPairsAreLeftOutUntilTooManyFollowEachOther) {
    // Failing below 0.1: the 8-point sum over [0, 1] loses its outermost
    // pair, the 16-point sum its three outermost, never enough to give up;
    // the missing pairs leave the sum short of 1.
    const double value = IntegrateAdaptive(
        [](double x) -> std::optional<double> {
            if (x < 0.1) return std::nullopt;
            return 1.0;
        },
        0, 1, 0.5);
    EXPECT_GT(value, 0.8);
    EXPECT_LT(value, 0.9);

    // Nothing evaluates: the fourth failure in the 8-point sum ends it.
    int evaluations = 0;
    EXPECT_EQ(MessageOf(
                  [&evaluations](double) -> std::optional<double> {
                      ++evaluations;
                      return std::nullopt;
                  },
                  0, 1),
              "DGAINT->Integral failed to converge");
    EXPECT_EQ(evaluations, 4);
}

TEST(AdaptiveIntegration, AnIntegrandThatNeverSettlesEndsWithTheConvergenceMessage) {
    long evaluations = 0;
    const Integrand wild = [&evaluations](double x) {
        ++evaluations;
        return std::sin(1 / (x * x * x));
    };
    EXPECT_EQ(MessageOf(wild, 1e-6, 1, kEps, 1000),
              "DGAINT->Integral failed to converge to prescribed accuracy: 1E-14");
    EXPECT_LE(evaluations, 1000 * 24);
}

}  // namespace
}  // namespace numora::tools
