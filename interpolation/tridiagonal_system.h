#pragma once
// `TDiagonal`: a tridiagonal system of rows 0..N,
//   lower(i)·y(i-1) + diagonal(i)·y(i) + upper(i)·y(i+1) = rhs(i),
// with y(-1) = y(N+1) = 0, solved by the sweep method. Columns 4 and 5 of a
// row hold its sweep coefficients, column 6 its solution.

#include "interpolation/sweep_rows.h"

namespace numora::interpolation {

class TDiagonal : public SweepRows {
public:
    static constexpr int kColumns = 7;
    static constexpr int kSolutionColumn = 6;
    // The largest N accepted: the coefficients stay below 2^31 bytes.
    static constexpr int kMaxSize = 38347920;

    TDiagonal() : SweepRows(kColumns, kMaxSize) {}

    // Rows 1..N must be strictly diagonally dominant, else `Failed` with
    // "BAD SYSTEM"; so does a solution that is not finite. On success
    // `Failed` is false and `StatusText` empty.
    void Solve();
};

}  // namespace numora::interpolation
