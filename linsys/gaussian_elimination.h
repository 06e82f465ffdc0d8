#pragma once
// Gaussian elimination with partial pivoting over a system of Real or of
// Complex entries, with its determinant.

#include <memory>
#include <string>

#include "engine/eval_value.h"
#include "linsys/linear_system_types.h"

namespace numora::linsys {

struct Solution {
    bool solved = false;
    TVector x;                 // NaN entries unless solved
    EvalValue determinant;     // 0 after a zero pivot
    std::string message;       // why it was not solved
};

// The elimination of one matrix, kept so that every further right-hand side
// (the inverse takes one per unknown) costs only its substitutions. The
// pivot of each column is the entry of largest magnitude (modulus for
// complex) from the diagonal down, the first one on a tie; a row exchange
// negates the determinant. Entries that are zero are passed over wherever
// that leaves every result the same to the last bit (a negative zero
// included), so a sparse system costs little more than its nonzero entries.
class GaussFactors {
public:
    // `a` is square, of the size of the right-hand sides to come; with
    // `complex` the arithmetic is complex even when every entry is real.
    explicit GaussFactors(const TMatrix& a, bool complex = false);
    ~GaussFactors();
    GaussFactors(GaussFactors&&) noexcept;
    GaussFactors& operator=(GaussFactors&&) noexcept;

    // Solves a·x = b. Refused: a zero pivot, a determinant whose magnitude is
    // below `detTolerance` (an absolute threshold), and a determinant or
    // solution that is not finite.
    Solution Solve(const TVector& b, double detTolerance) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// Solves a·x = b once, without changing a or b.
Solution GaussSolve(const TMatrix& a, const TVector& b, double detTolerance);

}  // namespace numora::linsys
