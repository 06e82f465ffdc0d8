/*
 * Turns engine values into text that does not depend on the locale, choosing the form by the
 * value's kind. Reals are first rounded to a digit string and a decimal exponent, from which
 * either plain or scientific notation is assembled. Currency is formatted with integer arithmetic
 * alone, so no rounding occurs. Dates are split into calendar and clock fields and padded to fixed
 * widths.
 */
#include "engine/value_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/calendar.h"

namespace numora {

namespace {

// Any decimal number with this many digits survives a round trip through a double, so the noise of
// binary fractions stays out of the text.
constexpr int kSignificantDigits = 15;

// The width is a minimum: 7 in width 2 gives "07", while a longer number is written in full.
void AppendPadded(std::string& out, int value, int width) {
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    for (int n = static_cast<int>(end - buf); n < width; ++n) out.push_back('0');
    out.append(buf, end);
}

// 'MM.DD.YYYY', plus ':hh:mm:ssAM' unless the time rounds to exact midnight.
// Serials whose date falls outside years 1..9999 have no calendar text.
std::string DateTimeToText(double serial) {
    const CalendarDate date = DecodeDate(serial);
    if (date.year < 1 || date.year > 9999) return "No conversion";
    std::string out;
    AppendPadded(out, date.month, 2);
    out.push_back('.');
    AppendPadded(out, date.day, 2);
    out.push_back('.');
    AppendPadded(out, date.year, 4);

    const ClockTime t = DecodeTime(serial);
    // Milliseconds are not printed but do count here: half a second past midnight still gets its
    // ":12:00:00AM".
    if (t.hour == 0 && t.minute == 0 && t.second == 0 && t.millisecond == 0) return out;
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    out.push_back(':');
    AppendPadded(out, hour12, 2);
    out.push_back(':');
    AppendPadded(out, t.minute, 2);
    out.push_back(':');
    AppendPadded(out, t.second, 2);
    out += t.hour < 12 ? "AM" : "PM";
    return out;
}

}  // namespace

std::string RealToText(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return "0";  // also -0

    // Round to 15 significant digits first; the form is chosen from the rounded
    // exponent, so 999999999999999.9 becomes 1E15 rather than 16 digits.
    char buf[64];
    // The precision counts digits after the point, so one less than the wanted total is passed.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                                   kSignificantDigits - 1);
    (void)ec;
    const std::string_view sci(buf, static_cast<std::size_t>(end - buf));  // d.ddddddddddddddde[+-]xx
    const std::size_t ePos = sci.find('e');
    std::string digits;
    digits.push_back(sci[0]);
    digits.append(sci.substr(2, ePos - 2));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = 0;
    std::string_view expText = sci.substr(ePos + 1);
    // std::from_chars accepts a minus sign but not a plus sign.
    if (expText.front() == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

    std::string out;
    if (value < 0) out.push_back('-');
    const int n = static_cast<int>(digits.size());
    // 0.00001 has exponent -5 and stays plain, while 0.000001 becomes "1E-6". At the other end, 15
    // integer digits are the longest plain form.
    if (exponent < -5 || exponent >= kSignificantDigits) {
        out.push_back(digits[0]);
        if (n > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out.push_back('E');
        char ebuf[8];
        auto [eend, eec] = std::to_chars(ebuf, ebuf + sizeof ebuf, exponent);
        (void)eec;
        out.append(ebuf, eend);
    } else if (exponent < 0) {
        out += "0.";
        // For 0.0015 the digits are "15" and the exponent is -3, so two zeros follow the point.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else if (n <= exponent + 1) {
        out += digits;
        // Restores the trailing zeros stripped above: 1200 has digits "12" and exponent 3, so two
        // are added.
        out.append(static_cast<std::size_t>(exponent + 1 - n), '0');
    } else {
        // For 12.5 the digits are "125" and the exponent is 1, so the point goes after the second
        // digit.
        out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
        out.push_back('.');
        out.append(digits, static_cast<std::size_t>(exponent + 1));
    }
    return out;
}

std::string CurrencyToText(std::int64_t ticks) {
    // Magnitude in unsigned arithmetic so that the most negative count works too.
    const std::uint64_t magnitude =
        ticks < 0 ? ~static_cast<std::uint64_t>(ticks) + 1 : static_cast<std::uint64_t>(ticks);
    std::string out;
    if (ticks < 0) out.push_back('-');
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude / 10000);
    (void)ec;
    out.append(buf, end);
    unsigned fraction = static_cast<unsigned>(magnitude % 10000);
    if (fraction != 0) {
        char dec[4];
        // Filling all four places from the back keeps inner zeros: 10005 ticks give "1.0005".
        // Trailing zeros are then cut, so 15000 gives "1.5"; the cut ends because the fraction is
        // not zero.
        for (int i = 3; i >= 0; --i) {
            dec[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        int len = 4;
        while (dec[len - 1] == '0') --len;
        out.push_back('.');
        out.append(dec, static_cast<std::size_t>(len));
    }
    return out;
}

std::string ValueToText(const EvalValue& value) {
    switch (value.kind) {
        case ValueKind::Null:
            return "Null";
        case ValueKind::Real:
            return RealToText(value.real);
        case ValueKind::Complex:
            return "Complex(" + RealToText(value.complex.re) + ", " + RealToText(value.complex.im) + ")";
        case ValueKind::Currency:
            return CurrencyToText(value.currency);
        case ValueKind::Boolean:
            return value.boolean ? "True" : "False";
        case ValueKind::DateTime:
            return DateTimeToText(value.real);
    }
    // Reached when the kind matches none of the cases above.
    return "No conversion";
}

}  // namespace numora
