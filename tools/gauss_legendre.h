#pragma once
// Gauss-Legendre rules on [-1, 1] for an even number of points: the positive
// nodes, largest first, with their weights, each the double nearest to the
// true value, so that the rules integrate polynomials of degree up to
// 2n - 1 as exactly as doubles allow.

#include <vector>

namespace numora::tools {

struct GaussLegendreRule {
    std::vector<double> nodes;    // the positive half, largest first
    std::vector<double> weights;  // weights[i] belongs to nodes[i] and to -nodes[i]
};

// The roots of the Legendre polynomial of degree `points` (even), refined by
// Newton's method in fifty-digit arithmetic, and their weights.
GaussLegendreRule ComputeGaussLegendreRule(int points);

// The 8- and 16-point rules, computed once.
const GaussLegendreRule& GaussLegendre8();
const GaussLegendreRule& GaussLegendre16();

}  // namespace numora::tools
