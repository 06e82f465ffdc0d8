#pragma once
// `TCiclicDiagonal`: a cyclic tridiagonal system of rows 0..N,
//   lower(i)·y(i-1) + diagonal(i)·y(i) + upper(i)·y(i+1) = rhs(i),
// with y(-1) = y(N) and y(N+1) = y(0), solved by the cyclic sweep. Columns
// 4, 5 and 6 of a row hold its sweep coefficients, 7 its solution, 8 and 9
// the auxiliary back-sweep values.

#include "interpolation/sweep_rows.h"

namespace numora::interpolation {

class TCiclicDiagonal : public SweepRows {
public:
    static constexpr int kColumns = 10;
    static constexpr int kSolutionColumn = 7;
    // The largest N accepted: the coefficients stay below 2^31 bytes.
    static constexpr int kMaxSize = 26843543;

    TCiclicDiagonal() : SweepRows(kColumns, kMaxSize) {}

    // As TDiagonal::Solve, for the cyclic system.
    void Solve();
};

}  // namespace numora::interpolation
