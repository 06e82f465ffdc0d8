/*
 * Pins down the text form of date and time literals with tables of texts and expected outcomes.
 * IsDateTimeLiteral answers whether a text has the look of a literal, while ParseDateTimeLiteral
 * turns it into a serial number of days counted from 12.30.1899, or returns false with a message.
 * The parser's tables are split by outcome: accepted values, texts refused for their overall
 * shape, and texts of good shape whose date or time does not exist. Recognition may accept a text
 * that parsing then refuses, such as 12.5:30.
 */
#include "engine/datetime_literal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace numora {
namespace {

// What makes these texts literals is a colon or at least two dots, among digits and the letters of
// am or pm. A single dot is not enough, so 12.2024 stays a number, while 12.5:30 passes on its
// colon.
TEST(DateTimeLiteralTest, Recognition) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {"12.31.2024", true},
        {"12.31.2024:10:30pm", true},
        {"10:30", true},
        {"10:30am", true},
        {"12.5:30", true},
        {"1.2.3.4", true},
        {"1..", true},
        {":", true},
        // Numbers are not literals.
        {"12.2024", false},
        {"12", false},
        {".", false},
        {"1.", false},
        {".5", false},
        // No separator, foreign characters, or nothing at all.
        {"", false},
        {"12am", false},
        {"pm", false},
        {"x:1", false},
        {"10:30 ", false},
        {"-1.2.3", false},
        {"1e5.2.3", false},
        {"1,2.3", false},
        {"10:30+1", false},
    };
    for (const auto& [text, literal] : cases) EXPECT_EQ(IsDateTimeLiteral(text), literal) << text;
}

struct ParseCase {
    const char* text;
    double serial;
};

TEST(DateTimeLiteralTest, ReadsDatesAndTimes) {
    // 12.31.2024 is day 45657 and 10:30pm is 22.5 hours, which gives 45657 + 22.5 / 24. Before the
    // origin the fraction is subtracted: 12.29.1899 is -1, and 6:00 makes it -1.25. The window for
    // short years turns at 50: 49 is read as 2049 and 50 as 1950, whereas 024 is the year 24.
    const std::vector<ParseCase> cases = {
        {"12.31.2024", 45657},
        {"12.31.2024:10:30pm", 45657 + 22.5 / 24},
        {"12.31.2024:22:30", 45657 + 22.5 / 24},
        {"12.31.2024:22:30:00", 45657 + 22.5 / 24},
        {"12.31.2024:1:5:3pm", 45657 + (13 * 3600 + 5 * 60 + 3) / 86400.0},
        {"01.02.2003", 37623},
        {"1.2.2003", 37623},
        {"2.29.2024", 45351},
        {"12.30.1899", 0},
        {"9.9.9999:23:59:59", 2958352 + 86399.0 / 86400},
        // Before the origin the time moves the serial further from zero.
        {"1.1.0001:12:00", -693593.5},
        {"12.29.1899:6:00", -1.25},
        // Two-digit years are windowed, three and four digits are as written.
        {"12.31.24", 45657},
        {"12.31.99", 36525},
        {"1.1.0", 36526},
        {"1.1.00", 36526},
        {"1.1.49", 54424},
        {"1.1.50", 18264},
        {"1.1.024", -685193},
        // Times alone are fractions of a day.
        {"10:30", 10.5 / 24},
        {"0:00", 0},
        {"00:00:00", 0},
        {"23:59:59", 86399.0 / 86400},
        {"12:00am", 0},
        {"12:30am", 0.5 / 24},
        {"12:00pm", 0.5},
        {"1:00am", 1.0 / 24},
        {"11:59:59pm", 86399.0 / 86400},
        {"6:15PM", 18.25 / 24},
    };
    for (const auto& c : cases) {
        // No case expects this start value, so a parser that returned true without writing the
        // serial would fail even for 0:00.
        double serial = -12345;
        std::string error;
        EXPECT_TRUE(ParseDateTimeLiteral(c.text, serial, error)) << c.text << ": " << error;
        EXPECT_DOUBLE_EQ(serial, c.serial) << c.text;
    }
}

struct FailureCase {
    const char* text;
    const char* error;
};

TEST(DateTimeLiteralTest, RefusesBadShapes) {
    // Shape is judged before the fields: 12.31.20245:10:30 is refused for the place of its colon,
    // while 1.1.20245 on its own is reported as an invalid date.
    const std::vector<FailureCase> cases = {
        {"12.5:30", "Incorrect datetime type"},
        {"12.5", "Incorrect datetime type"},
        {"10:30.5", "Incorrect datetime type"},
        {"12.31.2024:", "Incorrect datetime type"},      // ":" is the last character
        {"12.31.:10:30", "Incorrect datetime type"},     // directly after the second "."
        {"12.31.20245:10:30", "Incorrect datetime type"},  // six characters after it
        {"10:30.12.31.2024", "Incorrect datetime type"},   // before the second "."
        {"1:2.3.4", "Incorrect datetime type"},
    };
    for (const auto& c : cases) {
        double serial = 0;
        std::string error;
        EXPECT_FALSE(ParseDateTimeLiteral(c.text, serial, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(DateTimeLiteralTest, RefusesDatesAndTimesThatDoNotExist) {
    // The message quotes just the part that failed, so 12.31.2024:25:00 names the time alone. With
    // am or pm the hour runs from 1 to 12: 0:30am and 13:00pm are refused, and midnight is
    // 12:00am.
    const std::vector<FailureCase> cases = {
        {"02.30.2023", "'02.30.2023' is not a valid date"},
        {"2.29.2023", "'2.29.2023' is not a valid date"},
        {"13.1.2024", "'13.1.2024' is not a valid date"},
        {"0.1.2024", "'0.1.2024' is not a valid date"},
        {"1.0.2024", "'1.0.2024' is not a valid date"},
        {"1.1.0000", "'1.1.0000' is not a valid date"},
        {"1.1.000", "'1.1.000' is not a valid date"},
        {"1.1.20245", "'1.1.20245' is not a valid date"},
        {"123.1.2024", "'123.1.2024' is not a valid date"},
        {"..2024", "'..2024' is not a valid date"},
        {"1..2024", "'1..2024' is not a valid date"},
        {"1.1.", "'1.1.' is not a valid date"},
        {"1.2.3.4", "'1.2.3.4' is not a valid date"},
        {"12.31.2024pm", "'12.31.2024pm' is not a valid date"},
        {"13.31.2024:10:30", "'13.31.2024' is not a valid date"},
        {"25:00", "'25:00' is not a valid time"},
        {"24:00", "'24:00' is not a valid time"},
        {"10:60", "'10:60' is not a valid time"},
        {"10:30:60", "'10:30:60' is not a valid time"},
        {"0:30am", "'0:30am' is not a valid time"},
        {"13:00pm", "'13:00pm' is not a valid time"},
        {"10:30p", "'10:30p' is not a valid time"},
        {"10am:30", "'10am:30' is not a valid time"},
        {"10:", "'10:' is not a valid time"},
        {":30", "':30' is not a valid time"},
        {"1:2:3:4", "'1:2:3:4' is not a valid time"},
        {"100:30", "'100:30' is not a valid time"},
        {"pm", "'pm' is not a valid time"},
        {"12.31.2024:25:00", "'25:00' is not a valid time"},
        {"12.31.2024:10:30:", "'10:30:' is not a valid time"},
    };
    for (const auto& c : cases) {
        double serial = 0;
        std::string error;
        EXPECT_FALSE(ParseDateTimeLiteral(c.text, serial, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
}  // namespace numora
