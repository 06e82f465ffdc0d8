#include "interpolation/tridiagonal_system.h"

#include <cmath>
#include <string>

#include "interpolation/interpolation_messages.h"

namespace numora::interpolation {
namespace {
constexpr int kA = 4;
constexpr int kB = 5;
}  // namespace

void TDiagonal::Solve() {
    if (!Allocated()) return;
    const int n = RowCount();
    At(0, kA) = -Upper(0) / Diagonal(0);
    At(0, kB) = Rhs(0) / Diagonal(0);
    for (int i = 1; i <= n; ++i) {
        if (NotDominant(i)) {
            SetStatus(true, std::string(kBadSystem));
            return;
        }
        const double q = Diagonal(i) + Lower(i) * At(i - 1, kA);
        At(i, kA) = -Upper(i) / q;
        At(i, kB) = (Rhs(i) - Lower(i) * At(i - 1, kB)) / q;
    }
    At(n, kSolutionColumn) = At(n, kB);
    for (int i = n - 1; i >= 0; --i) At(i, kSolutionColumn) = At(i, kA) * At(i + 1, kSolutionColumn) + At(i, kB);
    // Row 0 is not tested for dominance, and a zero or overflowing pivot there
    // gives no error of its own: a solution that is not finite is no solution.
    for (int i = 0; i <= n; ++i) {
        if (!std::isfinite(At(i, kSolutionColumn))) {
            SetStatus(true, std::string(kBadSystem));
            return;
        }
    }
    SetStatus(false, std::string());
}

}  // namespace numora::interpolation
