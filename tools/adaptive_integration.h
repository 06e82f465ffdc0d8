#pragma once
// Adaptive Gauss-Legendre integration (DGAINT): each piece is integrated
// with the 8- and the 16-point rule and halved until the two agree to the
// accuracy asked for; accepted pieces are added up from left to right.

#include <functional>
#include <optional>
#include <stdexcept>

namespace numora::tools {

// Every failure of the rule, with the text the user reads.
class IntegrationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The integrand at x; nothing when its evaluation failed (that node pair is
// left out of the sum). It throws IntegrationError for failures that end
// the integration at once.
using Integrand = std::function<std::optional<double>(double x)>;

// Rule applications (one 8- and one 16-point sum each) after which the
// integration gives up: an integrand that never settles ends with the
// convergence message instead of running for hours.
inline constexpr long kMaxRuleApplications = 40000;

// The integral of `f` from `from` to `to` with accuracy `eps`. Throws
// IntegrationError with the rule's messages.
double IntegrateAdaptive(const Integrand& f, double from, double to, double eps,
                         long maxRuleApplications = kMaxRuleApplications);

}  // namespace numora::tools
