#pragma once
// Gaussian elimination with partial pivoting over a system of Real or of
// Complex entries, with its determinant.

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

// Solves a·x = b without changing a or b. The pivot of each column is the
// entry of largest magnitude (modulus for complex) from the diagonal down,
// the first one on a tie; a row exchange negates the determinant. Refused:
// a zero pivot, a determinant whose magnitude is below `detTolerance` (an
// absolute threshold), and a determinant or solution that is not finite.
Solution GaussSolve(const TMatrix& a, const TVector& b, double detTolerance);

}  // namespace numora::linsys
