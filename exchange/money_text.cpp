/*
 * Reads decimal money text into a whole count of ten-thousandths, digit by digit in integer
 * arithmetic, and gives nullopt once the text or its size does not fit.
 */
#include "exchange/money_text.h"

#include <cctype>
#include <limits>

namespace numora::exchange {

std::optional<std::int64_t> ParseMoneyText(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Accumulated as a negative number so that the 64-bit minimum fits.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t ticks = 0;
    int decimals = -1;  // -1 until the point
    bool anyDigit = false;
    for (char c : text) {
        if (c == '.') {
            if (decimals >= 0) return std::nullopt;
            decimals = 0;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        anyDigit = true;
        const int digit = c - '0';
        if (decimals >= 4) {
            if (digit != 0) return std::nullopt;  // finer than a ten-thousandth
            continue;
        }
        // Tested before multiplying, since signed overflow is undefined; the division rounds
        // toward zero, which makes the bound exact.
        if (ticks < (kMin + digit) / 10) return std::nullopt;
        ticks = ticks * 10 - digit;
        if (decimals >= 0) ++decimals;
    }
    if (!anyDigit) return std::nullopt;
    // Pads to four decimals: "-0.5" arrives as -5 with one decimal and is multiplied by ten three
    // times, giving -5000.
    for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d) {
        if (ticks < kMin / 10) return std::nullopt;
        ticks *= 10;
    }
    if (!negative) {
        // The positive range is one shorter, so the minimum has no positive counterpart.
        if (ticks == kMin) return std::nullopt;
        ticks = -ticks;
    }
    return ticks;
}

}  // namespace numora::exchange
