#pragma once
// Date and time literals of expression text: month.day.year, with an optional
// ":hours:minutes[:seconds][am|pm]", or a time of day alone.

#include <string>
#include <string_view>

namespace numora {

// Only digits and ".", ":", "a", "m", "p", at least one "." or ":", and not a number.
bool IsDateTimeLiteral(std::string_view text);

// Reads a literal (lower case) into a date-time serial. On failure returns false
// and sets `error` to the message ("Incorrect datetime type", or why the date or
// time could not be read).
bool ParseDateTimeLiteral(std::string_view text, double& serial, std::string& error);

}  // namespace numora
