#include "engine/calendar.h"

#include <cmath>
#include <cstdint>

namespace numora {

namespace {

constexpr std::int64_t kMsPerDay = 86400000;
// Beyond this many days from the origin the fraction no longer carries
// milliseconds and years stop fitting an int comfortably.
constexpr double kMaxDecodableSerial = 1e11;

// Day count of a proleptic Gregorian date relative to 1970-01-01 (H. Hinnant's
// civil algorithms: exact for every year, no tables, no floating point).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

CalendarDate CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2 ? 1 : 0)), static_cast<int>(m), static_cast<int>(d)};
}

constexpr std::int64_t kOriginFromEpoch = DaysFromCivil(1899, 12, 30);

struct SplitSerial {
    bool valid;
    std::int64_t days;  // whole days from the origin, after the 24:00 carry
    std::int64_t ms;    // time of day in milliseconds, 0 .. kMsPerDay-1
};

// The one place where a serial is cut into day and time, so that the date and
// the clock of the same value never disagree about a rounded-up midnight.
SplitSerial Split(double serial) {
    if (!std::isfinite(serial) || std::fabs(serial) > kMaxDecodableSerial) return {false, 0, 0};
    const double whole = std::trunc(serial);
    std::int64_t days = static_cast<std::int64_t>(whole);
    std::int64_t ms = std::llround(std::fabs(serial - whole) * static_cast<double>(kMsPerDay));
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        days += serial < 0 ? -1 : 1;
    }
    return {true, days, ms};
}

}  // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kLengths[month - 1];
}

std::optional<double> EncodeDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return static_cast<double>(days - kOriginFromEpoch);
}

std::optional<double> EncodeTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999)
        return std::nullopt;
    const std::int64_t ms = ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
    return static_cast<double>(ms) / static_cast<double>(kMsPerDay);
}

CalendarDate DecodeDate(double serial) {
    const SplitSerial s = Split(serial);
    if (!s.valid) return {0, 0, 0};
    return CivilFromDays(s.days + kOriginFromEpoch);
}

ClockTime DecodeTime(double serial) {
    const SplitSerial s = Split(serial);
    if (!s.valid) return {0, 0, 0, 0};
    const int ms = static_cast<int>(s.ms);
    return {ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000};
}

double ComposeDateTime(double datePart, double timeFraction) {
    return datePart < 0 ? datePart - timeFraction : datePart + timeFraction;
}

}  // namespace numora
