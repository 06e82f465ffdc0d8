// Calendar functions: argument checks and messages, parts of a date-time, ISO
// weeks, comparisons, spans, increments, replacing parts, year and month
// numbers, and date-times before 1899-12-30. Literals are month.day.year.
// Expected parts and week numbers were worked out with Python's datetime.

#include <gtest/gtest.h>

#include "datetime_test_support.h"

namespace numora {
namespace {

using dt_test::CheckTable;

// A row pairs an expression with the text it must give, and a failure reads as "fails: " and the
// message. CompareDate(5, true) has two wrong arguments and reports the first, so the order of the
// checks is part of the contract.
TEST(CalendarChecks, DateTimeArgumentsInOrder) {
    CheckTable({
        {"YearOf(2024)", "fails: Incorrect DateTime type for the parameter 1"},
        {"DateOf(true)", "fails: Incorrect DateTime type for the parameter 1"},
        {"DaysBetween(1.1.2004, 5)", "fails: Incorrect DateTime type for the parameter 2"},
        {"CompareDate(5, true)", "fails: Incorrect DateTime type for the parameter 1"},
        {"ReplaceTime(1.1.2004, real2curr(1))", "fails: Incorrect DateTime type for the parameter 2"},
        {"SameDateTime(complex(1, 2), 1.1.2004)", "fails: Incorrect DateTime type for the parameter 1"},
        {"IsToday(null)", "fails: Incorrect DateTime type for the parameter 1"},
    });
}

TEST(CalendarChecks, IncrementCount) {
    // Nearness to a whole number is judged after truncation: -2.00000000000001 leaves almost
    // nothing and counts as -2, while -1.99999999999999 truncates to -1, leaves nearly a whole
    // unit and is refused. An excess of 1e-10 is already too much. Currency values pass as counts;
    // booleans, date-times, nan and infinity do not. The doubled spaces belong to the expected
    // message.
    CheckTable({
        // Within the engine's zero of a whole number the count is accepted and truncated.
        {"IncDay(1.1.2004, 2.00000000000001)", "01.03.2004"},
        {"IncDay(1.1.2004, -2.00000000000001)", "12.30.2003"},
        {"IncDay(1.1.2004, -1.99999999999999)", "fails: Incorrect  integer for the parameter  2"},
        {"IncDay(1.1.2004, real2curr(3))", "01.04.2004"},
        {"IncDay(1.1.2004, 2.5)", "fails: Incorrect  integer for the parameter  2"},
        {"IncMonth(1.1.2004, 1.0000000001)", "fails: Incorrect  integer for the parameter  2"},
        {"IncHour(1.1.2004, true)", "fails: Incorrect  integer for the parameter  2"},
        {"IncYear(1.1.2004, 1.1.2004)", "fails: Incorrect  integer for the parameter  2"},
        {"IncWeek(1.1.2004, nan)", "fails: Incorrect  integer for the parameter  2"},
        {"IncSecond(1.1.2004, inf)", "fails: Incorrect  integer for the parameter  2"},
        // The date-time is checked first.
        {"IncMinute(5, 2.5)", "fails: Incorrect DateTime type for the parameter 1"},
    });
}

TEST(CalendarChecks, YearAndMonthNumbers) {
    // An argument must first be a real number, then a whole number in 0..65535, and a month must
    // also lie in 1..12. Each argument passes its type and word checks before the next one is
    // looked at, so DaysInAMonth(2000.5, true) complains about the year and not about the boolean.
    // The functions with one argument end the word message without a number, trailing space
    // included.
    CheckTable({
        {"IsLeapYear(true)", "fails: Incorrect real type for the parameter 1"},
        {"IsLeapYear(1.1.2004)", "fails: Incorrect real type for the parameter 1"},
        {"IsLeapYear(65536)", "fails: Incorrect word type for the parameter "},
        {"IsLeapYear(-1)", "fails: Incorrect word type for the parameter "},
        {"DaysInAYear(2000.5)", "fails: Incorrect word type for the parameter "},
        {"WeeksInAYear(complex(2000, 0))", "fails: Incorrect real type for the parameter 1"},
        {"DaysInAMonth(true, 2)", "fails: Incorrect real type for the parameter 1"},
        {"DaysInAMonth(2000, true)", "fails: Incorrect real type for the parameter 2"},
        {"DaysInAMonth(70000, 2)", "fails: Incorrect word type for the parameter  1"},
        {"DaysInAMonth(2000, -1)", "fails: Incorrect word type for the parameter  2"},
        {"DaysInAMonth(2000.5, true)", "fails: Incorrect word type for the parameter  1"},
        {"DaysInAMonth(2000, 13)", "fails: Incorrect month for the parameter  2"},
        {"DaysInAMonth(2000, 0)", "fails: Incorrect month for the parameter  2"},
    });
}

TEST(CalendarParts, OfOneDateTime) {
    // Thursday, February 29, 2024, 13:45:30.250
    const std::string a = "IncMilliSecond(2.29.2024:13:45:30, 250)";
    // Sunday, December 31, 2023, 23:59:59.999
    const std::string b = "IncMilliSecond(1.1.2024, -1)";
    // ofA and ofB are the texts expected for the two moments above. The second is the last
    // millisecond of its day, week, month and year at once, so its counters stand at their highest
    // value for such a period, where an error of one unit would spill over.
    struct PartCase {
        const char* function;
        const char* ofA;
        const char* ofB;
    };
    // Days count from 1 and the week starts on Monday, but hours and smaller units count from 0.
    // For Thursday, February 29 at 13:45 three full days precede in the week, so the hour of the
    // week is 3 * 24 + 13 = 85 and its minute 85 * 60 + 45 = 5145. In the month it is 28 * 24 + 13
    // = 685. The milliseconds of a year reach 31535999999, which does not fit in 32 bits.
    const std::vector<PartCase> cases = {
        {"YearOf", "2024", "2023"},
        {"MonthOf", "2", "12"},
        {"DayOfTheMonth", "29", "31"},
        {"DayOfTheWeek", "4", "7"},
        {"DayOfTheYear", "60", "365"},
        {"HourOfTheDay", "13", "23"},
        {"HourOfTheWeek", "85", "167"},
        {"HourOfTheMonth", "685", "743"},
        {"HourOfTheYear", "1429", "8759"},
        {"MinuteOfTheHour", "45", "59"},
        {"MinuteOfTheDay", "825", "1439"},
        {"MinuteOfTheWeek", "5145", "10079"},
        {"MinuteOfTheMonth", "41145", "44639"},
        {"MinuteOfTheYear", "85785", "525599"},
        {"SecondOfTheMinute", "30", "59"},
        {"SecondOfTheHour", "2730", "3599"},
        {"SecondOfTheDay", "49530", "86399"},
        {"SecondOfTheWeek", "308730", "604799"},
        {"SecondOfTheMonth", "2468730", "2678399"},
        {"SecondOfTheYear", "5147130", "31535999"},
        {"MilliSecondOfTheSecond", "250", "999"},
        {"MilliSecondOfTheMinute", "30250", "59999"},
        {"MilliSecondOfTheHour", "2730250", "3599999"},
        {"MilliSecondOfTheDay", "49530250", "86399999"},
        {"MilliSecondOfTheWeek", "308730250", "604799999"},
        {"MilliSecondOfTheMonth", "2468730250", "2678399999"},
        {"MilliSecondOfTheYear", "5147130250", "31535999999"},
        {"NthDayOfWeek", "5", "5"},
        {"DaysInMonth", "29", "31"},
        {"DaysInYear", "366", "365"},
        {"IsInLeapYear", "True", "False"},
        {"IsPM", "True", "True"},
        {"WeekOfTheYear", "9", "52"},
        {"DateOf", "02.29.2024", "12.31.2023"},
        {"TimeOf", "12.30.1899:01:45:30PM", "12.30.1899:11:59:59PM"},
    };
    // One evaluator serves all the rows, so a result or error left over from one expression would
    // show up in the next.
    TKestroDateTimeEval e;
    for (const PartCase& c : cases) {
        // a and b hold expression text, not results, so IncMilliSecond is evaluated inside each
        // call and supplies the milliseconds that the plain literal lacks.
        EXPECT_EQ(dt_test::Eval(e, std::string(c.function) + "(" + a + ")"), c.ofA) << c.function;
        EXPECT_EQ(dt_test::Eval(e, std::string(c.function) + "(" + b + ")"), c.ofB) << c.function;
    }
}

TEST(CalendarParts, DayBoundaries) {
    // Noon itself is already PM, and a late clock time does not push the day of the year forward.
    // NthDayOfWeek depends on the day of the month alone: days 1 to 7 give 1, and day 8 starts 2.
    // December 30, 1899 is serial 0, a Saturday, which ties the weekday count to the origin.
    CheckTable({
        {"DayOfTheWeek(12.31.2023)", "7"},
        {"DayOfTheWeek(1.1.2024)", "1"},
        {"DayOfTheWeek(12.30.1899)", "6"},
        {"DayOfTheWeek(1.1.0001)", "1"},
        {"DayOfTheWeek(12.31.9999)", "5"},
        {"IsPM(1.1.2024:11:59:59)", "False"},
        {"IsPM(1.1.2024:12:00)", "True"},
        {"DayOfTheYear(12.31.2024)", "366"},
        {"DayOfTheYear(1.1.2024:23:59)", "1"},
        {"NthDayOfWeek(2.7.2024)", "1"},
        {"NthDayOfWeek(2.8.2024)", "2"},
        {"DaysInMonth(2.1.1900)", "28"},
        {"DaysInMonth(4.30.2023)", "30"},
        {"DaysInYear(6.1.1900)", "365"},
        {"DaysInYear(6.1.2000)", "366"},
    });
}

TEST(CalendarWeeks, IsoWeekOfTheYear) {
    // A week belongs to the year that holds its Thursday. January 1, 2005 is a Saturday whose
    // Thursday is December 30, 2004, hence week 53 of the old year. December 31, 2007 is a Monday
    // whose Thursday is January 3, 2008, hence week 1 of the new one.
    CheckTable({
        {"WeekOfTheYear(1.1.2005)", "53"},
        {"WeekOfTheYear(12.31.2007)", "1"},
        {"WeekOfTheYear(1.1.2010)", "53"},
        {"WeekOfTheYear(12.28.2020)", "53"},
        {"WeekOfTheYear(1.3.2021)", "53"},
        {"WeekOfTheYear(1.4.2021)", "1"},
        {"WeekOfTheYear(6.15.2023)", "24"},
        {"WeekOfTheYear(12.29.2008)", "1"},
        {"WeekOfTheYear(1.3.2016)", "53"},
        {"WeekOfTheYear(3.1.1900)", "9"},
        {"WeekOfTheYear(1.1.0001)", "1"},
        {"WeekOfTheYear(12.31.9999)", "52"},
    });
}

// Week 1 of a month holds its first Thursday.
TEST(CalendarWeeks, WeekOfTheMonth) {
    // The number follows from the Thursday of the date's week as (day - 1) / 7 + 1 in whole
    // numbers. March 31, 2024 is a Sunday; its Thursday is March 28, and 27 / 7 + 1 gives 4. The
    // result can therefore refer to the month before or after the date's own.
    CheckTable({
        {"WeekOfTheMonth(2.1.2024)", "1"},   // Thursday
        {"WeekOfTheMonth(1.29.2024)", "1"},  // Monday of the week of February 1
        {"WeekOfTheMonth(1.28.2024)", "4"},  // the Sunday before: January's week 4
        {"WeekOfTheMonth(3.1.2024)", "5"},   // Friday: the week of Thursday, February 29
        {"WeekOfTheMonth(3.3.2024)", "5"},
        {"WeekOfTheMonth(3.4.2024)", "1"},
        {"WeekOfTheMonth(3.31.2024)", "4"},
        {"WeekOfTheMonth(6.1.2023)", "1"},   // Thursday, June 1
        {"WeekOfTheMonth(6.30.2023)", "5"},
    });
}

TEST(CalendarWeeks, WeeksInAYear) {
    // Years 0 and 10000 fit the word range, so they pass the argument check and fail later, when a
    // date in that year has to be built. IsLeapYear and DaysInAMonth need no date and accept year
    // 0.
    CheckTable({
        {"WeeksInAYear(2004)", "53"},  // starts on a Thursday
        {"WeeksInAYear(2020)", "53"},  // leap year starting on a Wednesday
        {"WeeksInAYear(2009)", "53"},
        {"WeeksInAYear(2015)", "53"},
        {"WeeksInAYear(2026)", "53"},
        {"WeeksInAYear(2008)", "52"},  // leap year starting on a Tuesday
        {"WeeksInAYear(2019)", "52"},  // common year starting on a Tuesday
        {"WeeksInAYear(2021)", "52"},
        {"WeeksInAYear(1900)", "52"},
        {"WeeksInAYear(1)", "52"},
        {"WeeksInAYear(9999)", "52"},
        {"WeeksInAYear(0)", "fails: Invalid argument to date encode"},
        {"WeeksInAYear(10000)", "fails: Invalid argument to date encode"},
    });
}

TEST(CalendarComparisons, DatesTimesAndMilliseconds) {
    // The date comparisons ignore the clock and the time comparisons ignore the date. 23:00 and
    // 01:00 two hours later are different dates, while 10:00 in 2024 and 10:00 in 1990 are the
    // same time. One millisecond is enough to make two values differ.
    CheckTable({
        {"CompareDate(1.1.2024:23:00, 1.2.2024:01:00)", "-1"},
        {"CompareDate(1.2.2024:23:00, 1.2.2024:01:00)", "0"},
        {"CompareDate(1.3.2024, 1.2.2024:23:59)", "1"},
        {"CompareDateTime(1.1.2024:10:00, 1.1.2024:10:01)", "-1"},
        {"CompareDateTime(1.1.2024:10:01, 1.1.2024:10:00)", "1"},
        {"CompareDateTime(1.1.2024:10:00, IncMilliSecond(1.1.2024:10:00, 1))", "-1"},
        {"CompareTime(1.1.2024:10:00, 5.5.1990:10:00)", "0"},
        {"CompareTime(1.1.2024:10:00, 5.5.1990:09:59:59)", "1"},
        {"CompareTime(1.1.2024:10:00, 5.5.1990:10:00:01)", "-1"},
        {"SameDate(1.1.2024:23:59, 1.2.2024:00:01)", "False"},
        {"SameDate(1.1.2024:00:01, 1.1.2024:23:59)", "True"},
        {"IsSameDay(1.1.2024:00:00, 1.1.2024:23:59)", "True"},
        {"IsSameDay(1.2.2024:00:00, 1.1.2024:23:59)", "False"},
        {"SameTime(1.1.2024:10:00, 5.5.1990:10:00)", "True"},
        {"SameTime(1.1.2024:10:00, IncMilliSecond(1.1.2024:10:00, 1))", "False"},
        {"SameDateTime(1.1.2024:10:00, 1.1.2024:10:00)", "True"},
        {"SameDateTime(1.1.2024:10:00, IncMilliSecond(1.1.2024:10:00, 1))", "False"},
    });
}

// Values half a millisecond apart count as equal, one millisecond apart do not.
TEST(CalendarComparisons, OneMillisecondEquality) {
    // The increment functions refuse fractional counts, so serials half a millisecond apart are
    // built directly and handed in as variables.
    EvalValue a = EvalValue::DateTime(45292.5);  // 1.1.2024 12:00
    EvalValue half = EvalValue::DateTime(45292.5 + 0.5 / 86400000.0);
    EvalValue whole = EvalValue::DateTime(45292.5 + 1.5 / 86400000.0);
    // The array holds the addresses of the three values, so they must outlive every call of eval
    // below.
    const TUserVarArray vars{{"a", &a, 1}, {"h", &half, 1}, {"w", &whole, 1}};
    TKestroDateTimeEval e;
    const auto eval = [&](const char* expr) {
        EvalValue v;
        // Evaluation runs only if the expression passes verification. The error state is read
        // after both steps, so a failure in either comes back as its message and shows in the
        // failed comparison.
        if (e.VerifySyntaxSemantics(expr, vars, false)) e.DoMathExpression(v);
        return e.HasError() ? e.ErrorText() : ValueToText(v);
    };
    // Both argument orders are tried because the difference changes sign, and the tolerance must
    // hold in either direction.
    EXPECT_EQ(eval("CompareDateTime(a, h)"), "0");
    EXPECT_EQ(eval("CompareDateTime(h, a)"), "0");
    EXPECT_EQ(eval("SameDateTime(a, h)"), "True");
    EXPECT_EQ(eval("SameTime(a, h)"), "True");
    EXPECT_EQ(eval("CompareTime(a, h)"), "0");
    EXPECT_EQ(eval("CompareDateTime(a, w)"), "-1");
    EXPECT_EQ(eval("SameDateTime(w, a)"), "False");
    EXPECT_EQ(eval("CompareTime(w, a)"), "1");
}

TEST(CalendarSpans, SpansAndWholeCounts) {
    // The Between functions give whole units without a sign, so swapped arguments still give 31,
    // and the Span functions keep the fraction. Months and years are average lengths of 30.4375
    // and 365.25 days, not calendar steps: 365 / 365.25 is 0.9993, so a common year counts as zero
    // whole years, while the 8766 days from 2000 to 2024 make exactly 24. Likewise January 31 to
    // March 2, 2024 is 31 days, just over one month.
    CheckTable({
        {"DaysBetween(1.1.2004, 2.1.2004:12:00)", "31"},
        {"DaySpan(1.1.2004, 2.1.2004:12:00)", "31.5"},
        {"WeeksBetween(1.1.2004, 2.1.2004:12:00)", "4"},
        {"WeekSpan(1.1.2004, 1.15.2004:12:00)", "2.07142857142857"},
        {"DaysBetween(2.1.2004:12:00, 1.1.2004)", "31"},
        {"MonthsBetween(1.31.2023, 3.1.2023)", "0"},
        {"MonthsBetween(1.31.2024, 3.2.2024)", "1"},
        {"MonthSpan(1.1.2024, 1.1.2024:12:00)", "0.0164271047227926"},
        {"YearsBetween(2.29.2024, 2.28.2025)", "0"},
        {"YearsBetween(2.28.2025, 2.29.2024:00:00)", "0"},
        {"YearsBetween(1.1.2000, 1.1.2024)", "24"},
        {"YearSpan(1.1.2023, 1.1.2024)", "0.999315537303217"},
        {"HoursBetween(1.1.2024:09:00, 1.1.2024:10:00)", "1"},
        {"HoursBetween(1.1.2024:09:00, 1.1.2024:10:59:59)", "1"},
        {"HourSpan(1.1.2024:09:00, 1.1.2024:10:30)", "1.5"},
        {"MinutesBetween(1.1.2024:23:59, 1.2.2024:00:01)", "2"},
        {"MinuteSpan(1.1.2024, 1.2.2024)", "1440"},
        {"SecondsBetween(1.1.2024:09:00, 1.1.2024:09:01:40)", "100"},
        {"SecondSpan(1.1.2024, 1.2.2024)", "86400"},
        {"MilliSecondsBetween(1.1.2024:10:00, IncMilliSecond(1.1.2024:10:00, 1))", "1"},
        {"MilliSecondsBetween(IncMilliSecond(12.31.9999:10:00, 7), 12.31.9999:10:00)", "7"},
        {"MilliSecondSpan(1.1.2024, 1.1.2024:06:00)", "21600000"},
    });
}

// The count between two clock readings is the same on every day, although the
// rounding of the serials differs from day to day.
TEST(CalendarSpans, WholeCountsDoNotLoseAUnitToRounding) {
    // An hour is 1/24 of a day, which a double cannot hold exactly. The difference of two serials
    // may fall just below the unit, and plain truncation would then count 0 hours. The 400 start
    // days vary that rounding and run across February 29 into 2025.
    TKestroDateTimeEval e;
    for (int day = 0; day < 400; ++day) {
        // The texts nest: later contains d, so both ends of the span start from the same computed
        // day.
        const std::string d = "IncDay(1.1.2024:09:00, " + std::to_string(day) + ")";
        const std::string later = "IncHour(" + d + ", 1)";
        EXPECT_EQ(dt_test::Eval(e, "HoursBetween(" + d + ", " + later + ")"), "1") << day;
        EXPECT_EQ(dt_test::Eval(e, "MinutesBetween(" + d + ", IncMinute(" + d + ", 7))"), "7") << day;
        EXPECT_EQ(dt_test::Eval(e, "SecondsBetween(" + d + ", IncSecond(" + d + ", 61))"), "61") << day;
        EXPECT_EQ(dt_test::Eval(e, "MilliSecondsBetween(" + d + ", IncMilliSecond(" + d + ", 3))"), "3") << day;
    }
}

TEST(CalendarIncrements, DaysWeeksAndClockUnits) {
    // Steps carry across days, months and years in both directions: 25 hours back from January 1
    // is 23:00 on December 30. A result at midnight prints as a bare date. The printed time stops
    // at seconds, so the millisecond rows read their result through MilliSecondOfTheDay: 10:00 is
    // 36000000, plus 1234.
    CheckTable({
        {"IncDay(2.28.2024:10:30, 1)", "02.29.2024:10:30:00AM"},
        {"IncDay(3.1.2024, -1)", "02.29.2024"},
        {"IncWeek(1.1.2024:08:00, 2)", "01.15.2024:08:00:00AM"},
        {"IncWeek(1.1.2024, -1)", "12.25.2023"},
        {"IncHour(12.31.2023:23:00, 2)", "01.01.2024:01:00:00AM"},
        {"IncHour(1.1.2024, -25)", "12.30.2023:11:00:00PM"},
        {"IncMinute(1.1.2024:10:00, 90)", "01.01.2024:11:30:00AM"},
        {"IncMinute(1.1.2024, -1)", "12.31.2023:11:59:00PM"},
        {"IncSecond(1.1.2024:10:00, 3661)", "01.01.2024:11:01:01AM"},
        {"IncSecond(1.1.2024, -1)", "12.31.2023:11:59:59PM"},
        {"MilliSecondOfTheDay(IncMilliSecond(1.1.2024:10:00, 1234))", "36001234"},
        {"MilliSecondOfTheDay(IncMilliSecond(1.1.2024, -1))", "86399999"},
    });
}

TEST(CalendarIncrements, MonthsKeepTheDayUnlessTheMonthIsShorter) {
    // The day is cut to the length of the target month and the clock time is kept, so January 31
    // plus one month is February 28 or 29. Thirteen months back from January 2024 crosses two year
    // ends to December 2022. The target must lie in years 1..9999: 2023 years back from 2024
    // reaches year 1, one more fails. A count of 1e15 is a valid whole number, so it has to fail
    // as a date and not overflow on the way.
    CheckTable({
        {"IncMonth(1.31.2023:10:30, 1)", "02.28.2023:10:30:00AM"},
        {"IncMonth(1.31.2024:10:30, 1)", "02.29.2024:10:30:00AM"},
        {"IncMonth(3.31.2024, -1)", "02.29.2024"},
        {"IncMonth(5.31.2024, 1)", "06.30.2024"},
        {"IncMonth(1.15.2024, -13)", "12.15.2022"},
        {"IncMonth(11.30.2023, 3)", "02.29.2024"},
        {"IncMonth(1.15.2024, 0)", "01.15.2024"},
        {"IncMonth(1.15.2024, 120)", "01.15.2034"},
        {"IncYear(2.29.2024:23:59, 1)", "02.28.2025:11:59:00PM"},
        {"IncYear(2.29.2024, 4)", "02.29.2028"},
        {"IncYear(7.4.2024, -2024)", "fails: Invalid argument to date encode"},
        {"IncYear(7.4.2024, -2023)", "07.04.0001"},
        {"IncMonth(12.15.9999, 1)", "fails: Invalid argument to date encode"},
        {"IncMonth(1.1.0001, -1)", "fails: Invalid argument to date encode"},
        {"IncMonth(1.1.2024, 1e15)", "fails: Invalid argument to date encode"},
    });
}

TEST(CalendarReplace, DateAndTimeParts) {
    // The first argument keeps one half and the second supplies the other. A second argument
    // without a clock time stands for midnight, so ReplaceTime then clears the time.
    CheckTable({
        {"ReplaceTime(2.29.2024:13:45:30, 1.1.2000:06:15)", "02.29.2024:06:15:00AM"},
        {"ReplaceTime(2.29.2024:13:45:30, 1.1.2000)", "02.29.2024"},
        {"ReplaceDate(2.29.2024:13:45:30, 1.1.2000:06:15)", "01.01.2000:01:45:30PM"},
        {"ReplaceDate(2.29.2024, 1.1.2000:06:15)", "01.01.2000"},
    });
}

TEST(CalendarYearNumbers, LeapYearsAndMonthLengths) {
    // Both ends of the word range are accepted here, because the rule needs the number alone and
    // no encoded date. Year 0 is divisible by 400 and so a leap year, which gives its February 29
    // days.
    CheckTable({
        {"IsLeapYear(2000)", "True"},
        {"IsLeapYear(1900)", "False"},
        {"IsLeapYear(2024)", "True"},
        {"IsLeapYear(2023)", "False"},
        {"IsLeapYear(0)", "True"},
        {"IsLeapYear(65535)", "False"},
        {"IsLeapYear(real2curr(2000))", "True"},
        {"DaysInAYear(2024)", "366"},
        {"DaysInAYear(2100)", "365"},
        {"DaysInAMonth(2000, 2)", "29"},
        {"DaysInAMonth(1900, 2)", "28"},
        {"DaysInAMonth(2023, 4)", "30"},
        {"DaysInAMonth(2023, 12)", "31"},
        {"DaysInAMonth(0, 2)", "29"},
    });
}

// Beyond years 1..9999 the year-based parts cannot build the year's start.
TEST(CalendarRange, YearBasedPartsOutsideTheCalendar) {
    // IncDay can step past either end of the calendar, where IncMonth and IncYear fail, so it is
    // the way to reach these two dates.
    const std::string after = "IncDay(12.31.9999, 1)";  // January 1, 10000
    const std::string before = "IncDay(1.1.0001, -1)";  // December 31 of year 0
    TKestroDateTimeEval e;
    for (const std::string& d : {after, before}) {
        for (const char* f : {"DayOfTheYear", "HourOfTheYear", "MinuteOfTheYear", "SecondOfTheYear",
                              "MilliSecondOfTheYear", "WeekOfTheYear", "WeekOfTheMonth"})
            EXPECT_EQ(dt_test::Eval(e, std::string(f) + "(" + d + ")"), "fails: Invalid argument to date encode") << f;
    }
    // Parts that do not need the start of the year still work. December 31 has 30 full days before
    // it in its month, so the hour of the month is 30 * 24 = 720.
    EXPECT_EQ(dt_test::Eval(e, "YearOf(" + after + ")"), "10000");
    EXPECT_EQ(dt_test::Eval(e, "DayOfTheWeek(" + after + ")"), "6");
    EXPECT_EQ(dt_test::Eval(e, "HourOfTheMonth(" + before + ")"), "720");
    EXPECT_EQ(dt_test::Eval(e, "YearOf(" + before + ")"), "0");
}

// Before the origin the serial carries the time of day away from zero
// (12.29.1899:06:00 is -1.25); the functions count real time across it.
TEST(CalendarBeforeTheOrigin, TimeCountsForwardOnBothSides) {
    // Working on raw serials would go wrong here. On December 29, 1899, 06:00 is -1.25 and 18:00
    // is -1.75, so a plain comparison would put the evening first. From -1.25 to 0.25 is 1.5, yet
    // only one day passes. Adding 2 to -1.25 gives 0.75, which is 18:00 on December 30, where
    // 06:00 on December 31 is expected. Serials must therefore be turned into steadily rising time
    // before arithmetic and turned back afterwards.
    CheckTable({
        {"DayOfTheMonth(12.29.1899:06:00)", "29"},
        {"HourOfTheDay(12.29.1899:06:00)", "6"},
        {"DayOfTheWeek(12.29.1899:06:00)", "5"},
        {"DayOfTheYear(12.29.1899:06:00)", "363"},
        {"DateOf(12.29.1899:06:00)", "12.29.1899"},
        {"TimeOf(12.29.1899:06:00)", "12.30.1899:06:00:00AM"},
        {"DaySpan(12.29.1899:06:00, 12.30.1899:06:00)", "1"},
        {"HoursBetween(12.29.1899:18:00, 12.30.1899:06:00)", "12"},
        {"MinuteSpan(6.1.1850:18:00, 6.2.1850:06:00)", "720"},
        {"CompareDateTime(12.29.1899:06:00, 12.29.1899:18:00)", "-1"},
        {"CompareDateTime(12.29.1899:18:00, 12.30.1899:01:00)", "-1"},
        {"CompareTime(12.29.1899:06:00, 1.1.2000:06:00)", "0"},
        {"SameTime(6.1.1850:18:00, 1.1.2000:18:00)", "True"},
        {"IsSameDay(12.29.1899:06:00, 12.29.1899:18:00)", "True"},
        {"IsSameDay(12.30.1899:06:00, 12.29.1899:18:00)", "False"},
        {"SameDateTime(12.29.1899:06:00, 12.29.1899:06:00)", "True"},
        {"IncHour(12.29.1899:23:00, 1)", "12.30.1899"},
        {"IncHour(12.30.1899:00:30, -1)", "12.29.1899:11:30:00PM"},
        {"IncMinute(6.1.1850:23:30, 45)", "06.02.1850:12:15:00AM"},
        {"IncDay(12.29.1899:06:00, 2)", "12.31.1899:06:00:00AM"},
        {"IncDay(12.31.1899:06:00, -3)", "12.28.1899:06:00:00AM"},
        {"IncWeek(6.1.1850:18:00, 1)", "06.08.1850:06:00:00PM"},
        {"IncMonth(1.31.1850:06:00, 1)", "02.28.1850:06:00:00AM"},
        {"IncYear(6.1.1850:18:00, 100)", "06.01.1950:06:00:00PM"},
        {"ReplaceTime(6.1.1850, 1.1.2000:18:00)", "06.01.1850:06:00:00PM"},
        {"ReplaceDate(12.29.1899:06:00, 1.1.1800)", "01.01.1800:06:00:00AM"},
        {"ReplaceTime(12.31.1899:07:00, 6.1.1850:18:00)", "12.31.1899:06:00:00PM"},
    });
}

}  // namespace
}  // namespace numora
