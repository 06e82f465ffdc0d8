/*
 * Integrates by moving a left edge towards the end of the range, adding one accepted piece at a
 * time. Both sums are computed for each trial piece, and their calls of the integrand are counted
 * even when the piece is rejected. Giving up returns the count with converged false and value 0,
 * not the partial total.
 */
#include "bench/legacy_dgaint.h"

#include <cmath>

#include "tools/gauss_legendre.h"

namespace numora::bench {

namespace {

// The rule's nodes are used in pairs mirrored about the centre c, so each stored node costs two
// evaluations.
double ApplyRule(const tools::Integrand& f, const tools::GaussLegendreRule& rule, double c, double h,
                 long& evaluations) {
    double sum = 0.0;
    for (std::size_t i = 0; i < rule.nodes.size(); ++i) {
        sum += rule.weights[i] * (f(c + h * rule.nodes[i]).value_or(0.0) + f(c - h * rule.nodes[i]).value_or(0.0));
        evaluations += 2;
    }
    return sum * h;
}

}  // namespace

LegacyResult LegacyDgaint(const tools::Integrand& f, double from, double to, double eps) {
    LegacyResult out;
    const tools::GaussLegendreRule& rule8 = tools::GaussLegendre8();
    const tools::GaussLegendreRule& rule16 = tools::GaussLegendre16();
    const double minStep = 1e-12 * std::fabs(to - from);
    double total = 0.0;
    long applications = 0;
    double a = from;
    while (std::fabs(to - a) > minStep) {
        double y = to - a;
        double b = a;
        double s16 = 0.0;
        for (;;) {
            if (std::fabs(y) <= minStep || ++applications > kLegacyMaxApplications) return out;
            b = a + y;
            const double c = (a + b) / 2;
            const double h = c - a;
            const double s8 = ApplyRule(f, rule8, c, h, out.evaluations);
            s16 = ApplyRule(f, rule16, c, h, out.evaluations);
            // Halved before the test, ready for a retry; after an accepted piece y is set anew
            // from what remains. From 0 to 8, a rejected first try leads to 0 to 4, and once that
            // is accepted 4 to 8 is tried whole.
            y /= 2;
            if (std::fabs(s16 - s8) <= (std::fabs(s16) + 1) * eps) break;
        }
        total += s16;
        a = b;
    }
    out.converged = true;
    out.value = total;
    return out;
}

}  // namespace numora::bench
