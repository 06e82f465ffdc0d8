// The built-in functions, called directly by code.

#include <cctype>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/builtin_table.h"
#include "engine/builtins.h"
#include "engine/engine_error.h"

namespace numora {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN compares unequal even to itself, so expected NaN results go through Near, which tests for it
// explicitly.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = std::numbers::pi;

EvalValue R(double v) { return EvalValue::Real(v); }
EvalValue C(double re, double im) { return EvalValue::Complex(re, im); }
// Takes raw ticks, 10000 to one currency unit, so Cur(15000) stands for 1.5 and Cur(-1) for
// -0.0001.
EvalValue Cur(std::int64_t ticks) { return EvalValue::CurrencyTicks(ticks); }
EvalValue B(bool b) { return EvalValue::Boolean(b); }
const EvalValue kNull = EvalValue::Null();
const EvalValue kDate = EvalValue::DateTime(45000.5);

// Runs one built-in by its numeric code. EvalBuiltin takes an array of pointers, so the addresses
// of the caller's values are collected first; they stay valid because args outlives the call.
// Exceptions pass straight through, which KindOf and MessageOf rely on. The generator is passed by
// reference, so successive calls can draw from one sequence.
EvalValue Call(int code, const std::vector<EvalValue>& args, RandomGenerator& rng) {
    std::vector<const EvalValue*> ptrs;
    for (const EvalValue& a : args) ptrs.push_back(&a);
    EvalValue out;
    EvalBuiltin(code, ptrs.data(), static_cast<int>(ptrs.size()), out, rng);
    return out;
}

// Makes a new generator with seed 1 for each call, so no random state carries over between calls.
// Tests that check a sequence of draws must pass their own generator to the other overload.
EvalValue Call(int code, const std::vector<EvalValue>& args) {
    RandomGenerator rng(1);
    return Call(code, args, rng);
}

// Text for failure messages only; no check compares it. std::to_string prints six decimals, so two
// values that differ by less can look the same: 1e-13 is shown as 0.000000. Currency is printed in
// ticks, not units.
std::string Show(const EvalValue& v) {
    switch (v.kind) {
        case ValueKind::Real: return "Real(" + std::to_string(v.real) + ")";
        case ValueKind::Currency: return "Currency(" + std::to_string(v.currency) + " ticks)";
        case ValueKind::Complex:
            return "Complex(" + std::to_string(v.complex.re) + ", " + std::to_string(v.complex.im) + ")";
        case ValueKind::Boolean: return v.boolean ? "True" : "False";
        case ValueKind::DateTime: return "DateTime";
        default: return "Null";
    }
}

// Names a table row in a failure trace: the built-in's name followed by its arguments as Show
// prints them, such as (Real(1.000000), True).
std::string Describe(int code, const std::vector<EvalValue>& args) {
    std::string s(BuiltinName(code));
    s += "(";
    for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + Show(args[i]);
    return s + ")";
}

// The tolerance is 4e-16 absolute up to magnitude 1 and relative above it: an expected 180 allows
// 7.2e-14. That is why sin(pi), about 1.2e-16 in doubles, matches 0. Positive and negative zero
// also match.
bool Near(double expected, double actual) {
    // NaN has to be handled first, since the comparisons below are false for it and two NaNs would
    // be reported as different.
    if (std::isnan(expected) || std::isnan(actual)) return std::isnan(expected) && std::isnan(actual);
    // Infinities need plain equality: inf - inf is NaN, so the difference test would reject two
    // equal infinities.
    if (std::isinf(expected) || std::isinf(actual)) return expected == actual;
    return std::fabs(expected - actual) <= 4e-16 * std::max(1.0, std::fabs(expected));
}

// Same kind, values equal within a few rounding errors (NaN matches NaN).
::testing::AssertionResult Matches(const EvalValue& expected, const EvalValue& actual) {
    // The kind must agree before the values are looked at, so Real(2), Complex(2, 0) and
    // Currency(20000 ticks) do not match one another. The tables depend on this to pin the result
    // kind as well as the number.
    bool ok = expected.kind == actual.kind;
    if (ok) {
        switch (expected.kind) {
            case ValueKind::Real: ok = Near(expected.real, actual.real); break;
            // Ticks are integers, so a result one tick off fails; there is no rounding allowance
            // as for Real and Complex.
            case ValueKind::Currency: ok = expected.currency == actual.currency; break;
            case ValueKind::Complex:
                ok = Near(expected.complex.re, actual.complex.re) && Near(expected.complex.im, actual.complex.im);
                break;
            case ValueKind::Boolean: ok = expected.boolean == actual.boolean; break;
            // Null and DateTime match on kind alone; a different date would still match.
            default: break;
        }
    }
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << Show(expected) << ", got " << Show(actual);
}

// One table row: the built-in code, the arguments to pass, and the value and kind that must come
// back.
struct Case {
    int code;
    std::vector<EvalValue> args;
    EvalValue expected;
};

// Runs each row as its own call. Failures are recorded without leaving the loop, and a
// std::exception is caught inside it, so one bad row does not hide the rows after it.
void CheckValues(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // A table has many rows behind one assertion, so the trace is what tells which call
        // failed.
        SCOPED_TRACE(Describe(c.code, c.args));
        try {
            EXPECT_TRUE(Matches(c.expected, Call(c.code, c.args)));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "threw " << e.what();
        }
    }
}

// The math-exception kind a call throws, -1 when it succeeds.
int KindOf(int code, const std::vector<EvalValue>& args) {
    // Only a MathError becomes a kind. An exception of an unrelated type leaves this helper and
    // fails the calling test instead of being mistaken for a result.
    try {
        Call(code, args);
    } catch (const MathError& e) {
        return e.kind();
    }
    // Tables also use -1 as an expected kind, for calls that look close to a failure but must
    // succeed.
    return -1;
}

// The message of the EvalError a call throws, empty when it does not throw one.
std::string MessageOf(int code, const std::vector<EvalValue>& args) {
    // A call that succeeds also gives the empty string, so comparing with a non-empty text checks
    // both that an EvalError was thrown and how it is worded.
    try {
        Call(code, args);
    } catch (const EvalError& e) {
        return e.what();
    }
    return {};
}

// ---------------------------------------------------------------- constants

TEST(BuiltinsTest, Constants) {
    // Constants are built-ins called with no arguments. Codes 43 and 97 both give infinity and 50
    // and 72 both give NaN. Code 75 is the factor from degrees to radians.
    CheckValues({
        {1, {}, R(kPi)},
        {43, {}, R(kInf)},
        {97, {}, R(kInf)},
        {44, {}, R(1e-13)},
        {50, {}, R(kNaN)},
        {72, {}, R(kNaN)},
        {73, {}, B(true)},
        {74, {}, B(false)},
        {75, {}, R(kPi / 180)},
        {78, {}, R(std::numbers::e)},
    });
    // Compares exactly, where the table row for the same code allows about 1.3e-15 at this
    // magnitude.
    EXPECT_EQ(3.141592653589793, Call(1, {}).real);
    EXPECT_TRUE(Call(79, {}).IsNull());
}

// ---------------------------------------------------------------- real functions

TEST(BuiltinsTest, RealFunctionValues) {
    // Several codes share a result, such as 6 and 54 or 10 and 71, and each has its own row.
    // Negative inputs separate the rounding functions: 12 takes -2.7 to -2, toward zero, while 48
    // takes -1.5 to -2, downward. Code 16 keeps the sign, so -2.5 gives -0.5. For 63 the expected
    // value is ln(sqrt(1 + 1/x^2) + 1/x), which at x = -2 is ln(sqrt(1.25) - 0.5).
    CheckValues({
        {2, {R(1)}, R(std::numbers::e)},
        {3, {R(kPi)}, R(-1)},
        {4, {R(kPi / 2)}, R(1)},
        {5, {R(kPi / 4)}, R(std::tan(kPi / 4))},
        {6, {R(1)}, R(1 / std::tan(1.0))},
        {54, {R(1)}, R(1 / std::tan(1.0))},
        {7, {R(2)}, R(std::numbers::sqrt2)},
        {8, {R(-3.5)}, R(3.5)},
        {9, {R(std::numbers::e)}, R(1)},
        {66, {R(1)}, R(0)},
        {10, {R(1.2)}, R(2)},
        {10, {R(-1.2)}, R(-1)},
        {71, {R(1.2)}, R(2)},
        {11, {R(-3)}, R(9)},
        {12, {R(-2.7)}, R(-2)},
        {70, {R(2.7)}, R(2)},
        {13, {R(1e-20)}, R(1e-20)},  // ln(1 + x) keeps tiny arguments
        {14, {R(1000)}, R(3)},
        {15, {R(8)}, R(3)},
        {16, {R(-2.5)}, R(-0.5)},
        {69, {R(2.25)}, R(0.25)},
        {17, {R(-1)}, R(kPi)},
        {18, {R(1)}, R(0)},
        {19, {R(0)}, R(1)},
        {20, {R(1)}, R(kPi / 2)},
        {21, {R(std::sinh(2.0))}, R(2)},
        {22, {R(0)}, R(0)},
        {23, {R(1)}, R(kPi / 4)},
        {24, {R(0.5)}, R(std::atanh(0.5))},
        {25, {R(1)}, R(std::tanh(1.0))},
        {45, {R(180)}, R(kPi)},
        {46, {R(kPi)}, R(180)},
        {48, {R(-1.5)}, R(-2)},
        {52, {R(kPi)}, R(-1)},
        {64, {R(0)}, R(1)},
        {53, {R(0)}, R(1)},
        {55, {R(1)}, R(1 / std::tanh(1.0))},
        {55, {R(1000)}, R(1)},  // stays finite where cosh and sinh overflow
        {56, {R(1)}, R(kPi / 4)},
        {57, {R(2)}, R(std::atanh(0.5))},
        {58, {R(-1)}, R(kPi)},
        {59, {R(1)}, R(0)},
        {60, {R(kPi / 2)}, R(1)},
        {65, {R(-kPi / 2)}, R(-1)},
        {61, {R(1)}, R(1 / std::sinh(1.0))},
        {62, {R(1)}, R(kPi / 2)},
        {63, {R(1)}, R(std::log(std::sqrt(2.0) + 1))},
        {63, {R(-2)}, R(std::log(std::sqrt(1.25) - 0.5))},
        {67, {R(-3)}, R(-1)},
        {67, {R(0)}, R(0)},
        {67, {R(0.001)}, R(1)},
    });
}

// The argument is read as ticks / 10000 and the result kind changes to Real: Cur(40000) is 4,
// whose square root is Real(2). Returning Currency would fail on the kind.
TEST(BuiltinsTest, CurrencyArgumentsComputeOnTheirValueAndGiveReal) {
    CheckValues({
        {7, {Cur(40000)}, R(2)},
        {8, {Cur(-15000)}, R(1.5)},
        {10, {Cur(12500)}, R(2)},
        {16, {Cur(12500)}, R(0.25)},
        {67, {Cur(-1)}, R(-1)},
    });
}

// Infinite and NaN arguments must give values here, not exceptions, since CheckValues reports a
// throw as a failure. Code 53 at 1000 must give 0 although cosh(1000) itself exceeds the double
// range, and code 56 at 0 gives pi/2 although 1/0 has no finite value.
TEST(BuiltinsTest, NonFiniteArgumentsAndNaN) {
    CheckValues({
        {2, {R(kInf)}, R(kInf)},
        {2, {R(-kInf)}, R(0)},
        {9, {R(kInf)}, R(kInf)},
        {7, {R(kInf)}, R(kInf)},
        {19, {R(-kInf)}, R(kInf)},
        {53, {R(1000)}, R(0)},
        {56, {R(0)}, R(kPi / 2)},
        {23, {R(kInf)}, R(kPi / 2)},
        {7, {R(kNaN)}, R(kNaN)},
        {4, {R(kNaN)}, R(kNaN)},
        {9, {R(kNaN)}, R(kNaN)},
        {10, {R(kNaN)}, R(kNaN)},
        {48, {R(kNaN)}, R(kNaN)},
        {18, {R(kNaN)}, R(kNaN)},
        {67, {R(kNaN)}, R(kNaN)},
        {61, {R(kNaN)}, R(kNaN)},
    });
}

// A row for calls that may fail: kind is the expected MathError kind, or -1 when the call must
// succeed.
struct KindCase {
    int code;
    std::vector<EvalValue> args;
    int kind;
};

// Separates the reasons for a failure. A pole is kZeroDivide, as ln(0); an argument outside the
// domain is kInvalidOp, as ln(-1); a finite argument with too large a result is kOverflow, as
// exp(1000). Infinity as an argument is different: exp(inf) is a value in the test above, while
// sin(inf) is kInvalidOp.
TEST(BuiltinsTest, FloatingPointFailureKinds) {
    // Some rows fix details that are easy to change by accident. Code 45 at 1e308 overflows
    // although the result, about 1.7e306, would fit: 1e308 * pi does not. Code 8 overflows because
    // the modulus of (1.5e308, 1.5e308) is about 2.1e308. Code 52 at pi/2 succeeds because
    // cos(pi/2) in doubles is about 6e-17, not zero.
    const std::vector<KindCase> cases = {
        {7, {R(-4)}, kInvalidOp},
        {7, {Cur(-40000)}, kInvalidOp},
        {9, {R(0)}, kZeroDivide},
        {66, {R(-1)}, kInvalidOp},
        {14, {R(0)}, kZeroDivide},
        {15, {R(-2)}, kInvalidOp},
        {13, {R(-1)}, kZeroDivide},
        {13, {R(-2)}, kInvalidOp},
        {20, {R(2)}, kInvalidOp},
        {17, {R(-1.5)}, kInvalidOp},
        {18, {R(0.5)}, kInvalidOp},
        {24, {R(1)}, kZeroDivide},
        {24, {R(2)}, kInvalidOp},
        {2, {R(1000)}, kOverflow},
        {19, {R(1000)}, kOverflow},
        {22, {R(-1000)}, kOverflow},
        {11, {R(1e200)}, kOverflow},
        {45, {R(1e308)}, kOverflow},
        {6, {R(0)}, kZeroDivide},
        {54, {R(0)}, kZeroDivide},
        {60, {R(0)}, kZeroDivide},
        {55, {R(0)}, kZeroDivide},
        {61, {R(0)}, kZeroDivide},
        {57, {R(1)}, kZeroDivide},
        {58, {R(0)}, kZeroDivide},   // 1/0 fails before arccos does
        {58, {R(0.5)}, kInvalidOp},
        {62, {R(0.5)}, kInvalidOp},
        {63, {R(0)}, kZeroDivide},
        {4, {R(kInf)}, kInvalidOp},
        {16, {R(kInf)}, kInvalidOp},
        {9, {R(-kInf)}, kInvalidOp},
        // Complex arguments.
        {9, {C(0, 0)}, kZeroDivide},
        {6, {C(0, 0)}, kZeroDivide},
        {52, {C(kPi / 2, 0)}, -1},
        {60, {C(0, 0)}, kZeroDivide},
        {2, {C(1000, 0)}, kOverflow},
        {24, {C(1, 0)}, kZeroDivide},
        {8, {C(1.5e308, 1.5e308)}, kOverflow},
        {7, {C(kNaN, 1)}, -1},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(Describe(c.code, c.args));
        EXPECT_EQ(c.kind, KindOf(c.code, c.args));
    }
}

// A failing call must leave floating-point flags that were already set in place. Underflow is used
// as the marker because the square root of -4 raises the invalid flag and not underflow, so the
// flag found afterwards has to be the one set here.
TEST(BuiltinsTest, ClassificationKeepsTheCallersFloatingPointFlags) {
    // Starts from a known state, because flags are kept per thread and earlier code may have left
    // some set.
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(FE_UNDERFLOW);
    EXPECT_EQ(kInvalidOp, KindOf(7, {R(-4)}));
    EXPECT_TRUE(std::fetestexcept(FE_UNDERFLOW));
    // Removes the marker so that it does not reach tests that run later in the same thread.
    std::feclearexcept(FE_ALL_EXCEPT);
}

// ---------------------------------------------------------------- complex functions

TEST(BuiltinsTest, ComplexFunctionValues) {
    // ln(2 + sqrt(3)) is arccosh(2), about 1.317.
    const double asinh2 = std::log(2 + std::sqrt(3.0));  // |imaginary part| of arcsin(2)
    // A Complex argument makes the complex function run even when its imaginary part is 0: code 7
    // refuses Real(-4) but gives 2i for C(-4, 0). Values on a branch cut fix which side is chosen,
    // such as ln(-1) = +pi*i. The signs for codes 20 and 17 at 2 belong together, since arcsin and
    // arccos must add up to pi/2. Code 67 divides by the modulus, so 3-4i gives 0.6-0.8i; it must
    // also cope with 1e300, whose square overflows, and with 0, where the quotient would be 0/0.
    CheckValues({
        {7, {C(-4, 0)}, C(0, 2)},
        {8, {C(3, 4)}, R(5)},
        {2, {C(0, kPi)}, C(-1, std::sin(kPi))},
        {9, {C(-1, 0)}, C(0, kPi)},
        {66, {C(0, 1)}, C(0, kPi / 2)},
        {11, {C(1, 2)}, C(-3, 4)},
        {15, {C(8, 0)}, C(3, 0)},
        {14, {C(-100, 0)}, C(2, kPi / std::numbers::ln10)},
        {13, {C(-2, 0)}, C(0, kPi)},
        {20, {C(2, 0)}, C(kPi / 2, asinh2)},
        {17, {C(2, 0)}, C(0, -asinh2)},
        {18, {C(0.5, 0)}, C(0, kPi / 3)},
        {24, {C(0, 1)}, C(0, kPi / 4)},
        {23, {C(0, 0.5)}, C(0, std::atanh(0.5))},
        {4, {C(0, 1)}, C(0, std::sinh(1.0))},
        {3, {C(0, 1)}, C(std::cosh(1.0), -0.0)},
        {19, {C(0, kPi)}, C(-1, 0)},
        {52, {C(0, 1)}, C(1 / std::cosh(1.0), 0)},
        {56, {C(0, 2)}, C(0, -std::atanh(0.5))},
        {62, {C(1, 0)}, C(kPi / 2, 0)},
        {63, {C(1, 0)}, C(std::asinh(1.0), 0)},
        {67, {C(3, -4)}, C(0.6, -0.8)},
        {67, {C(0, 0)}, C(0, 0)},
        {67, {C(1e300, 1e300)}, C(std::sqrt(0.5), std::sqrt(0.5))},
        {67, {C(kInf, 0)}, C(1, 0)},
    });
}

// Real and imaginary parts are handled independently by the same rule as a Real argument. Code 48
// takes 1.5-1.5i to 1-2i, rounding each part down, while 12 and 70 take 2.7-2.7i to 2-2i, cutting
// each part toward zero.
TEST(BuiltinsTest, PerPartFunctionsActOnEachPart) {
    CheckValues({
        {10, {C(1.5, -1.5)}, C(2, -1)},
        {71, {C(0.1, 0)}, C(1, 0)},
        {48, {C(1.5, -1.5)}, C(1, -2)},
        {12, {C(2.7, -2.7)}, C(2, -2)},
        {70, {C(2.7, -2.7)}, C(2, -2)},
        {16, {C(2.5, -0.25)}, C(0.5, -0.25)},
        {69, {C(2.5, -0.25)}, C(0.5, -0.25)},
        {45, {C(180, 90)}, C(kPi, kPi / 2)},
        {46, {C(kPi, -kPi)}, C(180, -180)},
    });
}

TEST(BuiltinsTest, MathFunctionsRefuseOtherKinds) {
    // A sample of the one-argument functions, each tried with a Boolean, Null and a DateTime. None
    // of these may be converted to a number silently.
    const std::vector<int> codes = {2, 3, 7, 8, 10, 16, 23, 45, 55, 63, 67};
    for (int code : codes) {
        for (const EvalValue& bad : {B(true), kNull, kDate}) {
            SCOPED_TRACE(Describe(code, {bad}));
            EXPECT_EQ("Incorrect real or complex type", MessageOf(code, {bad}));
        }
    }
    // For two arguments the unsuitable one is placed second here and first in the next check, so
    // both positions are covered.
    EXPECT_EQ("Incorrect real or complex type", MessageOf(80, {R(1), B(true)}));
    EXPECT_EQ("Incorrect real or complex type", MessageOf(47, {kNull, R(2)}));
}

// ---------------------------------------------------------------- two-argument functions

TEST(BuiltinsTest, TwoArgumentFunctions) {
    // For mod the result takes the sign of the divisor: -7 - 3*floor(-7/3) = -7 + 9 = 2, and 7 mod
    // -3 = 7 - 9 = -2. With Complex arguments the quotient is floored part by part: (5+7i)/3
    // floors to 1+2i, leaving 5-3 and 7-6, so 2+i. Argument order matters for code 47: the base
    // comes first for reals, but C(8, 0) with 2 takes the value first, and both forms give 3.
    CheckValues({
        // arctan(x, y) is the angle of the point (x, y); arctan2(y, x) the same angle.
        {23, {R(1), R(0)}, R(0)},
        {23, {R(0), R(1)}, R(kPi / 2)},
        {23, {R(-1), R(0)}, R(kPi)},
        {23, {R(-1), R(-1)}, R(-3 * kPi / 4)},
        {26, {R(1), R(0)}, R(kPi / 2)},
        {26, {R(0), R(-1)}, R(kPi)},
        {26, {R(0), R(0)}, R(0)},
        {26, {C(1, 0), R(2)}, C(std::atan(0.5), 0)},
        {23, {R(2), C(1, 0)}, C(std::atan(0.5), 0)},
        // logn(b, x); complex: logn(value, base).
        {47, {R(2), R(8)}, R(3)},
        {47, {R(10), R(0.01)}, R(-2)},
        {47, {Cur(20000), R(0.5)}, R(-1)},
        {47, {C(8, 0), R(2)}, C(3, 0)},
        {47, {C(-8, 0), R(2)}, C(3, kPi / std::numbers::ln2)},
        // mod(x, y) = x - y*floor(x/y); quotient and div = floor(x/y).
        {80, {R(-7), R(3)}, R(2)},
        {80, {R(7), R(-3)}, R(-2)},
        {80, {R(7), R(3)}, R(1)},
        {80, {R(5.5), R(2)}, R(1.5)},
        {80, {R(kNaN), R(2)}, R(kNaN)},
        {80, {R(2), R(kNaN)}, R(kNaN)},
        {81, {R(-7), R(3)}, R(-3)},
        {81, {R(7), R(3)}, R(2)},
        {82, {R(7), R(2)}, R(3)},
        {82, {R(-0.5), R(1)}, R(-1)},
        {82, {R(kNaN), R(1)}, R(kNaN)},
        {80, {C(5, 7), R(3)}, C(2, 1)},
        {81, {C(5, -7), R(3)}, C(1, -3)},
        {82, {C(5, 7), C(0, 1)}, C(7, -5)},
    });
}

// The kinds follow from the division involved. Log base 1 of 2 is ln 2 / 0, so kZeroDivide, but
// log base 1 of 1 is 0/0, so kInvalidOp. For code 80, 1e308 / 1e-10 is 1e318 and overflows
// although the remainder would be tiny. Code 26 with (1, 0) gives pi/2 for reals, yet fails once
// the first argument is Complex, because the complex form divides.
TEST(BuiltinsTest, TwoArgumentFailures) {
    const std::vector<KindCase> cases = {
        {47, {R(1), R(2)}, kZeroDivide},
        {47, {R(1), R(1)}, kInvalidOp},
        {47, {R(2), R(0)}, kZeroDivide},
        {47, {R(-2), R(8)}, kInvalidOp},
        {47, {C(0, 0), R(2)}, kZeroDivide},
        {47, {C(2, 0), R(1)}, kZeroDivide},
        {80, {R(5), R(0)}, kZeroDivide},
        {80, {R(0), R(0)}, kInvalidOp},
        {80, {R(kInf), R(2)}, kInvalidOp},
        {80, {R(1e308), R(1e-10)}, kOverflow},
        {81, {R(1), R(0)}, kZeroDivide},
        {82, {R(0), R(0)}, kInvalidOp},
        {80, {C(1, 1), C(0, 0)}, kZeroDivide},
        {81, {C(0, 0), R(0)}, kInvalidOp},
        {26, {C(1, 0), R(0)}, kZeroDivide},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(Describe(c.code, c.args));
        EXPECT_EQ(c.kind, KindOf(c.code, c.args));
    }
}

// ---------------------------------------------------------------- aggregates

TEST(BuiltinsTest, MaxAndMin) {
    // The first argument is the starting choice and a later one replaces it only when strictly
    // better. Hence NaN in first place stays, since nothing compares better than NaN, while a
    // later NaN is passed over. It also decides ties: Cur(10000) before R(1) is returned as
    // Currency.
    CheckValues({
        {27, {R(1), R(5), R(3)}, R(5)},
        {28, {R(4), R(-5), R(3)}, R(-5)},
        {27, {R(7)}, R(7)},
        {27, {R(kNaN), R(5)}, R(kNaN)},
        {28, {R(kNaN), R(-kInf)}, R(kNaN)},
        {27, {R(5), R(kNaN)}, R(5)},
        {27, {R(5), R(kInf), R(7)}, R(kInf)},
        {27, {R(5), R(-kInf), R(7)}, R(7)},
        {27, {R(-kInf), R(-1e300)}, R(-1e300)},
        {28, {R(5), R(-kInf), R(-7)}, R(-kInf)},
        {28, {R(kInf), R(1e300)}, R(1e300)},
        {28, {R(5), R(kInf)}, R(5)},
        // The chosen argument keeps its kind.
        {27, {R(1), Cur(20000)}, Cur(20000)},
        {28, {R(1), Cur(20000)}, R(1)},
        {27, {Cur(10000), R(1)}, Cur(10000)},
        {27, {Cur((std::int64_t{1} << 60) + 1), Cur(std::int64_t{1} << 60)}, Cur((std::int64_t{1} << 60) + 1)},
    });
    EXPECT_EQ("Incorrect real type", MessageOf(27, {B(true), R(1)}));
    EXPECT_EQ("Incorrect real type", MessageOf(28, {R(1), C(1, 0)}));
    // NaN in first place already settles the result, yet the Null after it must still be refused.
    EXPECT_EQ("Incorrect real type", MessageOf(27, {R(kNaN), kNull}));
}

TEST(BuiltinsTest, SumAndMeanFollowTheOperatorKinds) {
    // Adding a Currency to a Real gives Currency, and a Complex anywhere gives Complex: 1 + i +
    // 1.0000 is 2+i. A mean of Currency is rounded to whole ticks, so 40000 / 3 gives 13333. A
    // single argument comes back in its own kind.
    CheckValues({
        {30, {R(1), R(2), R(3.5)}, R(6.5)},
        {30, {R(1), Cur(20000)}, Cur(30000)},
        {30, {R(1), C(0, 1), Cur(10000)}, C(2, 1)},
        {30, {Cur(10000)}, Cur(10000)},
        {29, {R(1), R(2), R(3), R(4)}, R(2.5)},
        {29, {Cur(10000), Cur(20000)}, Cur(15000)},
        {29, {Cur(10000), Cur(10000), Cur(20000)}, Cur(13333)},
        {29, {C(2, 2), R(0)}, C(1, 1)},
        {29, {R(3)}, R(3)},
    });
    EXPECT_EQ("Incorrect real or complex type", MessageOf(30, {B(true)}));
    EXPECT_EQ("Incorrect real or complex type", MessageOf(29, {R(1), kDate}));
    // The sum, 3.4e308, lies above the largest double, about 1.8e308, and must raise a failure
    // instead of giving infinity.
    EXPECT_EQ(kOverflow, KindOf(30, {R(1.7e308), R(1.7e308)}));
}

// ---------------------------------------------------------------- comparisons and logic

TEST(BuiltinsTest, Comparisons) {
    // The six codes must stay consecutive, because the loop over refused pairs runs from eq to
    // greq.
    constexpr int eq = 31, uneq = 32, ls = 33, gr = 34, lseq = 35, greq = 36;
    // Equality allows a tolerance, while ls and gr are exact, so for 0.1 + 0.2 and 0.3 both eq and
    // gr are True. lseq and greq accept either order or tolerant equality. The tolerance is
    // relative away from zero: 1e20 and 1e20 + 5e6 differ by 5e-14 of their size and are equal,
    // 1e-20 and 2e-20 are not. Two Currency values compare by ticks, since doubles cannot tell
    // 2^60 from 2^60 + 1. A NaN operand gives Real(NaN), so callers cannot assume a Boolean
    // result.
    CheckValues({
        {eq, {R(0.1 + 0.2), R(0.3)}, B(true)},       // tolerant
        {uneq, {R(0.1 + 0.2), R(0.3)}, B(false)},
        {ls, {R(0.3), R(0.1 + 0.2)}, B(true)},       // exact
        {gr, {R(0.1 + 0.2), R(0.3)}, B(true)},
        {lseq, {R(0.1 + 0.2), R(0.3)}, B(true)},
        {greq, {R(0.3), R(0.1 + 0.2)}, B(true)},
        {lseq, {R(1e-14), R(1e-13)}, B(true)},
        {eq, {R(1e-14), R(0)}, B(true)},             // absolute tolerance next to zero
        {eq, {R(2e-13), R(0)}, B(false)},
        {eq, {R(1e-20), R(2e-20)}, B(false)},        // relative elsewhere
        {eq, {R(1e20), R(1e20 + 5e6)}, B(true)},
        {eq, {R(1), R(1 + 1e-12)}, B(false)},
        {ls, {R(1), R(2)}, B(true)},
        {gr, {R(1), R(2)}, B(false)},
        {greq, {R(1), R(2)}, B(false)},
        {eq, {R(1), Cur(10000)}, B(true)},
        {ls, {Cur(std::int64_t{1} << 60), Cur((std::int64_t{1} << 60) + 1)}, B(true)},
        // NaN gives NaN, not a Boolean.
        {eq, {R(kNaN), R(1)}, R(kNaN)},
        {ls, {R(1), R(kNaN)}, R(kNaN)},
        {uneq, {R(kNaN), R(kNaN)}, R(kNaN)},
        // Infinities.
        {eq, {R(kInf), R(kInf)}, B(true)},
        {eq, {R(kInf), R(-kInf)}, B(false)},
        {uneq, {R(kInf), R(1e308)}, B(true)},
        {ls, {R(-kInf), R(-kInf)}, B(false)},
        {lseq, {R(-kInf), R(-kInf)}, B(true)},
        {ls, {R(-kInf), R(kInf)}, B(true)},
        {ls, {R(-kInf), R(-1e308)}, B(true)},
        {ls, {R(1e308), R(kInf)}, B(true)},
        {gr, {R(kInf), R(5)}, B(true)},
        {gr, {R(kInf), R(kInf)}, B(false)},
        {greq, {R(kInf), R(kInf)}, B(true)},
        {greq, {R(5), R(kInf)}, B(false)},
        // Booleans: false < true.
        {eq, {B(true), B(true)}, B(true)},
        {uneq, {B(true), B(false)}, B(true)},
        {ls, {B(false), B(true)}, B(true)},
        {ls, {B(true), B(true)}, B(false)},
        {gr, {B(true), B(false)}, B(true)},
        {lseq, {B(true), B(true)}, B(true)},
        {greq, {B(false), B(true)}, B(false)},
        // Complex: equality only, part by part.
        {eq, {C(1, 2), C(1, 2 + 1e-15)}, B(true)},
        {eq, {C(1, 2), C(1, 2.001)}, B(false)},
        {uneq, {C(1, 2), C(2, 2)}, B(true)},
    });
    // Kinds are not converted to match each other, apart from Real with Currency: Boolean with a
    // number, or Complex with Real, is refused even for equality. Two Nulls are refused too,
    // although their kinds agree.
    const std::vector<std::vector<EvalValue>> refused = {
        {R(1), B(true)}, {C(1, 0), R(1)}, {kNull, kNull}, {kDate, R(1)}, {B(false), Cur(0)},
    };
    for (int code = eq; code <= greq; ++code) {
        for (const auto& args : refused) {
            SCOPED_TRACE(Describe(code, args));
            EXPECT_EQ("Incorrect comparative type", MessageOf(code, args));
        }
    }
    // Two Complex values may be tested for equality but have no order, so only the four ordering
    // codes are refused here.
    for (int code : {ls, gr, lseq, greq}) EXPECT_EQ("Incorrect comparative type", MessageOf(code, {C(1, 0), C(2, 0)}));
}

TEST(BuiltinsTest, LogicalFunctions) {
    constexpr int andF = 37, orF = 38, notF = 39, xorF = 68;
    // Codes 37, 38 and 68 take more than two arguments. For xorF the result is True when an odd
    // number of them is True, so three Trues give True and two give False.
    CheckValues({
        {andF, {B(true), B(true)}, B(true)},
        {andF, {B(true), B(true), B(false)}, B(false)},
        {orF, {B(false), B(false)}, B(false)},
        {orF, {B(false), B(false), B(true)}, B(true)},
        {xorF, {B(true), B(false)}, B(true)},
        {xorF, {B(true), B(true)}, B(false)},
        {xorF, {B(true), B(true), B(true)}, B(true)},
        {notF, {B(false)}, B(true)},
        {notF, {B(true)}, B(false)},
    });
    // Every argument is checked, also after the result is decided.
    EXPECT_EQ("Incorrect boolean type", MessageOf(andF, {B(false), R(1)}));
    EXPECT_EQ("Incorrect boolean type", MessageOf(orF, {B(true), R(kNaN)}));
    EXPECT_EQ("Incorrect boolean type", MessageOf(xorF, {kNull, B(true)}));
    // Numbers do not count as truth values: 0 is refused, not read as False.
    EXPECT_EQ("Incorrect boolean type", MessageOf(notF, {R(0)}));
}

// ---------------------------------------------------------------- types and conversions

TEST(BuiltinsTest, TypeTests) {
    // The order of this list sets the rows of the expected table below and the order of codes sets
    // its columns, so a change to either needs the same change in the table.
    const std::vector<EvalValue> values = {R(1), C(1, 0), Cur(10000), B(false), kNull, kDate};
    // Expected answers of iscomplex, isreal, isboolean, isnull, iscurrency, isdatetime per value.
    const std::vector<int> codes = {84, 85, 90, 91, 95, 96};
    // Each row holds exactly one true: a value belongs to one kind, and Currency in particular
    // does not count as real.
    const bool expected[6][6] = {
        {false, true, false, false, false, false},  // Real
        {true, false, false, false, false, false},  // Complex
        {false, false, false, false, true, false},  // Currency
        {false, false, true, false, false, false},  // Boolean
        {false, false, false, true, false, false},  // Null
        {false, false, false, false, false, true},  // DateTime
    };
    for (size_t v = 0; v < values.size(); ++v) {
        for (size_t t = 0; t < codes.size(); ++t) {
            SCOPED_TRACE(Describe(codes[t], {values[v]}));
            EXPECT_TRUE(Matches(B(expected[v][t]), Call(codes[t], {values[v]})));
        }
    }
    // Code 51 asks for NaN specifically. Infinity is not NaN, and a Currency argument is accepted
    // and gives False.
    CheckValues({{51, {R(kNaN)}, B(true)}, {51, {R(kInf)}, B(false)}, {51, {Cur(0)}, B(false)}});
    EXPECT_EQ("Incorrect real type", MessageOf(51, {C(kNaN, 0)}));
}

TEST(BuiltinsTest, ComplexConstructionAndParts) {
    // Code 83 builds from real and imaginary part, code 92 from modulus and angle: (2, pi) gives
    // -2 with an imaginary part of about 2.4e-16, which is why 2 * sin(pi) is expected and not a
    // literal 0. Codes 86, 87 and 89 return Real, while 88 returns Complex with the imaginary sign
    // flipped.
    CheckValues({
        {83, {R(1), R(-2)}, C(1, -2)},
        {83, {Cur(15000), R(2)}, C(1.5, 2)},
        {92, {R(2), R(0)}, C(2, 0)},
        {92, {R(2), R(kPi)}, C(-2, 2 * std::sin(kPi))},
        {92, {R(std::sqrt(2.0)), R(kPi / 4)}, C(std::sqrt(2.0) * std::cos(kPi / 4), std::sqrt(2.0) * std::sin(kPi / 4))},
        {86, {C(1, -2)}, R(1)},
        {87, {C(1, -2)}, R(-2)},
        {88, {C(1, -2)}, C(1, 2)},
        {89, {C(0, 1)}, R(kPi / 2)},
        {89, {C(-1, 0)}, R(kPi)},
    });
    EXPECT_EQ("Incorrect complex type", MessageOf(83, {B(true), R(1)}));
    EXPECT_EQ("Incorrect complex type", MessageOf(92, {R(1), C(0, 0)}));
    // A Real is not treated as a Complex with imaginary part 0; these four functions refuse it.
    for (int code : {86, 87, 88, 89}) EXPECT_EQ("Incorrect complex type", MessageOf(code, {R(1)}));
    // An infinite angle has no sine or cosine, so this is a math failure and not a type error.
    EXPECT_EQ(kInvalidOp, KindOf(92, {R(1), R(kInf)}));
}

TEST(BuiltinsTest, CurrencyConversions) {
    // Code 93 multiplies by 10000 and rounds to the nearest tick: 1.23456 becomes 12345.6 and then
    // 12346. Exact halves go to the even tick, so 1/32 is 312.5 and gives 312, while 3/32 is 937.5
    // and gives 938. Code 94 goes the other way and returns Real.
    CheckValues({
        {93, {R(1.5)}, Cur(15000)},
        {93, {R(1.23456)}, Cur(12346)},
        {93, {R(-1.23454)}, Cur(-12345)},
        {93, {R(0.00005)}, Cur(1)},    // 0.00005 is stored a hair above the half tick
        {93, {R(1.0 / 32)}, Cur(312)},  // exact half ticks round to even
        {93, {R(3.0 / 32)}, Cur(938)},
        {93, {R(-1.0 / 32)}, Cur(-312)},
        {93, {R(900000000000000.0)}, Cur(9000000000000000000)},
        {94, {Cur(12346)}, R(1.2346)},
        {94, {Cur(-1)}, R(-0.0001)},
    });
    // Ticks are held in 64 signed bits, which end near 9.22e18. The table's 9e14 becomes 9e18 and
    // still fits; 1e15 becomes 1e19 and does not.
    EXPECT_EQ(kOverflow, KindOf(93, {R(1e15)}));
    EXPECT_EQ(kOverflow, KindOf(93, {R(-kInf)}));
    // NaN has no nearest tick, so it is reported differently from an infinity, which counts as
    // overflow.
    EXPECT_EQ(kInvalidOp, KindOf(93, {R(kNaN)}));
    // The conversion takes a Real only; a value that is already Currency is refused, not returned
    // unchanged.
    EXPECT_EQ("Incorrect real type", MessageOf(93, {Cur(1)}));
    EXPECT_EQ("Incorrect real type", MessageOf(93, {C(1, 0)}));
    EXPECT_EQ("Incorrect currency type", MessageOf(94, {R(1)}));
}

// ---------------------------------------------------------------- the rest

TEST(BuiltinsTest, PowerBuiltinMatchesTheOperator) {
    // With three arguments the exponent is the fraction second/third, so (-8, 1, 3) can take the
    // real cube root and give -2.
    CheckValues({
        {49, {R(2), R(10)}, R(1024)},
        {49, {R(-8), R(1), R(3)}, R(-2)},
        {49, {C(0, 1), R(2)}, C(-1, 0)},
    });
    // The same exponent passed as the double 1.0/3 is no longer a known fraction, and a negative
    // base with a non-integer exponent fails.
    EXPECT_EQ(kInvalidOp, KindOf(49, {R(-8), R(1.0 / 3)}));
    EXPECT_EQ("Incorrect real or complex type", MessageOf(49, {B(true), R(2)}));
}

TEST(BuiltinsTest, BkGivesTheLastArgument) {
    CheckValues({
        {41, {R(1)}, R(1)},
        {41, {R(1), B(true), C(1, 2)}, C(1, 2)},
    });
    // Null is returned like other values, and the earlier arguments do not affect the result.
    EXPECT_TRUE(Call(41, {R(1), kNull}).IsNull());
}

TEST(BuiltinsTest, DirectedInfinity) {
    CheckValues({{76, {R(1)}, R(kInf)}, {76, {R(-1)}, R(-kInf)}});
    // One argument is passed here; it is the value 2 that brings this message.
    EXPECT_EQ("Invalid number of function arguments for: DIRECTEDINFINITY", MessageOf(76, {R(2)}));
}

// These codes have no direct evaluation, so calling them through EvalBuiltin must raise an
// EvalError, even with arguments that look usable.
TEST(BuiltinsTest, ControlFunctionsAreNotEvaluatedHere) {
    EXPECT_EQ("PROGRAMING ERROR", MessageOf(40, {B(true), R(1)}));
    EXPECT_EQ("PROGRAMING ERROR", MessageOf(42, {B(false), R(1)}));
    EXPECT_EQ("PROGRAMING ERROR", MessageOf(98, {R(1)}));
}

// ---------------------------------------------------------------- random

TEST(RandomTest, GeneratorSequence) {
    // s = s * 134775813 + 1 (mod 2^32) from 12345; a draw below n is (n * s) >> 32.
    RandomGenerator rng(12345);
    // Each draw advances the state first. From 12345 the first step gives s = 1655067934, and 6 *
    // s = 9930407604 shifted right by 32 bits is 2. The expected numbers hold only in this order,
    // because every draw changes the state for the next.
    EXPECT_EQ(2U, rng.NextBelow(6));
    EXPECT_EQ(1U, rng.NextBelow(6));
    EXPECT_EQ(7U, rng.NextBelow(100));
    EXPECT_EQ(2377737156U, rng.NextBelow(4294967295U));
    EXPECT_DOUBLE_EQ(0.6336750299669802, rng.NextUnit());
}

TEST(RandomTest, RandomBuiltin) {
    // Uses the same seed as the generator test, so the built-in must reproduce the same draws: 2,
    // 1, 7, 2377737156 and 0.6336750299669802. An extra draw inside the built-in would shift the
    // later values.
    RandomGenerator rng(12345);
    EXPECT_TRUE(Matches(R(2), Call(77, {R(6.9)}, rng)));   // trunc(6.9) = 6
    EXPECT_TRUE(Matches(R(1), Call(77, {Cur(60000)}, rng)));
    EXPECT_TRUE(Matches(R(7), Call(77, {R(100)}, rng)));
    EXPECT_TRUE(Matches(R(2377737156.0), Call(77, {R(1e12)}, rng)));  // beyond 32 bits: the largest bound
    // An argument from 0 up to 1 selects a fractional draw instead of an integer one.
    EXPECT_TRUE(Matches(R(0.6336750299669802), Call(77, {R(0.5)}, rng)));
    EXPECT_TRUE(Matches(R(kNaN), Call(77, {R(kNaN)}, rng)));
    // Checks ranges over many draws from the continuing sequence: 6 gives whole numbers 0 to 5, 0
    // gives a fraction below 1, and 1.5 is cut to 1, which leaves 0 as the only possible draw.
    for (int i = 0; i < 200; ++i) {
        const double v = Call(77, {R(6)}, rng).real;
        ASSERT_TRUE(v >= 0 && v <= 5 && v == std::trunc(v)) << v;
        const double u = Call(77, {R(0)}, rng).real;
        ASSERT_TRUE(u >= 0 && u < 1) << u;
        ASSERT_EQ(0.0, Call(77, {R(1.5)}, rng).real);
    }
    EXPECT_EQ("RANGE OF RANDOM NUMBER MUST BE POSITIVE", MessageOf(77, {R(-1)}));
    EXPECT_EQ("Incorrect real type", MessageOf(77, {C(6, 0)}));
    EXPECT_EQ("Incorrect real type", MessageOf(77, {B(true)}));
}

// ---------------------------------------------------------------- texts

TEST(HelpTextTest, LinesWithTheirOwnWording) {
    // These texts are compared character by character, including doubled and trailing spaces and
    // unusual spellings, so tidying the wording makes the test fail.
    EXPECT_EQ("IF 'ProtectVariables' property is false (default), IT IS MEAN THAT YOU CAN SET VALUES BY '=' OPERATOR: X=0 ",
              BuiltinHelpText(0));
    EXPECT_EQ("OPERATOR '* ' IS EQUIVALENT WITH PASCAL OPERATOR : X*Y", BuiltinHelpText(1));
    EXPECT_EQ("OPERATOR '^'  IS EQUIVALENT WITH PASCAL  Power FUNCTION : X^Y -> Power(X,Y)", BuiltinHelpText(5));
    EXPECT_EQ("OPERATOR '~ ' DEFINES FUNCTION ON RUNTIME : f(x)~sin(x)^2", BuiltinHelpText(7));
    EXPECT_EQ("'PI' CONSTANT", BuiltinHelpText(8));
    EXPECT_EQ("FUNCTION 'MAX'  RETURNS THE GREATER OF A SET OF EXPRESSION VALUES: Max(x1,[x2,x3...])",
              BuiltinHelpText(34));
    EXPECT_EQ("'NAN' CONSTANT MEAN THAT VALUE IS NOT A NUMBER ", BuiltinHelpText(57));
    EXPECT_EQ("FUNCTION 'LOG' IS EQUIVALENT WITH PASCAL 'LN'", BuiltinHelpText(73));
    EXPECT_EQ("FUNCTION 'SEILING' IS EQUIVALENT WITH PASCAL 'SEIL'", BuiltinHelpText(78));
    EXPECT_EQ("FUNCTION 'RANDOM' SYNTAX -> Random(x) IF 0<=x<1 THEN IT IS EQUIVALENT WITH PASCAL 'RANDOM()' ELSE IF "
              "1<=x<Infinity THEN IT IS EQUIVALENT WITH PASCAL 'RANDOM(TRUNC(x))'",
              BuiltinHelpText(84));
    EXPECT_EQ("FUNCTION 'COMPLEX' IS EQUIVALENT WITH PASCAL 'VARCOMPLEXCREATE ' ", BuiltinHelpText(90));
    EXPECT_EQ("'INF' CONSTANT IS EQUIVALENT WITH 'INFINITY'", BuiltinHelpText(104));
    // Indexes run from 0 to 104; just outside either end the result is an empty string, not an
    // error.
    EXPECT_EQ("", BuiltinHelpText(105));
    EXPECT_EQ("", BuiltinHelpText(-1));
}

TEST(HelpTextTest, GenericFormCoversExactlyItsIndexes) {
    // The index ranges whose text must be the standard sentence. The others in 0 to 104 have
    // wording of their own, so a text that moves between the two groups needs a change here.
    auto generic = [](int index) {
        return (index >= 9 && index <= 33) || (index >= 52 && index <= 56) || (index >= 58 && index <= 72) ||
               index == 74;
    };
    for (int i = 0; i <= 104; ++i) {
        SCOPED_TRACE(i);
        const std::string text = BuiltinHelpText(i);
        EXPECT_FALSE(text.empty());
        // From index 8 on, the text at index i belongs to built-in code i - 7: 8 is code 1, and
        // 104 is code 97. Lower indexes describe operators and have no built-in name, so the name
        // of code 1 merely fills the slot for a comparison that must come out false.
        std::string name(BuiltinName(i >= 8 ? i - 7 : 1));
        // The cast to unsigned char is needed because std::toupper is undefined for negative
        // values other than EOF, which a plain char can hold.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const bool isGeneric = text == "FUNCTION '" + name + "' IS EQUIVALENT WITH PASCAL FUNCTION";
        // Works in both directions: it fails when a listed index lacks the standard sentence and
        // when an unlisted one has it.
        EXPECT_EQ(generic(i), isGeneric) << text;
    }
    // Fixed examples at the edges of the ranges, which do not depend on BuiltinName as the loop
    // does.
    EXPECT_EQ("FUNCTION 'EXP' IS EQUIVALENT WITH PASCAL FUNCTION", BuiltinHelpText(9));
    EXPECT_EQ("FUNCTION 'ARCTAN2' IS EQUIVALENT WITH PASCAL FUNCTION", BuiltinHelpText(33));
    EXPECT_EQ("FUNCTION 'SIGN' IS EQUIVALENT WITH PASCAL FUNCTION", BuiltinHelpText(74));
}

// Kinds 0 to 5 each have a text. A value outside them gives the range message instead of throwing,
// checked just beyond both ends with 6 and -1.
TEST(MathExceptionTextTest, Kinds) {
    EXPECT_EQ("NON MATHEMATICAL EXCEPTION", MathExceptionText(0));
    EXPECT_EQ("EOverflow->Floating-point operation overflowed", MathExceptionText(1));
    EXPECT_EQ("EUnderflow->Floating-point operation underflowed", MathExceptionText(2));
    EXPECT_EQ("EInvalidArgument->Parameter out of range", MathExceptionText(3));
    EXPECT_EQ("EZeroDivide->Attempt to divide by zero", MathExceptionText(4));
    EXPECT_EQ("EInvalidOp->Processor encountered an undefined instruction", MathExceptionText(5));
    EXPECT_EQ("INDEX MUST BE BETWEEN  0 AND 5", MathExceptionText(6));
    EXPECT_EQ("INDEX MUST BE BETWEEN  0 AND 5", MathExceptionText(-1));
}

}  // namespace
}  // namespace numora
