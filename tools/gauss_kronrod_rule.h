#pragma once
// The 21-point Kronrod rule on [-1, 1] with the 10-point Gauss rule whose
// nodes it extends, and the weights that carry the 21 node values to the
// values at -1 and +1 of the polynomial through them.

#include <array>

namespace numora::tools {

struct GaussKronrodRule {
    static constexpr int kHalf = 10;  // node pairs besides the centre
    // nodes[0] is the centre 0; nodes[1..10] the positive nodes, smallest
    // first; the odd ones are also the Gauss nodes.
    std::array<double, kHalf + 1> nodes{};
    std::array<double, kHalf + 1> kronrodWeights{};
    // gaussWeights[j] belongs to nodes[2j + 1].
    std::array<double, kHalf / 2> gaussWeights{};
    // The polynomial through the values at nodes[0], ±nodes[1], ... takes at
    // +1 the value atEnd[0]·f(0) + sum atEnd[j]·f(+nodes[j]) + atOppositeEnd[j]·f(-nodes[j]);
    // at -1 the same with the two sides swapped.
    std::array<double, kHalf + 1> atEnd{};
    std::array<double, kHalf + 1> atOppositeEnd{};
};

// Boost.Math's tables, and the end-point weights computed once in fifty digits.
const GaussKronrodRule& GaussKronrod21();

}  // namespace numora::tools
