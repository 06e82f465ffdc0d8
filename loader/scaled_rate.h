#pragma once
// A published rate as a `Valute` quotation that holds it exactly. The value
// column keeps four decimals, so a rate with more (GBP 0.82995) is stored
// with its nominal scaled by powers of ten instead of being rounded:
// -10 with 8.2995 says that 10 euros are worth 8.2995 pounds.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace numora::loader {

struct ScaledRate {
    int nominal = -1;
    std::string valueText;  // at most four decimals, "." separator
    std::int64_t units = 0;  // the same value in ten-thousandths, bound as an integer
    bool operator==(const ScaledRate&) const = default;
};

// nullopt unless `rate` is a positive decimal: digits, optionally "." and
// digits, greater than zero, whose scaled form fits the nominal and the
// NUMERIC(18,4) column.
std::optional<ScaledRate> ScaleRate(std::string_view rate);

// Whether two quotations (nominal, value in ten-thousandths) say the same
// rate: 1 euro = 1.3621 is the same as 10 euros = 13.6210.
bool SameRate(int nominalA, std::int64_t unitsA, int nominalB, std::int64_t unitsB);

// A stored quotation read back as the rate the document would write:
// (-10, 82995) is "0.82995", (-1, 15000) is "1.5". A quotation that is not
// one euro's worth scaled by a power of ten keeps both parts: "2 / 1.5".
std::string RateText(int nominal, std::int64_t units);

}  // namespace numora::loader
