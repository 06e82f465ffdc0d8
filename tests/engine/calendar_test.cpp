/*
 * Pins down how dates and clock times map to a double whose whole part counts days from 1899-12-30
 * and whose fraction is the time of day. Encoding gives an optional that stays empty for
 * impossible input, while decoding takes a double of any size and shows failure in the result
 * itself. The tests go from leap years and month lengths through encoding to full round trips,
 * then to millisecond rounding, serials below zero and the joining of a date with a time.
 */
#include "engine/calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

namespace numora {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(CalendarTest, LeapYearsFollowTheGregorianRule) {
    const std::vector<std::pair<int, bool>> cases = {
        {1, false}, {4, true}, {100, false}, {400, true}, {1900, false},
        {2000, true}, {2023, false}, {2024, true}, {2100, false}, {9996, true},
    };
    for (const auto& [year, leap] : cases) EXPECT_EQ(IsLeapYear(year), leap) << year;
}

TEST(CalendarTest, DaysInMonth) {
    // Months 0 and 13 yield 0 days, so a loop that counts up to the result does not run for a
    // month that does not exist.
    const std::vector<std::tuple<int, int, int>> cases = {
        {2023, 1, 31}, {2023, 2, 28}, {2024, 2, 29}, {1900, 2, 28}, {2000, 2, 29},
        {2023, 4, 30}, {2023, 6, 30}, {2023, 7, 31}, {2023, 8, 31}, {2023, 9, 30},
        {2023, 11, 30}, {2023, 12, 31}, {2023, 0, 0}, {2023, 13, 0},
    };
    for (const auto& [year, month, days] : cases) EXPECT_EQ(DaysInMonth(year, month), days) << year << "-" << month;
}

TEST(CalendarTest, EncodeDateKnownSerials) {
    // March 1, 1900 is 61 because January 1 is 2 and 31 + 28 days follow; a February 29 in 1900
    // would make it 62.
    const std::vector<std::tuple<int, int, int, double>> cases = {
        {1899, 12, 30, 0},      {1899, 12, 31, 1},     {1900, 1, 1, 2},      {1900, 3, 1, 61},
        {2003, 1, 2, 37623},    {2024, 2, 29, 45351},  {2024, 12, 31, 45657}, {1, 1, 1, -693593},
        {9999, 12, 31, 2958465}, {1899, 12, 29, -1},
    };
    for (const auto& [y, m, d, serial] : cases) {
        const auto encoded = EncodeDate(y, m, d);
        // ASSERT ends the test here, before the next line could dereference an empty optional.
        ASSERT_TRUE(encoded.has_value()) << y << "-" << m << "-" << d;
        EXPECT_EQ(*encoded, serial) << y << "-" << m << "-" << d;
    }
}

TEST(CalendarTest, EncodeDateRefusesImpossibleDates) {
    const std::vector<std::tuple<int, int, int>> cases = {
        {0, 12, 31}, {10000, 1, 1}, {-5, 1, 1},  {2023, 2, 29}, {1900, 2, 29}, {2024, 2, 30},
        {2024, 4, 31}, {2024, 0, 1}, {2024, 13, 1}, {2024, 1, 0}, {2024, 1, 32},
    };
    for (const auto& [y, m, d] : cases) EXPECT_FALSE(EncodeDate(y, m, d).has_value()) << y << "-" << m << "-" << d;
}

// Every day of the supported range decodes back to the date it came from, and
// consecutive dates have consecutive serials.
TEST(CalendarTest, EveryDateRoundTrips) {
    // The serial of 0001-01-01. It grows by one per date visited, so a skipped or repeated serial
    // shows at the exact date where it happens.
    double expected = -693593;
    for (int y = 1; y <= 9999; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= DaysInMonth(y, m); ++d) {
                const auto serial = EncodeDate(y, m, d);
                ASSERT_TRUE(serial.has_value());
                ASSERT_EQ(*serial, expected) << y << "-" << m << "-" << d;
                const CalendarDate back = DecodeDate(*serial);
                ASSERT_EQ(back.year, y);
                ASSERT_EQ(back.month, m);
                ASSERT_EQ(back.day, d);
                expected += 1;
            }
}

TEST(CalendarTest, EncodeTime) {
    // The optional is compared directly with a number, which also fails when it is empty. 22:30 is
    // 81000 of 86400 seconds, exactly 0.9375.
    EXPECT_EQ(EncodeTime(0, 0, 0, 0), 0.0);
    EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
    EXPECT_EQ(EncodeTime(22, 30, 0, 0), 0.9375);
    EXPECT_EQ(EncodeTime(23, 59, 59, 999), 86399999.0 / 86400000.0);
    const std::vector<std::tuple<int, int, int, int>> bad = {
        {24, 0, 0, 0}, {-1, 0, 0, 0}, {0, 60, 0, 0}, {0, -1, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {0, 0, 0, -1},
    };
    for (const auto& [h, m, s, ms] : bad) EXPECT_FALSE(EncodeTime(h, m, s, ms).has_value()) << h << ":" << m << ":" << s << "." << ms;
}

TEST(CalendarTest, EveryClockValueRoundTripsOnSeveralDates) {
    // A larger whole part leaves fewer bits for the fraction. At 2958465 neighbouring doubles are
    // about 0.04 ms apart, still fine enough to recover each millisecond.
    for (double day : {0.0, 45657.0, 2958465.0}) {
        for (int sec = 0; sec < 86400; ++sec) {
            // 37 shares no factor with 1000, so every 1000 seconds in a row run through all the
            // millisecond values from 0 to 999.
            const int ms = (sec * 37) % 1000;
            const double serial = day + *EncodeTime(sec / 3600, sec / 60 % 60, sec % 60, ms);
            const ClockTime t = DecodeTime(serial);
            ASSERT_EQ(t.hour * 3600 + t.minute * 60 + t.second, sec) << serial;
            ASSERT_EQ(t.millisecond, ms) << serial;
            const CalendarDate d = DecodeDate(serial);
            // The date must not carry over: the last second of the day gets 763 ms, well short of
            // the rounding into midnight.
            ASSERT_EQ(*EncodeDate(d.year, d.month, d.day), day) << serial;
        }
    }
}

// Date and time are decoded by separate calls on the same serial, so each case states both and
// shows that they agree on a carry past midnight.
struct DecodeCase {
    double serial;
    CalendarDate date;
    ClockTime time;
};

TEST(CalendarTest, DecodeRoundsToMillisecondsAndCarriesMidnight) {
    const std::vector<DecodeCase> cases = {
        {0.5, {1899, 12, 30}, {12, 0, 0, 0}},
        {1.0 / 3.0, {1899, 12, 30}, {8, 0, 0, 0}},
        {2.0 / 3.0, {1899, 12, 30}, {16, 0, 0, 0}},
        {45657.9375, {2024, 12, 31}, {22, 30, 0, 0}},
        // Negative serials: the time is counted away from zero.
        {-1.25, {1899, 12, 29}, {6, 0, 0, 0}},
        {-0.5, {1899, 12, 30}, {12, 0, 0, 0}},
        {-693593.5, {1, 1, 1}, {12, 0, 0, 0}},
        // Half a millisecond short of midnight rounds up into the next day,
        // away from zero for negative serials.
        {45657.0 + 86399999.6 / 86400000.0, {2025, 1, 1}, {0, 0, 0, 0}},
        {-(2.0 + 86399999.6 / 86400000.0), {1899, 12, 27}, {0, 0, 0, 0}},
        {-0.9999999999999, {1899, 12, 29}, {0, 0, 0, 0}},
        {45657.0 + 1.4 / 86400000.0, {2024, 12, 31}, {0, 0, 0, 1}},
        {45657.0 + 1.6 / 86400000.0, {2024, 12, 31}, {0, 0, 0, 2}},
        // Dates beyond 1..9999 still decode (callers decide what they accept).
        {2958466, {10000, 1, 1}, {0, 0, 0, 0}},
        {-693594, {0, 12, 31}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const CalendarDate d = DecodeDate(c.serial);
        const ClockTime t = DecodeTime(c.serial);
        EXPECT_EQ(d.year, c.date.year) << c.serial;
        EXPECT_EQ(d.month, c.date.month) << c.serial;
        EXPECT_EQ(d.day, c.date.day) << c.serial;
        EXPECT_EQ(t.hour, c.time.hour) << c.serial;
        EXPECT_EQ(t.minute, c.time.minute) << c.serial;
        EXPECT_EQ(t.second, c.time.second) << c.serial;
        EXPECT_EQ(t.millisecond, c.time.millisecond) << c.serial;
    }
}

TEST(CalendarTest, UndecodableSerialsGiveTheImpossibleDate) {
    // The last two are finite but too large to decode. Month 0 is the sign of failure, since no
    // real date has it, and the clock parts come back as zeros.
    for (double serial : {kNan, kInf, -kInf, 1e300, -2e11}) {
        const CalendarDate d = DecodeDate(serial);
        EXPECT_EQ(d.month, 0) << serial;
        const ClockTime t = DecodeTime(serial);
        EXPECT_EQ(t.hour + t.minute + t.second + t.millisecond, 0) << serial;
    }
}

TEST(CalendarTest, ComposeDateTimeCountsTimeAwayFromZero) {
    // Plain addition would turn -1 and 0.25 into -0.75, which reads as 18:00 on 1899-12-30 instead
    // of 06:00 on 1899-12-29.
    EXPECT_EQ(ComposeDateTime(45657, 0.25), 45657.25);
    EXPECT_EQ(ComposeDateTime(0, 0.25), 0.25);
    EXPECT_EQ(ComposeDateTime(-1, 0.25), -1.25);
    const double serial = ComposeDateTime(*EncodeDate(1850, 6, 15), *EncodeTime(18, 45, 0, 0));
    const CalendarDate d = DecodeDate(serial);
    const ClockTime t = DecodeTime(serial);
    EXPECT_EQ(d.year, 1850);
    EXPECT_EQ(d.month, 6);
    EXPECT_EQ(d.day, 15);
    EXPECT_EQ(t.hour, 18);
    EXPECT_EQ(t.minute, 45);
}

}  // namespace
}  // namespace numora
