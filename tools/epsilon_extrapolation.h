#pragma once
// Wynn's epsilon algorithm on a sequence of approximations to an integral
// (the totals after each level of halving at a singular point): the limit
// it points to and an estimate of that limit's error, judged by how the
// last few limits agree.

#include <array>
#include <vector>

namespace numora::tools {

class EpsilonExtrapolation {
public:
    struct Estimate {
        double value;
        double error;  // infinite until there are enough terms to judge
    };

    // Adds the next term of the sequence and extrapolates.
    Estimate Add(double term);
    // Terms held in the table (it drops the unusable part when it sees
    // irregular behaviour, and keeps at most kMaxTerms).
    int Size() const { return static_cast<int>(table_.size()); }

private:
    static constexpr int kMaxTerms = 50;
    std::vector<double> table_;
    std::array<double, 3> lastResults_{};
    int calls_ = 0;
};

}  // namespace numora::tools
