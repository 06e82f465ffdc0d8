// The exponent form of matrix entries: 15 significant digits, the exponent
// with its sign and without padding.

#include "linsys/matrix_line.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace numora::linsys {
namespace {

// Pins the exact text a double turns into and the way entries are joined into one line. The first
// test converts single numbers, the special values included; the second passes whole vectors and
// expects the same number text inside both real and complex entries.
TEST(ExponentText, FifteenDigitsAndAnUnpaddedExponent) {
    struct Case {
        double value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {1.0, "1.00000000000000E+0"},
        {-0.5, "-5.00000000000000E-1"},
        {0.0, "0.00000000000000E+0"},
        {1e-16, "1.00000000000000E-16"},
        {123456.0, "1.23456000000000E+5"},
        // Rounded to 15 digits, three-digit exponent.
        {1.234567890123456789e100, "1.23456789012346E+100"},
        {-2.5e-308, "-2.50000000000000E-308"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExponentText(c.value), c.text) << c.text;
}

TEST(MatrixLine, EveryEntryIsFollowedByThreeBlanks) {
    // The blanks belong to the entry, not to the gap between two entries, so the last one keeps
    // its three as well and an empty vector gives an empty string.
    EXPECT_EQ(MatrixLine({EvalValue::Real(2), EvalValue::Real(-0.25)}),
              "2.00000000000000E+0   -2.50000000000000E-1   ");
    EXPECT_EQ(MatrixLine({EvalValue::Complex(1, -3)}), "Complex(1.00000000000000E+0, -3.00000000000000E+0)   ");
    EXPECT_EQ(MatrixLine({}), "");
}

}  // namespace
}  // namespace numora::linsys
