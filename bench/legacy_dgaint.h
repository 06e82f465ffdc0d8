#pragma once
// The calculator's former integration rule, kept only so that the
// benchmark can set its evaluation counts beside the current rule's: the
// whole remaining range tried with the 8- and 16-point Gauss-Legendre
// rules, halved until the two agree, accepted pieces added left to right.

#include "tools/adaptive_integration.h"

namespace numora::bench {

struct LegacyResult {
    bool converged = false;
    double value = 0.0;
    long evaluations = 0;
};

// The rule gives up after this many applications of the two sums.
inline constexpr long kLegacyMaxApplications = 40000;

// `f` as the calculator passes it (nothing for a failed evaluation); a
// failure here simply counts as 0, since the benchmark's integrands never fail.
LegacyResult LegacyDgaint(const tools::Integrand& f, double from, double to, double eps);

}  // namespace numora::bench
