/*
 * Builds the rule on the first call and hands every caller the same constant object. Nodes and
 * weights come from Boost.Math's tables rounded to double, while the end-point weights are worked
 * out from Lagrange basis polynomials that stay in fifty digits until the last step.
 */
#include "tools/gauss_kronrod_rule.h"

#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <vector>

namespace numora::tools {

namespace {

using Wide = boost::multiprecision::cpp_bin_float_50;

GaussKronrodRule MakeRule() {
    using Kronrod = boost::math::quadrature::gauss_kronrod<Wide, 21>;
    using Gauss = boost::math::quadrature::gauss<Wide, 10>;
    GaussKronrodRule rule;
    std::vector<Wide> all;  // the 21 nodes: 0, then +x_j, -x_j
    for (int j = 0; j <= GaussKronrodRule::kHalf; ++j) {
        rule.nodes[j] = static_cast<double>(Kronrod::abscissa()[j]);
        rule.kronrodWeights[j] = static_cast<double>(Kronrod::weights()[j]);
    }
    // The ten-point rule has no centre node, so 5 weights cover it: gaussWeights[0] goes with
    // nodes[1], gaussWeights[4] with nodes[9].
    for (int j = 0; j < GaussKronrodRule::kHalf / 2; ++j) rule.gaussWeights[j] = static_cast<double>(Gauss::weights()[j]);
    all.push_back(0);
    for (int j = 1; j <= GaussKronrodRule::kHalf; ++j) {
        all.push_back(Kronrod::abscissa()[j]);
        all.push_back(-Kronrod::abscissa()[j]);
    }
    // Lagrange basis polynomials at +1.
    std::vector<Wide> basis(all.size(), Wide(1));
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t k = 0; k < all.size(); ++k) {
            if (k != i) basis[i] *= (1 - all[k]) / (all[i] - all[k]);
        }
    }
    rule.atEnd[0] = static_cast<double>(basis[0]);
    // The centre is its own mirror image; its whole weight is in atEnd[0], and a second share here
    // would count f(0) twice.
    rule.atOppositeEnd[0] = 0.0;
    // For j = 3, basis[5] belongs to +nodes[3] and basis[6] to -nodes[3].
    for (int j = 1; j <= GaussKronrodRule::kHalf; ++j) {
        rule.atEnd[j] = static_cast<double>(basis[2 * j - 1]);
        rule.atOppositeEnd[j] = static_cast<double>(basis[2 * j]);
    }
    return rule;
}

}  // namespace

const GaussKronrodRule& GaussKronrod21() {
    static const GaussKronrodRule rule = MakeRule();
    return rule;
}

}  // namespace numora::tools
