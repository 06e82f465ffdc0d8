#pragma once
// Proleptic Gregorian calendar on the engine's date-time serial: days since
// 1899-12-30, the fraction being the time of day. For negative serials the
// time of day is counted away from zero (-1.25 is 1899-12-29 06:00).

#include <optional>

namespace numora {

struct CalendarDate { int year, month, day; };
struct ClockTime { int hour, minute, second, millisecond; };

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Serial of a date at midnight; nullopt outside years 1..9999 or for an invalid day.
std::optional<double> EncodeDate(int year, int month, int day);
// Fraction of a day; nullopt when a part is out of range (hour 0..23 etc.).
std::optional<double> EncodeTime(int hour, int minute, int second, int millisecond);

// Both decode the time of day rounded to the nearest millisecond; a time that
// rounds up to 24:00 moves the date one day away from zero, so DecodeDate and
// DecodeTime of the same serial always agree. A serial that is not finite or
// lies far beyond any calendar (|serial| > 1e11 days) decodes to the impossible
// date 0-00-00 and the time 00:00:00.000.
CalendarDate DecodeDate(double serial);
ClockTime DecodeTime(double serial);

// Joins a whole-day serial with a time-of-day fraction (0 <= fraction < 1):
// the fraction is added for dates on or after 1899-12-30 and subtracted before
// it, matching how negative serials carry their time.
double ComposeDateTime(double datePart, double timeFraction);

inline constexpr double kMillisecondsPerDay = 86400000.0;

}  // namespace numora
