#include "tools/epsilon_extrapolation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace numora::tools {

namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr double kHuge = std::numeric_limits<double>::max();

}  // namespace

// The table holds the last diagonal of the epsilon scheme: entries of even
// index are extrapolations, the odd ones auxiliary. Each new term runs one
// new diagonal; the best extrapolation on it is the one whose neighbours
// agree most closely.
EpsilonExtrapolation::Estimate EpsilonExtrapolation::Add(double term) {
    table_.push_back(term);
    const int n = static_cast<int>(table_.size());
    Estimate estimate{term, kHuge};
    // Two terms say nothing about a limit.
    if (n < 3) return estimate;
    ++calls_;
    {
        std::vector<double>& e = table_;
        e.resize(n + 2);
        e[n + 1] = e[n - 1];
        e[n - 1] = kHuge;
        const int newElements = (n - 1) / 2;
        int k1 = n - 1;
        int kept = n;
        bool converged = false;
        for (int i = 1; i <= newElements; ++i) {
            const double res = e[k1 + 2];
            const double e0 = e[k1 - 2];
            const double e1 = e[k1 - 1];
            const double e2 = res;
            const double delta2 = e2 - e1;
            const double delta3 = e1 - e0;
            const double err2 = std::fabs(delta2);
            const double err3 = std::fabs(delta3);
            const double tol2 = std::max(std::fabs(e2), std::fabs(e1)) * kEpsilon;
            const double tol3 = std::max(std::fabs(e1), std::fabs(e0)) * kEpsilon;
            if (err2 <= tol2 && err3 <= tol3) {
                // Three entries equal to rounding: that is the limit.
                estimate = {res, err2 + err3};
                converged = true;
                break;
            }
            const double e3 = e[k1];
            e[k1] = e1;
            const double delta1 = e1 - e3;
            const double err1 = std::fabs(delta1);
            const double tol1 = std::max(std::fabs(e1), std::fabs(e3)) * kEpsilon;
            double ss = 0.0;
            // Two entries too close to divide by, or an irregular step:
            // the table is cut short here.
            const bool close = err1 <= tol1 || err2 <= tol2 || err3 <= tol3;
            if (!close) ss = 1 / delta1 + 1 / delta2 - 1 / delta3;
            if (close || std::fabs(ss * e1) <= 1e-4) {
                kept = 2 * i - 1;
                break;
            }
            const double next = e1 + 1 / ss;
            e[k1] = next;
            k1 -= 2;
            const double error = err2 + std::fabs(next - e2) + err3;
            if (error <= estimate.error) estimate = {next, error};
        }
        if (converged) {
            e[n - 1] = e[n + 1];
            e.resize(n);
            estimate.error = std::max(estimate.error, 5 * kEpsilon * std::fabs(estimate.value));
            return estimate;
        }
        if (kept == kMaxTerms) kept = 2 * (kMaxTerms / 2) - 1;
        // Shift the new diagonal into place.
        int ib = (n % 2 == 1) ? 0 : 1;
        for (int i = 0; i <= newElements; ++i, ib += 2) e[ib] = e[ib + 2];
        if (n != kept) {
            int index = n - kept;
            for (int i = 0; i < kept; ++i, ++index) e[i] = e[index];
        }
        e.resize(kept);
    }
    // The error of an extrapolation: how far it lies from the three before.
    if (calls_ < 4) {
        lastResults_[calls_ - 1] = estimate.value;
        estimate.error = kHuge;
    } else {
        estimate.error = std::fabs(estimate.value - lastResults_[2]) + std::fabs(estimate.value - lastResults_[1]) +
                         std::fabs(estimate.value - lastResults_[0]);
        lastResults_ = {lastResults_[1], lastResults_[2], estimate.value};
    }
    estimate.error = std::max(estimate.error, 5 * kEpsilon * std::fabs(estimate.value));
    return estimate;
}

}  // namespace numora::tools
