#pragma once
// The checks every statistical and special host function runs on its
// arguments before it computes anything, and the texts it raises.

#include <array>

#include "engine/eval_value.h"

namespace numora::stats {

// Domain texts shared by several functions.
inline constexpr const char* kNotDefined = "Not defined for that value";
inline constexpr const char* kMustBeNonNegative = "Value must be >= 0";
inline constexpr const char* kMustBePositive = "Value must be > 0";
inline constexpr const char* kDegreesOfFreedom = "Degrees of Freedom must be > 0";
inline constexpr const char* kStandardDeviation = "Standard Deviation must be > 0";
inline constexpr const char* kStrictProbability = "Value must be strictly between 0 and 1";
inline constexpr const char* kInclusiveProbability = "Value must be between 0 and 1 inclusive";
inline constexpr const char* kChiSquareProbability = "Value must be strictly between 0.000002 and 0.999998";
inline constexpr const char* kInvalidPermutation = "Invalid Permutation";
inline constexpr const char* kPermutationOverflowed = "Permutation Overflowed";
inline constexpr const char* kInvalidBinomialCoefficient = "Invalid Binomial Coefficient";
inline constexpr const char* kBinomialCoefficientOverflowed = "Binomial Coefficient Overflowed";
inline constexpr const char* kInvalidBinomial = "Invalid Binomial Distribution";
inline constexpr const char* kInvalidPoisson = "Invalid Poisson Distribution";
inline constexpr const char* kFactorialLimit = "Factorial Calculation cannot exceed 1754";
inline constexpr const char* kInvalidExponential = "Invalid Exponential Distribution";

// No function takes more than four arguments.
using Arguments = std::array<double, 4>;

// Which text a fractional integer argument raises.
enum class IntegerText { Common, HermiteOrder };

// An integer argument may carry a fractional part up to this size.
inline constexpr double kIntegerTolerance = 1e-13;

// Runs the three checks in their fixed order over all `count` arguments
// (kind, then NaN, then integrality of the arguments whose bit is set in
// integerMask, bit 0 for the first) and returns the values as doubles, the
// integer ones truncated toward zero. Throws EvalError with the check's text.
Arguments CheckArguments(const EvalValue* const* args, int count, unsigned integerMask, IntegerText text);

}  // namespace numora::stats
