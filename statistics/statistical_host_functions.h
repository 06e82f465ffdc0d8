#pragma once
// The 56 statistical and special functions as host-function records, ready to
// be registered into any engine.

#include <cstddef>

#include "engine/host_function.h"

namespace numora::stats {

// The records in the order of the workspace's host-function table: InverseGamma
// to Hermite, then NormalZ to BinomialCoeff. Each has call kind 1, its argument
// count and a bound routine that sets its result to Null, checks the arguments,
// and stores a Real or throws: EvalError with the function's text, MathError
// for an overflow (1), a logarithm of 0 (4) or an undefined value (5).
TUserFuncArray StatisticalHostFunctions();

// The workspace's table puts "Lagrange" and "CubicSpline" after this many
// leading records (InverseGamma .. Hermite); other engines take the records
// as they come.
inline constexpr std::size_t kSpecialFunctionCount = 9;

}  // namespace numora::stats
