#pragma once
// Equality of two values up to rounding: what the tools use to decide that a
// computed value is "the same" as another (a read-back control variable, an
// interpolation end point, two sides of an equivalence test).

#include "engine/eval_value.h"

namespace numora::workspace {

// The relative tolerance, absolute when one side is exactly 0.
inline constexpr double kEqualityTolerance = 1e-13;

// Both NaN are equal; infinities of one sign are equal; any other NaN or
// infinity is unequal; otherwise |a - b| <= t with t = 1e-13 when a or b is 0,
// else 1e-13 * min(|a|, |b|).
bool TolerantEqualReals(double a, double b);

// Reals by the rule above, complex values part by part, booleans and currency
// exactly; any other pair of kinds (Null and date-time included) is unequal.
bool TolerantEqual(const EvalValue& a, const EvalValue& b);

}  // namespace numora::workspace
