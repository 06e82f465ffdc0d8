#pragma once
// The lines of the Initial matrix and Inverse matrix listings: every entry in
// exponent form with 15 significant digits ('1.00000000000000E+0'), a complex
// entry as 'Complex(re, im)' with both parts so, each entry followed by three
// blanks.

#include <string>

#include "engine/eval_value.h"
#include "linsys/linear_system_types.h"

namespace numora::linsys {

// '-2.50000000000000E-1', '0.00000000000000E+0'; "NAN", "INF", "-INF".
std::string ExponentText(double value);

// One entry without the blanks that follow it.
std::string MatrixEntryText(const EvalValue& value);

std::string MatrixLine(const TVector& entries);

}  // namespace numora::linsys
