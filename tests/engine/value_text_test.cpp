/*
 * Checks the conversion of evaluator values to text. The real and currency converters are tested
 * on their own first; ValueToText is then run over the value kinds, and its real, currency and
 * complex results follow the same number forms. Most tests walk a table of inputs and exact
 * expected texts, so a change in rounding or layout shows up as a changed string. Dates come last,
 * because they add calendar limits and millisecond rounding to the conversion.
 */
#include "engine/value_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace numora {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct RealCase {
    double value;
    const char* text;
};

// Plain notation carries at most 15 significant digits, with trailing zeros dropped. The sum 0.1 +
// 0.2 is stored as 0.30000000000000004, which rounds to 0.3 at 15 digits. Negative zero loses its
// sign.
TEST(RealToTextTest, GeneralForm) {
    const std::vector<RealCase> cases = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-1.0, "-1"},
        {100.0, "100"},
        {1.5, "1.5"},
        {-2.25, "-2.25"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {123.456, "123.456"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {-2.0 / 3.0, "-0.666666666666667"},
        {10.0 / 3.0, "3.33333333333333"},
        {123456789012345.0, "123456789012345"},
        {-123456789012345.0, "-123456789012345"},
        {12345678901234.5, "12345678901234.5"},
        {0.00001, "0.00001"},
        {0.000012345, "0.000012345"},
        {0.0001, "0.0001"},
        // Rounded to 15 digits before the form is chosen.
        {0.0000099999999999999999, "0.00001"},
        {1.000000000000001, "1"},
        {99999999999999.99, "100000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(RealToText(c.value), c.text) << c.text;
}

TEST(RealToTextTest, ScientificForm) {
    const std::vector<RealCase> cases = {
        {1e15, "1E15"},
        {1e20, "1E20"},
        {-2.5e16, "-2.5E16"},
        {1234567890123456789.0, "1.23456789012346E18"},
        {999999999999999.9, "1E15"},
        {1e-14, "1E-14"},
        {1.5e-7, "1.5E-7"},
        {-1.5e-7, "-1.5E-7"},
        {0.0000099999, "9.9999E-6"},
        {1.0 / 3.0 * 1e-6, "3.33333333333333E-7"},
        {1e100, "1E100"},
        {DBL_MAX, "1.79769313486232E308"},
        {DBL_MIN, "2.2250738585072E-308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    };
    for (const auto& c : cases) EXPECT_EQ(RealToText(c.value), c.text) << c.text;
}

TEST(RealToTextTest, NonFiniteValues) {
    EXPECT_EQ(RealToText(kInf), "INF");
    EXPECT_EQ(RealToText(-kInf), "-INF");
    EXPECT_EQ(RealToText(kNan), "NAN");
    // Infinity keeps its sign, but a NaN gives the same text whatever its sign bit.
    EXPECT_EQ(RealToText(-kNan), "NAN");
}

TEST(CurrencyToTextTest, FixedFourDecimalsWithoutTrailingZeros) {
    // A tick is one ten-thousandth, so 15000 reads as 1.5. The smallest 64-bit value has no
    // positive counterpart, so its text cannot be made by negating the number as a signed integer.
    const std::vector<std::pair<std::int64_t, const char*>> cases = {
        {0, "0"},
        {10000, "1"},
        {15000, "1.5"},
        {-15000, "-1.5"},
        {1, "0.0001"},
        {-1, "-0.0001"},
        {-5000, "-0.5"},
        {10010, "1.001"},
        {123450000, "12345"},
        {1234567, "123.4567"},
        {std::numeric_limits<std::int64_t>::max(), "922337203685477.5807"},
        {std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"},
    };
    for (const auto& [ticks, text] : cases) EXPECT_EQ(CurrencyToText(ticks), text) << ticks;
}

struct ValueCase {
    EvalValue value;
    const char* text;
};

TEST(ValueToTextTest, EveryKind) {
    const std::vector<ValueCase> cases = {
        {EvalValue::Null(), "Null"},
        {EvalValue::Real(1.0 / 3.0), "0.333333333333333"},
        {EvalValue::Real(1e20), "1E20"},
        {EvalValue::Boolean(true), "True"},
        {EvalValue::Boolean(false), "False"},
        {EvalValue::CurrencyTicks(15000), "1.5"},
        {EvalValue::CurrencyTicks(-1), "-0.0001"},
        {EvalValue::Complex(1, -2), "Complex(1, -2)"},
        {EvalValue::Complex(0.5, 1e-14), "Complex(0.5, 1E-14)"},
        {EvalValue::Complex(-kInf, kNan), "Complex(-INF, NAN)"},
    };
    for (const auto& c : cases) EXPECT_EQ(ValueToText(c.value), c.text) << c.text;
}

TEST(ValueToTextTest, UnknownKindHasNoConversion) {
    EvalValue v = EvalValue::Real(1);
    // The number inside is still a valid real, so the reply shows that the kind alone selects the
    // conversion.
    v.kind = static_cast<ValueKind>(42);
    EXPECT_EQ(ValueToText(v), "No conversion");
}

TEST(ValueToTextTest, DateTime) {
    const double eightPm = 20.0 / 24.0;
    // A serial counts days from 12.30.1899 and its fraction is the time of day: 45657.9375 is
    // 12.31.2024 plus 0.9375 * 24 = 22.5 hours, or 10:30:00PM. For negative serials the fraction
    // is still added forward: -1.25 is day -1, 12.29.1899, at 0.25 of a day, 6 AM.
    const std::vector<RealCase> cases = {
        {37623, "01.02.2003"},
        {0, "12.30.1899"},
        {2, "01.01.1900"},
        {61, "03.01.1900"},
        {45657, "12.31.2024"},
        {45657.9375, "12.31.2024:10:30:00PM"},
        {46370 + (22 * 3600 + 5 * 60 + 3) / 86400.0, "12.14.2026:10:05:03PM"},
        {0.5, "12.30.1899:12:00:00PM"},
        {1.0 / 3.0, "12.30.1899:08:00:00AM"},
        {45657 + eightPm, "12.31.2024:08:00:00PM"},
        {45657 + 1.0 / 24.0, "12.31.2024:01:00:00AM"},
        {45657 + 0.5 / 24.0, "12.31.2024:12:30:00AM"},
        {45657 + 12.5 / 24.0, "12.31.2024:12:30:00PM"},
        {45657 + 86399.0 / 86400.0, "12.31.2024:11:59:59PM"},
        // Not exactly midnight at millisecond precision, so the time shows.
        {45657 + 400.0 / 86400000.0, "12.31.2024:12:00:00AM"},
        // Within half a millisecond of midnight: the next day, no time.
        {45657 + 86399999.6 / 86400000.0, "01.01.2025"},
        {45657 + 0.4 / 86400000.0, "12.31.2024"},
        // Negative serials count the time away from zero.
        {-1.25, "12.29.1899:06:00:00AM"},
        {-0.5, "12.30.1899:12:00:00PM"},
        {-693593, "01.01.0001"},
        {-693593.75, "01.01.0001:06:00:00PM"},
        {2958465, "12.31.9999"},
        {2958465.5, "12.31.9999:12:00:00PM"},
    };
    for (const auto& c : cases) EXPECT_EQ(ValueToText(EvalValue::DateTime(c.value)), c.text) << c.value;
}

TEST(ValueToTextTest, DateTimeOutsideTheCalendarHasNoConversion) {
    // The first two lie one day beyond the accepted ends, 12.31.9999 (2958465) and 01.01.0001
    // (-693593). NaN fails every ordered comparison, so a check that merely rejects values below
    // or above the ends would let it through.
    for (double serial : {2958466.0, -693594.0, 1e300, kNan, kInf}) {
        EXPECT_EQ(ValueToText(EvalValue::DateTime(serial)), "No conversion") << serial;
    }
}

}  // namespace
}  // namespace numora
