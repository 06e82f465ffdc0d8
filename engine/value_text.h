#pragma once
// Locale-independent text of engine values.

#include <string>

#include "engine/eval_value.h"

namespace numora {

// "Null", "True", "1.5", "1E20", "Complex(1, -2)", "12.14.2026:10:05:03PM", ...
std::string ValueToText(const EvalValue& value);

// A double in the general form: at most 15 significant digits, no trailing zeros,
// scientific below 0.00001 or beyond 15 integer digits, "INF", "-INF", "NAN".
std::string RealToText(double value);

// Currency ticks (ten-thousandths) as a plain decimal with at most four decimals.
std::string CurrencyToText(std::int64_t ticks);

}  // namespace numora
