/*
 * Checks the tolerance rules of TolerantEqual with a table of value pairs, each compared in both
 * orders. Reals match within about 1e-13 of their size, or within 1e-13 outright when one is zero.
 * Currency and Boolean values must match exactly, and values of different kinds are unequal even
 * when they stand for the same number. NaN equals NaN here, while two Nulls do not match.
 */
#include "workspace/tolerant_equality.h"

#include <gtest/gtest.h>

#include <limits>

namespace numora::workspace {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The name becomes part of the test's name, so googletest needs it unique and made of letters and
// digits.
struct EqualityCase {
    const char* name;
    EvalValue a;
    EvalValue b;
    bool equal;
};

void PrintTo(const EqualityCase& c, std::ostream* os) { *os << c.name; }

class TolerantEqualityTest : public ::testing::TestWithParam<EqualityCase> {};

// The swapped call catches a tolerance taken from one fixed side.
TEST_P(TolerantEqualityTest, ComparesBothWays) {
    const EqualityCase& c = GetParam();
    EXPECT_EQ(TolerantEqual(c.a, c.b), c.equal);
    EXPECT_EQ(TolerantEqual(c.b, c.a), c.equal);
}

EvalValue R(double v) { return EvalValue::Real(v); }

// The pair at 1e20 differs by about 5e6 but only by 5e-14 of its size, so it matches. The pair
// 1e-20 and 2e-20 is far closer than 1e-13, yet one is twice the other, so it does not.
INSTANTIATE_TEST_SUITE_P(
    Values, TolerantEqualityTest,
    ::testing::Values(
        EqualityCase{"WithinRelativeTolerance", R(1), R(1 + 5e-14), true},
        EqualityCase{"BeyondRelativeTolerance", R(1), R(1 + 2e-13), false},
        EqualityCase{"RelativeToTheSmaller", R(1e20), R(1e20 * (1 + 5e-14)), true},
        EqualityCase{"ZeroIsAbsolute", R(0), R(1e-13), true},
        EqualityCase{"ZeroBeyondAbsolute", R(0), R(2e-13), false},
        EqualityCase{"TinyNonZeroIsRelative", R(1e-20), R(2e-20), false},
        EqualityCase{"NaNEqualsNaN", R(kNaN), R(kNaN), true},
        EqualityCase{"NaNAgainstNumber", R(kNaN), R(1), false},
        EqualityCase{"SameInfinities", R(kInf), R(kInf), true},
        EqualityCase{"OppositeInfinities", R(kInf), R(-kInf), false},
        EqualityCase{"InfinityAgainstNumber", R(kInf), R(1e308), false},
        EqualityCase{"ComplexPartByPart", EvalValue::Complex(1, 2), EvalValue::Complex(1 + 5e-14, 2), true},
        EqualityCase{"ComplexImaginaryDiffers", EvalValue::Complex(1, 2), EvalValue::Complex(1, 2 + 1e-12), false},
        EqualityCase{"CurrencyExactly", EvalValue::CurrencyTicks(10000), EvalValue::CurrencyTicks(10000), true},
        EqualityCase{"CurrencyOneTickApart", EvalValue::CurrencyTicks(10000), EvalValue::CurrencyTicks(10001), false},
        EqualityCase{"Booleans", EvalValue::Boolean(true), EvalValue::Boolean(true), true},
        EqualityCase{"BooleansDiffer", EvalValue::Boolean(true), EvalValue::Boolean(false), false},
        EqualityCase{"RealAgainstCurrency", R(1), EvalValue::CurrencyTicks(10000), false},
        EqualityCase{"RealAgainstComplex", R(1), EvalValue::Complex(1, 0), false},
        EqualityCase{"NullsAreUnequal", EvalValue::Null(), EvalValue::Null(), false}),
    [](const ::testing::TestParamInfo<EqualityCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace numora::workspace
