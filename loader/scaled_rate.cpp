/*
 * Converts decimal text to an exact pair of nominal and ten-thousandths, compares such pairs and
 * writes them back as text. A nominal of -10^k means the value is divided by 10^k, which keeps
 * decimals beyond the fourth: "0.00012345" becomes nominal -10000 and 12345 units, and RateText
 * restores it.
 */
#include "loader/scaled_rate.h"

#include <algorithm>
#include <cstdlib>

#include "loader/firebird_tables.h"

namespace numora::loader {
namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<ScaledRate> ScaleRate(std::string_view rate) {
    const auto point = rate.find('.');
    std::string_view whole = rate.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : rate.substr(point + 1);
    // Signs, blanks, exponents, "1." and ".5" are all refused here.
    if (!AllDigits(whole) || (point != std::string_view::npos && !AllDigits(fraction))) return std::nullopt;
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);

    // Move the decimals beyond the fourth into the nominal.
    const std::size_t extra = fraction.size() > 4 ? fraction.size() - 4 : 0;
    constexpr std::size_t kMaxExtra = 9;  // -10^9 still fits the INTEGER nominal
    if (extra > kMaxExtra) return std::nullopt;
    std::string digits = std::string(whole) + std::string(fraction.substr(0, extra));
    std::string decimals(fraction.substr(extra));
    // find_first_not_of gives npos for all zeros; min() then erases the whole string.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty() && decimals.find_first_not_of('0') == std::string::npos) return std::nullopt;  // zero
    if (digits.empty()) digits = "0";
    // Counted after the shift: "12345678901.12345678" has 11 + 4 digits and is refused.
    if (digits.size() > 14) return std::nullopt;  // NUMERIC(18,4): 14 integer digits

    // 14 + 4 digits stay below 2^63: integer arithmetic, no rounding anywhere.
    std::int64_t units = 0;
    // Padding to four decimals makes "1.5" 15000 units.
    for (char c : digits + decimals + std::string(4 - decimals.size(), '0')) units = units * 10 + (c - '0');
    int nominal = -1;
    for (std::size_t i = 0; i < extra; ++i) nominal *= 10;
    return ScaledRate{nominal, decimals.empty() ? digits : digits + "." + decimals, units};
}

bool SameRate(int nominalA, std::int64_t unitsA, int nominalB, std::int64_t unitsB) {
    // Same direction, and v/|n| equal: compared crosswise, exactly.
    if ((nominalA < 0) != (nominalB < 0) || nominalA == 0 || nominalB == 0) return false;
    // Units near 10^18 times a nominal of 10^9 would overflow 64 bits.
    return static_cast<__int128>(unitsA) * std::abs(nominalB) == static_cast<__int128>(unitsB) * std::abs(nominalA);
}

std::string RateText(int nominal, std::int64_t units) {
    long long magnitude = std::abs(static_cast<long long>(nominal));
    std::size_t shift = 0;
    while (magnitude > 1 && magnitude % 10 == 0) {
        magnitude /= 10;
        ++shift;
    }
    // Only -10^k can be written as one decimal; a nominal such as 100 or -25 is shown as stored.
    if (nominal >= 0 || magnitude != 1 || units < 0) {
        return "nominal " + std::to_string(nominal) + ", value " + MoneyText(units);
    }
    // units / 10^(4 + shift), written without trailing zeros.
    std::string digits = std::to_string(units);
    const std::size_t decimals = 4 + shift;
    // Leaves at least one digit before the point.
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - decimals, ".");
    while (digits.back() == '0') digits.pop_back();
    // 20000 units at nominal -1 go from "2.0000" to "2." to "2".
    if (digits.back() == '.') digits.pop_back();
    return digits;
}

}  // namespace numora::loader
