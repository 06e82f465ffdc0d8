#include "tools/adaptive_integration.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/value_text.h"
#include "tools/analysis_messages.h"
#include "tools/gauss_legendre.h"

namespace numora::tools {

namespace {

struct RuleSum {
    double sum = 0.0;
    bool anyPair = false;  // at least one node pair was evaluated
};

// h times the weighted sum over the node pairs c ± h·x_i. A pair whose
// evaluation fails is left out; `failureLimit` consecutive failures end the
// integration.
RuleSum ApplyRule(const Integrand& f, const GaussLegendreRule& rule, double c, double h, int failureLimit) {
    RuleSum result;
    int consecutiveFailures = 0;
    for (std::size_t i = 0; i < rule.nodes.size(); ++i) {
        const std::optional<double> right = f(c + h * rule.nodes[i]);
        const std::optional<double> left = right ? f(c - h * rule.nodes[i]) : std::nullopt;
        if (!right || !left) {
            if (++consecutiveFailures >= failureLimit) throw IntegrationError(std::string(kNoConvergence));
            continue;
        }
        consecutiveFailures = 0;
        result.anyPair = true;
        result.sum += rule.weights[i] * (*right + *left);
    }
    result.sum *= h;
    return result;
}

[[noreturn]] void NoConvergence(double eps) {
    throw IntegrationError(std::string(kNoConvergenceToAccuracy) + RealToText(eps));
}

}  // namespace

double IntegrateAdaptive(const Integrand& f, double from, double to, double eps, long maxRuleApplications) {
    if (from >= to) throw IntegrationError(std::string(kIncorrectLimits));
    const GaussLegendreRule& rule8 = GaussLegendre8();
    const GaussLegendreRule& rule16 = GaussLegendre16();
    const double minStep = 1e-12 * std::fabs(to - from);
    double total = std::numeric_limits<double>::quiet_NaN();
    bool any16 = false;
    long applications = 0;
    double a = from;
    while (std::fabs(to - a) > minStep) {
        double y = to - a;
        double b = a;
        double s16 = 0.0;
        for (;;) {
            if (std::fabs(y) <= minStep || ++applications > maxRuleApplications) NoConvergence(eps);
            b = a + y;
            const double c = (a + b) / 2;
            const double h = c - a;
            const double s8 = ApplyRule(f, rule8, c, h, 4).sum;
            const RuleSum r16 = ApplyRule(f, rule16, c, h, 7);
            any16 = any16 || r16.anyPair;
            s16 = r16.sum;
            y /= 2;
            if (std::fabs(s16 - s8) <= (std::fabs(s16) + 1) * eps) break;
        }
        if (std::isnan(total) && any16) total = 0.0;
        total += s16;
        a = b;
    }
    return total;
}

}  // namespace numora::tools
