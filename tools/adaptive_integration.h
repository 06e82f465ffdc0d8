#pragma once
// Global adaptive Gauss-Kronrod integration (DGAINT). Each piece of the
// range gets the 21-point Kronrod rule and the 10-point Gauss rule inside
// it: the first gives the value, their difference the error estimate. The
// piece with the largest estimate is halved until the summed estimate meets
// the accuracy; where the pieces pile up at a singular point, Wynn's epsilon
// algorithm extrapolates the totals of successive levels.

#include <functional>
#include <optional>
#include <stdexcept>

namespace numora::tools {

// Every failure of the rule that ends it without an estimate, with the text
// the user reads.
class IntegrationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The integrand at x; nothing when its evaluation failed. It throws
// IntegrationError for failures that end the integration at once.
using Integrand = std::function<std::optional<double>(double x)>;

// Pieces after which the integration gives up: at most 2 + 21 + 43 * 4999
// (about 215,000) evaluations, so an integrand that never settles ends with
// the message in a fraction of a second.
inline constexpr int kMaxPieces = 5000;

struct IntegrationResult {
    bool converged = false;  // the error estimate meets the accuracy
    double value = 0.0;      // the integral, or the best estimate when not converged
    double error = 0.0;      // its estimated absolute error; infinite while some piece has no value
    // Not converged, and the smallest pieces looked like a pole at the end:
    // |f| growing without its integral shrinking, so no estimate means much.
    bool diverging = false;
    long evaluations = 0;
};

// The integral of `f` from `from` to `to`. The accuracy `eps` is relative:
// the estimated error is at most eps·|value|, or, where rounding in double
// arithmetic cannot reach that (a result that cancels out), a small multiple
// of the rounding in the integral of |f|. A point where f fails to evaluate
// leaves its piece without a value until halving makes it an end point;
// a piece on which f fails everywhere ends with the convergence message.
// Throws IntegrationError for bad limits and for those failures.
IntegrationResult IntegrateAdaptive(const Integrand& f, double from, double to, double eps,
                                    int maxPieces = kMaxPieces);

}  // namespace numora::tools
