#include "loader/scaled_rate.h"

#include <algorithm>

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
    if (!AllDigits(whole) || (point != std::string_view::npos && !AllDigits(fraction))) return std::nullopt;
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);

    // Move the decimals beyond the fourth into the nominal.
    const std::size_t extra = fraction.size() > 4 ? fraction.size() - 4 : 0;
    constexpr std::size_t kMaxExtra = 9;  // -10^9 still fits the INTEGER nominal
    if (extra > kMaxExtra) return std::nullopt;
    std::string digits = std::string(whole) + std::string(fraction.substr(0, extra));
    std::string decimals(fraction.substr(extra));
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty() && decimals.find_first_not_of('0') == std::string::npos) return std::nullopt;  // zero
    if (digits.empty()) digits = "0";
    if (digits.size() > 14) return std::nullopt;  // NUMERIC(18,4): 14 integer digits

    int nominal = -1;
    for (std::size_t i = 0; i < extra; ++i) nominal *= 10;
    return ScaledRate{nominal, decimals.empty() ? digits : digits + "." + decimals};
}

}  // namespace numora::loader
