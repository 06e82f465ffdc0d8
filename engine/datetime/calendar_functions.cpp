// Calendar functions over date-time serials: parts of a date-time, weeks,
// comparisons, spans, increments and year/month numbers.
//
// A serial before the origin carries its time of day away from zero (-1.25 is
// 1899-12-29 06:00), so plain serial arithmetic runs backwards there. Every
// computation that measures or moves time works on a continuous time axis
// instead (TimeAxis); for serials of 0 and later the axis is the serial itself.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/calendar.h"
#include "engine/datetime/routines.h"

namespace numora::datetime {

namespace {

constexpr double kOneMillisecond = 1.0 / kMillisecondsPerDay;

// Position of a serial on the continuous time axis: whole day plus time of day.
long double TimeAxis(double serial) {
    const double whole = std::trunc(serial);
    return static_cast<long double>(whole) + std::fabs(static_cast<long double>(serial) - whole);
}

double FromTimeAxis(long double t) {
    if (t >= 0.0L) return static_cast<double>(t);
    const long double day = std::floor(t);
    return static_cast<double>(day - (t - day));
}

// Time of day as a fraction 0 <= t < 1. A fraction that rounds to 24:00 at
// the calendar's millisecond resolution is midnight of the next day, as the
// calendar decodes it.
double TimeFraction(double serial) {
    const double t = std::fabs(serial - std::trunc(serial));
    return std::llround(t * kMillisecondsPerDay) >= static_cast<long long>(kMillisecondsPerDay) ? 0.0 : t;
}

struct DateTimeParts {
    CalendarDate date;
    ClockTime clock;
};

DateTimeParts Decode(double serial) {
    const CalendarDate date = DecodeDate(serial);
    if (date.month == 0) FailDateEncode();  // beyond any calendar
    return {date, DecodeTime(serial)};
}

long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// ISO weekday, Monday 1 to Sunday 7 (Sakamoto's rule; floor division keeps it
// right for the years before 1 that the calendar also decodes).
int IsoWeekday(const CalendarDate& d) {
    static constexpr int kMonthOffset[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const long long y = d.year - (d.month < 3 ? 1 : 0);
    long long w = (y + FloorDiv(y, 4) - FloorDiv(y, 100) + FloorDiv(y, 400) + kMonthOffset[d.month - 1] + d.day) % 7;
    if (w < 0) w += 7;  // 0 is Sunday
    return w == 0 ? 7 : static_cast<int>(w);
}

// Serial of a date in years 1..9999, else the date conversion error.
double EncodeOrFail(int year, int month, int day) {
    const std::optional<double> serial = EncodeDate(year, month, day);
    if (!serial) FailDateEncode();
    return *serial;
}

int DayOfYear(const CalendarDate& d) {
    return static_cast<int>(EncodeOrFail(d.year, d.month, d.day) - EncodeOrFail(d.year, 1, 1)) + 1;
}

// The Thursday of the Monday-based week that holds `d`: it decides which year
// and which month the week belongs to.
CalendarDate ThursdayOfWeek(const CalendarDate& d) {
    const double day = EncodeOrFail(d.year, d.month, d.day);
    return DecodeDate(day + (4 - IsoWeekday(d)));
}

int WeekNumberOfYear(const CalendarDate& d) {
    const CalendarDate thursday = ThursdayOfWeek(d);
    // Past December 9999 only the first days of a year remain: week 1.
    if (thursday.year > d.year) return 1;
    return (DayOfYear(thursday) - 1) / 7 + 1;
}

// Whole days already gone in the period that holds the date.
int DaysIntoPeriod(const CalendarDate& d, Period period) {
    switch (period) {
        case Period::Week: return IsoWeekday(d) - 1;
        case Period::Month: return d.day - 1;
        case Period::Year: return DayOfYear(d) - 1;
        default: return 0;
    }
}

// Each larger unit is built on the next smaller one.
double Hours(const DateTimeParts& p, Period period) {
    return p.clock.hour + 24.0 * DaysIntoPeriod(p.date, period);
}
double Minutes(const DateTimeParts& p, Period period) {
    return p.clock.minute + (period == Period::Hour ? 0.0 : 60.0 * Hours(p, period));
}
double Seconds(const DateTimeParts& p, Period period) {
    return p.clock.second + (period == Period::Minute ? 0.0 : 60.0 * Minutes(p, period));
}
double Milliseconds(const DateTimeParts& p, Period period) {
    return p.clock.millisecond + (period == Period::Second ? 0.0 : 1000.0 * Seconds(p, period));
}

int Compare(long double a, long double b, long double equalWithin) {
    if (std::fabs(a - b) < equalWithin) return 0;
    return a < b ? -1 : 1;
}

void SetReal(EvalValue& result, double v) { result = EvalValue::Real(v); }

}  // namespace

BoundRoutine PartOf(Unit unit, Period period) {
    return [unit, period](Args args, int, EvalValue& result) {
        const DateTimeParts p = Decode(DateTimeArg(args, 0));
        switch (unit) {
            case Unit::Hour: return SetReal(result, Hours(p, period));
            case Unit::Minute: return SetReal(result, Minutes(p, period));
            case Unit::Second: return SetReal(result, Seconds(p, period));
            case Unit::MilliSecond: return SetReal(result, Milliseconds(p, period));
        }
    };
}

// --- Spans and counts between two date-times -------------------------------

BoundRoutine Span(long double unitsPerDay) {
    return [unitsPerDay](Args args, int, EvalValue& result) {
        const double a = DateTimeArg(args, 0);
        const double b = DateTimeArg(args, 1);
        SetReal(result, static_cast<double>(std::fabs(TimeAxis(a) - TimeAxis(b)) * unitsPerDay));
    };
}

BoundRoutine Between(long double unitsPerDay) {
    return [unitsPerDay](Args args, int, EvalValue& result) {
        const double a = DateTimeArg(args, 0);
        const double b = DateTimeArg(args, 1);
        const long double span = std::fabs(TimeAxis(a) - TimeAxis(b)) * unitsPerDay;
        long double whole = std::trunc(span);
        // The serials themselves are rounded to double: a span that misses the
        // next whole unit by no more than that rounding (10:00 - 9:00 in hours)
        // reaches it. Serials too coarse for the unit are taken as they are.
        const double larger = std::max(std::fabs(a), std::fabs(b));
        const long double slack = 4.0L * (std::nextafter(larger, INFINITY) - larger) * unitsPerDay;
        if (slack < 0.5L && whole + 1.0L - span <= slack) whole += 1.0L;
        SetReal(result, static_cast<double>(whole));
    };
}

// --- Increments -------------------------------------------------------------

BoundRoutine IncByDays(long double daysPerUnit) {
    return [daysPerUnit](Args args, int, EvalValue& result) {
        const double a = DateTimeArg(args, 0);
        const double n = IncrementCountArg(args);
        result = EvalValue::DateTime(FromTimeAxis(TimeAxis(a) + daysPerUnit * n));
    };
}

BoundRoutine IncByParts(long double partsPerDay) {
    return [partsPerDay](Args args, int, EvalValue& result) {
        const double a = DateTimeArg(args, 0);
        const double n = IncrementCountArg(args);
        result = EvalValue::DateTime(FromTimeAxis((partsPerDay * TimeAxis(a) + n) / partsPerDay));
    };
}

BoundRoutine IncByMonths(int monthsPerUnit) {
    return [monthsPerUnit](Args args, int, EvalValue& result) {
        const double a = DateTimeArg(args, 0);
        const double n = IncrementCountArg(args);
        const DateTimeParts p = Decode(a);
        // Whole months from January of year 0; any count this large leaves the calendar.
        const long double months = 12.0L * p.date.year + (p.date.month - 1) + static_cast<long double>(n) * monthsPerUnit;
        if (!(std::fabs(months) < 1e9L)) FailDateEncode();
        const long long total = static_cast<long long>(months);
        const int year = static_cast<int>(FloorDiv(total, 12));
        const int month = static_cast<int>(total - 12LL * year) + 1;
        const int day = std::min(p.date.day, numora::DaysInMonth(year, month));
        result = EvalValue::DateTime(ComposeDateTime(EncodeOrFail(year, month, day), TimeFraction(a)));
    };
}

// --- Parts of one date-time -----------------------------------------------

void DateOf(Args args, int, EvalValue& result) {
    result = EvalValue::DateTime(std::trunc(DateTimeArg(args, 0)) + 0.0);
}

void TimeOf(Args args, int, EvalValue& result) {
    const double a = DateTimeArg(args, 0);
    result = EvalValue::DateTime(std::fabs(a - std::trunc(a)));
}

void YearOf(Args args, int, EvalValue& result) { SetReal(result, Decode(DateTimeArg(args, 0)).date.year); }
void MonthOf(Args args, int, EvalValue& result) { SetReal(result, Decode(DateTimeArg(args, 0)).date.month); }
void DayOfTheMonth(Args args, int, EvalValue& result) { SetReal(result, Decode(DateTimeArg(args, 0)).date.day); }

void DayOfTheWeek(Args args, int, EvalValue& result) {
    SetReal(result, IsoWeekday(Decode(DateTimeArg(args, 0)).date));
}

void DayOfTheYear(Args args, int, EvalValue& result) {
    SetReal(result, DayOfYear(Decode(DateTimeArg(args, 0)).date));
}

void DaysInMonth(Args args, int, EvalValue& result) {
    const CalendarDate d = Decode(DateTimeArg(args, 0)).date;
    SetReal(result, numora::DaysInMonth(d.year, d.month));
}

void DaysInYear(Args args, int, EvalValue& result) {
    SetReal(result, numora::IsLeapYear(Decode(DateTimeArg(args, 0)).date.year) ? 366 : 365);
}

void WeekOfTheYear(Args args, int, EvalValue& result) {
    SetReal(result, WeekNumberOfYear(Decode(DateTimeArg(args, 0)).date));
}

void WeekOfTheMonth(Args args, int, EvalValue& result) {
    const CalendarDate thursday = ThursdayOfWeek(Decode(DateTimeArg(args, 0)).date);
    SetReal(result, (thursday.day - 1) / 7 + 1);
}

void NthDayOfWeek(Args args, int, EvalValue& result) {
    SetReal(result, (Decode(DateTimeArg(args, 0)).date.day - 1) / 7 + 1);
}

// --- Comparisons and predicates --------------------------------------------

void CompareDate(Args args, int, EvalValue& result) {
    const double a = DateTimeArg(args, 0);
    const double b = DateTimeArg(args, 1);
    SetReal(result, Compare(std::trunc(a), std::trunc(b), 0.5L));
}

void CompareDateTime(Args args, int, EvalValue& result) {
    const double a = DateTimeArg(args, 0);
    const double b = DateTimeArg(args, 1);
    SetReal(result, Compare(TimeAxis(a), TimeAxis(b), kOneMillisecond));
}

void CompareTime(Args args, int, EvalValue& result) {
    const double a = DateTimeArg(args, 0);
    const double b = DateTimeArg(args, 1);
    SetReal(result, Compare(std::fabs(a - std::trunc(a)), std::fabs(b - std::trunc(b)), kOneMillisecond));
}

void IsInLeapYear(Args args, int, EvalValue& result) {
    result = EvalValue::Boolean(numora::IsLeapYear(Decode(DateTimeArg(args, 0)).date.year));
}

void IsPM(Args args, int, EvalValue& result) {
    result = EvalValue::Boolean(Decode(DateTimeArg(args, 0)).clock.hour > 11);
}

// The day of a serial is its whole part on both sides of the origin.
void IsSameDay(Args args, int, EvalValue& result) {
    const double a = DateTimeArg(args, 0);
    const double b = DateTimeArg(args, 1);
    result = EvalValue::Boolean(std::trunc(a) == std::trunc(b));
}

void IsToday(Args args, int, EvalValue& result) {
    const double a = DateTimeArg(args, 0);
    result = EvalValue::Boolean(std::trunc(a) == std::trunc(LocalNow()));
}

void SameDate(Args args, int, EvalValue& result) {
    const double a = DateTimeArg(args, 0);
    const double b = DateTimeArg(args, 1);
    result = EvalValue::Boolean(std::trunc(a) == std::trunc(b));
}

void SameTime(Args args, int, EvalValue& result) {
    const double a = DateTimeArg(args, 0);
    const double b = DateTimeArg(args, 1);
    result = EvalValue::Boolean(std::fabs(std::fabs(a - std::trunc(a)) - std::fabs(b - std::trunc(b))) <
                                kOneMillisecond);
}

void SameDateTime(Args args, int, EvalValue& result) {
    const double a = DateTimeArg(args, 0);
    const double b = DateTimeArg(args, 1);
    result = EvalValue::Boolean(std::fabs(TimeAxis(a) - TimeAxis(b)) < kOneMillisecond);
}

// --- Replacing parts -------------------------------------------------------

void ReplaceDate(Args args, int, EvalValue& result) {
    const double a = DateTimeArg(args, 0);
    const double b = DateTimeArg(args, 1);
    result = EvalValue::DateTime(ComposeDateTime(std::trunc(b) + 0.0, std::fabs(a - std::trunc(a))));
}

void ReplaceTime(Args args, int, EvalValue& result) {
    const double a = DateTimeArg(args, 0);
    const double b = DateTimeArg(args, 1);
    result = EvalValue::DateTime(ComposeDateTime(std::trunc(a) + 0.0, std::fabs(b - std::trunc(b))));
}

// --- Year and month numbers ------------------------------------------------

void IsLeapYear(Args args, int, EvalValue& result) {
    result = EvalValue::Boolean(numora::IsLeapYear(WordArg(args, 0, "Incorrect word type for the parameter ")));
}

void DaysInAYear(Args args, int, EvalValue& result) {
    SetReal(result, numora::IsLeapYear(WordArg(args, 0, "Incorrect word type for the parameter ")) ? 366 : 365);
}

void WeeksInAYear(Args args, int, EvalValue& result) {
    const int year = WordArg(args, 0, "Incorrect word type for the parameter ");
    EncodeOrFail(year, 1, 1);
    const int weekday = IsoWeekday({year, 1, 1});
    const bool longYear = weekday == 4 || (weekday == 3 && numora::IsLeapYear(year));
    SetReal(result, longYear ? 53 : 52);
}

void DaysInAMonth(Args args, int, EvalValue& result) {
    const int year = WordArg(args, 0, "Incorrect word type for the parameter  1");
    const int month = WordArg(args, 1, "Incorrect word type for the parameter  2");
    if (month < 1 || month > 12) throw EvalError("Incorrect month for the parameter  2");
    SetReal(result, numora::DaysInMonth(year, month));
}

}  // namespace numora::datetime
