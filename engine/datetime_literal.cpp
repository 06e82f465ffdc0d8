#include "engine/datetime_literal.h"

#include <optional>

#include "engine/calendar.h"

// How literals are read:
// - month.day.year: month and day have one or two digits; a year of one or two
//   digits yy means 2000+yy when yy < 50, else 1900+yy; three or four digits
//   are taken as written (so "1.1.024" is the year 24). Years run 1..9999.
// - hours:minutes[:seconds] with one or two digits each, optionally followed
//   directly by "am" or "pm". Without the suffix hours are 0..23; with it
//   1..12, where 12am is 00 and 12pm is 12. Minutes and seconds are 0..59.
// - A date that does not exist or a time out of range is refused with
//   "'<date>' is not a valid date" or "'<time>' is not a valid time".
// - A time alone is a fraction of a day (date part 0); a date with a time is
//   the date's serial joined with that fraction.
// - The shape checks come first and give "Incorrect datetime type": a "." must
//   be followed by a second "." somewhere, and the first ":" of a dated literal
//   must come two to five characters after the second "." and not be last.

namespace numora {

namespace {

constexpr const char* kIncorrectType = "Incorrect datetime type";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One to maxDigits decimal digits and nothing else.
std::optional<int> ReadNumber(std::string_view text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<double> ReadDate(std::string_view text, std::size_t firstDot, std::size_t secondDot) {
    const auto month = ReadNumber(text.substr(0, firstDot), 2);
    const auto day = ReadNumber(text.substr(firstDot + 1, secondDot - firstDot - 1), 2);
    const std::string_view yearText = text.substr(secondDot + 1);
    auto year = ReadNumber(yearText, 4);
    if (!month || !day || !year) return std::nullopt;
    if (yearText.size() <= 2) *year += *year < 50 ? 2000 : 1900;
    return EncodeDate(*year, *month, *day);
}

std::optional<double> ReadTime(std::string_view text) {
    int suffix = 0;  // 0 none, 1 am, 2 pm
    if (text.size() >= 2) {
        const std::string_view tail = text.substr(text.size() - 2);
        if (tail == "am" || tail == "AM" || tail == "Am" || tail == "aM") suffix = 1;
        if (tail == "pm" || tail == "PM" || tail == "Pm" || tail == "pM") suffix = 2;
        if (suffix != 0) text.remove_suffix(2);
    }
    int parts[3] = {0, 0, 0};
    int count = 0;
    for (;;) {
        const std::size_t colon = text.find(':');
        if (count == 3) return std::nullopt;
        const auto part = ReadNumber(text.substr(0, colon), 2);
        if (!part) return std::nullopt;
        parts[count++] = *part;
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
    }
    if (count < 2) return std::nullopt;
    int hour = parts[0];
    if (suffix != 0) {
        if (hour < 1 || hour > 12) return std::nullopt;
        hour = hour % 12 + (suffix == 2 ? 12 : 0);
    }
    return EncodeTime(hour, parts[1], parts[2], 0);
}

std::string Quoted(std::string_view text, const char* what) {
    std::string out = "'";
    out += text;
    out += "' is not a valid ";
    out += what;
    return out;
}

}  // namespace

bool IsDateTimeLiteral(std::string_view text) {
    int dots = 0;
    bool colonOrLetter = false;
    for (char c : text) {
        if (IsDigit(c)) continue;
        if (c == '.')
            ++dots;
        else if (c == ':' || c == 'a' || c == 'm' || c == 'p')
            colonOrLetter = true;
        else
            return false;
    }
    const bool hasSeparator = dots > 0 || text.find(':') != std::string_view::npos;
    // Within this alphabet a number is digits with at most one ".".
    const bool isNumber = !colonOrLetter && dots <= 1;
    return hasSeparator && !isNumber;
}

bool ParseDateTimeLiteral(std::string_view text, double& serial, std::string& error) {
    const std::size_t firstDot = text.find('.');
    if (firstDot == std::string_view::npos) {
        const auto time = ReadTime(text);
        if (!time) {
            error = Quoted(text, "time");
            return false;
        }
        serial = *time;
        return true;
    }

    const std::size_t secondDot = text.find('.', firstDot + 1);
    if (secondDot == std::string_view::npos) {
        error = kIncorrectType;
        return false;
    }
    std::string_view datePart = text;
    std::string_view timePart;
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        if (colon < secondDot + 2 || colon > secondDot + 5 || colon + 1 == text.size()) {
            error = kIncorrectType;
            return false;
        }
        datePart = text.substr(0, colon);
        timePart = text.substr(colon + 1);
    }

    const auto date = ReadDate(datePart, firstDot, secondDot);
    if (!date) {
        error = Quoted(datePart, "date");
        return false;
    }
    double fraction = 0;
    if (!timePart.empty()) {
        const auto time = ReadTime(timePart);
        if (!time) {
            error = Quoted(timePart, "time");
            return false;
        }
        fraction = *time;
    }
    serial = ComposeDateTime(*date, fraction);
    return true;
}

}  // namespace numora
