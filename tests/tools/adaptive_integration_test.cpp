// The adaptive rule alone, on integrands given as C++ functions: accuracy,
// singular end points, poles, failed evaluations and the bound on its work.

#include "tools/adaptive_integration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace numora::tools {
namespace {

constexpr double kEps = 1e-14;

std::string MessageOf(const Integrand& f, double from, double to) {
    try {
        IntegrateAdaptive(f, from, to, kEps);
    } catch (const IntegrationError& e) {
        return e.what();
    }
    return "(no message)";
}

struct Known {
    const char* name;
    std::function<double(double)> f;
    double from;
    double to;
    double exact;
    double tolerance;
};

TEST(AdaptiveIntegration, SmoothKinkedAndSingularIntegrands) {
    const double pi = std::numbers::pi;
    const Known cases[] = {
        {"x^2", [](double x) { return x * x; }, 0, 3, 9, 0},  // exact: no rounding left
        {"sin", [](double x) { return std::sin(x); }, 0, pi, 2, 1e-14},
        {"exp(-x^2)", [](double x) { return std::exp(-x * x); }, -3, 3, std::sqrt(pi) * std::erf(3.0), 1e-13},
        {"1/(1+25x^2)", [](double x) { return 1 / (1 + 25 * x * x); }, -1, 1, 0.4 * std::atan(5.0), 1e-13},
        // Both rules' nodes stop 0.2% short of the ends; a kink in that gap
        // shows only in the value at the end.
        {"|x-0.9995|", [](double x) { return std::fabs(x - 0.9995); }, 0, 1, (0.9995 * 0.9995 + 0.0005 * 0.0005) / 2,
         1e-13},
        {"|x-0.3|", [](double x) { return std::fabs(x - 0.3); }, 0, 1, 0.29, 1e-13},
        // Singular at an end (or at the first halving point): extrapolation.
        {"ln x", [](double x) { return std::log(x); }, 0, 1, -1, 1e-11},
        {"1/sqrt x", [](double x) { return 1 / std::sqrt(x); }, 0, 1, 2, 1e-11},
        {"x^-0.9", [](double x) { return std::pow(x, -0.9); }, 0, 1, 10, 1e-11},
        {"1/sqrt(1-x^2)", [](double x) { return 1 / std::sqrt(1 - x * x); }, -1, 1, pi, 1e-11},
        {"ln|x-0.5|", [](double x) { return std::log(std::fabs(x - 0.5)); }, 0, 1, -1 - std::numbers::ln2, 1e-11},
    };
    for (const Known& c : cases) {
        const IntegrationResult r =
            IntegrateAdaptive([&c](double x) -> std::optional<double> { return c.f(x); }, c.from, c.to, kEps);
        ASSERT_TRUE(r.converged) << c.name << ": best " << r.value << " error " << r.error;
        EXPECT_NEAR(r.value, c.exact, c.tolerance * std::fabs(c.exact)) << c.name;
        // The estimate is honest: the true error lies within it.
        EXPECT_LE(std::fabs(r.value - c.exact), std::max(r.error, 1e-15 * std::fabs(c.exact))) << c.name;
    }
}

TEST(AdaptiveIntegration, PolesInsideTheRangeGiveNoNumber) {
    const struct {
        const char* name;
        std::function<double(double)> f;
        double from;
        double to;
    } cases[] = {
        // The principal value 0 would be a number for an integral that does not exist.
        {"1/x symmetric", [](double x) { return 1 / x; }, -1, 1},
        {"1/x at an end", [](double x) { return 1 / x; }, 0, 1},
        {"1/x^2", [](double x) { return 1 / (x * x); }, -1, 1},
        {"1/x^3", [](double x) { return 1 / (x * x * x); }, -1, 1},
        {"1/(x-0.3)", [](double x) { return 1 / (x - 0.3); }, 0, 1},
        {"1/(x-1/3)^2", [](double x) { return 1 / ((x - 1.0 / 3) * (x - 1.0 / 3)); }, 0, 1},
        {"tan", [](double x) { return std::tan(x); }, 0, std::numbers::pi},
        {"1/sin", [](double x) { return 1 / std::sin(x); }, 1, 5},
    };
    for (const auto& c : cases) {
        const IntegrationResult r =
            IntegrateAdaptive([&c](double x) -> std::optional<double> { return c.f(x); }, c.from, c.to, kEps);
        EXPECT_FALSE(r.converged) << c.name << " gave " << r.value << " error " << r.error;
        EXPECT_LE(r.evaluations, 2 + 21 + 43L * (kMaxPieces - 1)) << c.name;
    }
}

TEST(AdaptiveIntegration, WorkIsBounded) {
    // About 3e9 oscillations: only the bound ends it.
    const IntegrationResult r =
        IntegrateAdaptive([](double x) -> std::optional<double> { return std::sin(x * x); }, 0, 1e5, kEps);
    EXPECT_FALSE(r.converged);
    EXPECT_EQ(r.evaluations, 2 + 21 + 43L * (kMaxPieces - 1));
    // A tighter bound: not converged, but the best estimate and its error
    // say how far it got.
    const IntegrationResult partial = IntegrateAdaptive(
        [](double x) -> std::optional<double> { return std::sqrt(x); }, 0, 1, kEps, 3);
    EXPECT_FALSE(partial.converged);
    EXPECT_LE(std::fabs(partial.value - 2.0 / 3), partial.error);
    EXPECT_LT(partial.error, 1e-3);
}

TEST(AdaptiveIntegration, Messages) {
    const Integrand one = [](double) { return 1.0; };
    EXPECT_EQ(MessageOf(one, 3, 0), "DGAINT-> Incorrect Integral limits: From >= To");
    EXPECT_EQ(MessageOf(one, 1, 1), "DGAINT-> Incorrect Integral limits: From >= To");
    // Nothing evaluates on a piece: nothing to go on.
    int evaluations = 0;
    EXPECT_EQ(MessageOf(
                  [&evaluations](double) -> std::optional<double> {
                      ++evaluations;
                      return std::nullopt;
                  },
                  0, 1),
              "DGAINT->Integral failed to converge");
    EXPECT_EQ(evaluations, 2 + 21);
    // Undefined on part of the range: the pieces there end it too.
    EXPECT_EQ(MessageOf([](double x) -> std::optional<double> {
                  if (x < 0.4) return std::nullopt;
                  return x;
              },
                        0, 1),
              "DGAINT->Integral failed to converge");
}

TEST(AdaptiveIntegration, AnIsolatedFailureIsSplitAway) {
    // Undefined only at the midpoint, where the first rule has its centre:
    // halving makes it an end point, which no rule evaluates.
    const IntegrationResult r = IntegrateAdaptive(
        [](double x) -> std::optional<double> {
            if (x == 0.5) return std::nullopt;
            return 2 * x;
        },
        0, 1, kEps);
    ASSERT_TRUE(r.converged);
    EXPECT_NEAR(r.value, 1.0, 1e-15);
}

}  // namespace
}  // namespace numora::tools
