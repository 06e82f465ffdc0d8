/*
 * Solves the cyclic system in sweeps that keep their coefficients in the rows' own columns. The
 * forward sweep ties each unknown to the next one and y(N), the back sweep to y(N) alone. Closing
 * the cycle at the last row gives y(N), and the others follow from it.
 */
#include "interpolation/cyclic_tridiagonal_system.h"

#include <cmath>
#include <string>

#include "interpolation/interpolation_messages.h"

namespace numora::interpolation {
namespace {
constexpr int kA = 4;
constexpr int kB = 5;
constexpr int kC = 6;
constexpr int kY = TCiclicDiagonal::kSolutionColumn;
constexpr int kP = 8;
constexpr int kT = 9;
}  // namespace

void TCiclicDiagonal::Solve() {
    if (!Allocated()) return;
    const int n = RowCount();
    // y(i) = a(i)·y(i+1) + b(i) + c(i)·y(N) after the forward sweep.
    At(0, kA) = -Upper(0) / Diagonal(0);
    At(0, kB) = Rhs(0) / Diagonal(0);
    At(0, kC) = -Lower(0) / Diagonal(0);
    for (int i = 1; i <= n; ++i) {
        if (NotDominant(i)) {
            SetStatus(true, std::string(kBadSystem));
            return;
        }
        const double q = Diagonal(i) + Lower(i) * At(i - 1, kA);
        At(i, kA) = -Upper(i) / q;
        At(i, kB) = (Rhs(i) - Lower(i) * At(i - 1, kB)) / q;
        At(i, kC) = -Lower(i) * At(i - 1, kC) / q;
    }
    // With diagonal 4, lower and upper 1 and right side 12, a = c = -0.25 and b = 3, so y = 3 /
    // 1.5 = 2.
    if (n == 0) {
        // A single unknown is its own both neighbours.
        At(0, kY) = At(0, kB) / (1 - At(0, kA) - At(0, kC));
    } else {
        // y(i) = p(i) + t(i)·y(N) after the back sweep.
        At(n - 1, kP) = At(n - 1, kB);
        // The neighbour after row N-1 is y(N) itself, so both coefficients merge.
        At(n - 1, kT) = At(n - 1, kA) + At(n - 1, kC);
        for (int i = n - 2; i >= 0; --i) {
            At(i, kP) = At(i, kA) * At(i + 1, kP) + At(i, kB);
            At(i, kT) = At(i, kA) * At(i + 1, kT) + At(i, kC);
        }
        // Since y(N+1) is y(0), p(0) + t(0)·y(N) replaces it here, leaving y(N) as the only
        // unknown.
        At(n, kY) = (At(n, kA) * At(0, kP) + At(n, kB)) / (1 - At(n, kA) * At(0, kT) - At(n, kC));
        for (int i = 0; i < n; ++i) At(i, kY) = At(i, kT) * At(n, kY) + At(i, kP);
    }
    for (int i = 0; i <= n; ++i) {
        // A zero divisor above surfaces here as an infinity or NaN.
        if (!std::isfinite(At(i, kY))) {
            SetStatus(true, std::string(kBadSystem));
            return;
        }
    }
    SetStatus(false, std::string());
}

}  // namespace numora::interpolation
