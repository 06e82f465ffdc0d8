#pragma once
// A published rate as a `Valute` quotation that holds it exactly. The value
// column keeps four decimals, so a rate with more (GBP 0.82995) is stored
// with its nominal scaled by powers of ten instead of being rounded:
// -10 with 8.2995 says that 10 euros are worth 8.2995 pounds.

#include <optional>
#include <string>
#include <string_view>

namespace numora::loader {

struct ScaledRate {
    int nominal = -1;
    std::string valueText;  // at most four decimals, "." separator
    bool operator==(const ScaledRate&) const = default;
};

// nullopt unless `rate` is a positive decimal: digits, optionally "." and
// digits, greater than zero, whose scaled form fits the nominal and the
// NUMERIC(18,4) column.
std::optional<ScaledRate> ScaleRate(std::string_view rate);

}  // namespace numora::loader
