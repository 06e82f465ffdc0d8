// Integrands with kinks and jumps at arbitrary places, typed as the user
// types them, over arbitrary ranges: the tool prints the exact value
// (split at the breaks, in closed form) to 1e-12 or the accuracy message,
// never a wrong number.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "tests/session/session_fixture.h"
#include "tools/analysis_messages.h"
#include "tools/numerical_integration.h"

namespace numora::tools {
namespace {

// An integrand as text with its exact integral: the breaks inside the
// range and, on each stretch between them, the antiderivative of the branch
// that holds there (chosen by the stretch's midpoint).
struct BrokenCase {
    std::string function;
    double from;
    double to;
    std::vector<double> breaks;
    std::function<std::function<double(double)>(double midpoint)> antiderivative;
};

std::string Text(double v) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 17).ptr;
    return "(" + std::string(buffer, end) + ")";
}

// The exact integral, and a lower bound of the integral of |f| (the scale
// of the rounding every sum of f's values carries).
std::pair<double, double> Exact(const BrokenCase& c) {
    std::vector<double> points{c.from};
    for (double b : c.breaks) {
        if (b > c.from && b < c.to) points.push_back(b);
    }
    points.push_back(c.to);
    std::sort(points.begin(), points.end());
    long double sum = 0.0L;
    long double absSum = 0.0L;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const double lo = points[i];
        const double hi = points[i + 1];
        const auto F = c.antiderivative((lo + hi) / 2);
        const double part = F(hi) - F(lo);
        sum += part;
        absSum += std::fabs(part);
    }
    return {static_cast<double>(sum), static_cast<double>(absSum)};
}

std::function<double(double)> Poly(double c0, double c1, double c2) {
    return [=](double x) { return ((c2 / 3 * x + c1 / 2) * x + c0) * x; };
}

std::vector<BrokenCase> GeneratedCases() {
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<BrokenCase> cases;
    for (int k = 0; k < 50; ++k) {
        const double from = -3 + 4 * unit(random);
        const double to = from + 0.3 + 5 * unit(random);
        const double c = from + (to - from) * unit(random);
        const double c2 = from + (to - from) * unit(random);
        // A kink.
        cases.push_back({"abs(x-" + Text(c) + ")", from, to, {c},
                         [c](double m) { return m < c ? Poly(c, -1, 0) : Poly(-c, 1, 0); }});
        // A jump.
        cases.push_back({"sign(x-" + Text(c) + ")", from, to, {c},
                         [c](double m) { return m < c ? Poly(-1, 0, 0) : Poly(1, 0, 0); }});
        // Jumps at every 1/p.
        const double p = 0.5 + 3 * unit(random);
        const double q = unit(random);
        std::vector<double> steps;
        for (double n = std::ceil(p * from + q); n <= p * to + q; ++n) steps.push_back((n - q) / p);
        cases.push_back({"floor(" + Text(p) + "*x+" + Text(q) + ")", from, to, steps,
                         [p, q](double m) { return Poly(std::floor(p * m + q), 0, 0); }});
        // Kinks where a parabola meets a level line.
        const double level = 0.05 + 2 * unit(random);
        const double r = std::sqrt(level);
        cases.push_back({"max(x^2," + Text(level) + ")", from, to, {-r, r},
                         [level, r](double m) { return std::fabs(m) < r ? Poly(level, 0, 0) : Poly(0, 0, 1); },
});
        // A jump between two branches chosen by a comparison, both ways round.
        cases.push_back({"if(ls(x," + Text(c) + "),x^2,1-x)", from, to, {c},
                         [c](double m) { return m < c ? Poly(0, 0, 1) : Poly(1, -1, 0); }});
        cases.push_back({"if(gr(x," + Text(c2) + "),2*x+1,3-x)", from, to, {c2},
                         [c2](double m) { return m > c2 ? Poly(1, 2, 0) : Poly(3, -1, 0); }});
        // Kinks at every multiple of pi/3.
        std::vector<double> zeros;
        for (double n = std::ceil(3 * from / std::numbers::pi); n * std::numbers::pi / 3 < to; ++n) {
            zeros.push_back(n * std::numbers::pi / 3);
        }
        cases.push_back({"abs(sin(3*x))", from, to, zeros,
                         [](double m) {
                             const double s = std::sin(3 * m) >= 0 ? 1.0 : -1.0;
                             return std::function<double(double)>([s](double x) { return -s * std::cos(3 * x) / 3; });
                         }});
        // A kink and a jump apart.
        cases.push_back({"abs(x-" + Text(c) + ")+sign(x-" + Text(c2) + ")", from, to, {c, c2},
                         [c, c2](double m) {
                             const double s = m < c2 ? -1.0 : 1.0;
                             return m < c ? Poly(c + s, -1, 0) : Poly(-c + s, 1, 0);
                         }});
    }
    return cases;
}

class IntegrationBreaks : public session_test::SessionTest {
protected:
    NumericalIntegration tool{session};
};

TEST_F(IntegrationBreaks, GeneratedKinksAndJumpsGiveTheExactValueOrTheMessage) {
    const std::vector<BrokenCase> cases = GeneratedCases();
    int numbers = 0;
    for (const BrokenCase& c : cases) {
        const IntegrationDisplay shown = tool.Integrate(c.function, Text(c.from), Text(c.to));
        const auto [exact, absIntegral] = Exact(c);
        if (shown.outcome == IntegrationDisplay::Outcome::Message) {
            EXPECT_EQ(shown.result.rfind(kNoConvergenceToAccuracy, 0), 0u) << c.function << ": " << shown.result;
            continue;
        }
        ASSERT_EQ(shown.outcome, IntegrationDisplay::Outcome::Result) << c.function;
        ++numbers;
        // Relative to the value; where the integrand cancels to almost
        // nothing, to the rounding the sum of its values carries.
        const double scale = std::max(std::fabs(exact), 0.01 * absIntegral);
        EXPECT_LE(std::fabs(std::stod(shown.result) - exact), 1e-12 * scale)
            << c.function << " from " << c.from << " to " << c.to << ": " << shown.result << " against " << exact;
    }
    // The breaks are found, not given up on.
    EXPECT_GE(numbers, static_cast<int>(cases.size()) * 9 / 10) << cases.size() << " cases";
    RecordProperty("cases", static_cast<int>(cases.size()));
    RecordProperty("numbers", numbers);
}

}  // namespace
}  // namespace numora::tools
