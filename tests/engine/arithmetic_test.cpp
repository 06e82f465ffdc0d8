// Operators "*", "/", "+", "-" and the power on engine values.

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/builtins.h"
#include "engine/engine_error.h"

namespace numora {
namespace {

// Checks ApplyArithmetic, ApplyPower and ApplyPower3 on Real, Currency and Complex values, mostly
// through tables of operands and expected outcomes. Same compares a result's kind and value, while
// KindOf turns a thrown MathError into its kind number, with -1 for success, so that failures fit
// in the same tables. Operands of other kinds are a separate matter and must raise EvalError. The
// operation codes go to ApplyArithmetic as they are, and one test loops from kMul to kSub, so they
// have to stay consecutive.
constexpr int kMul = 1, kDiv = 2, kAdd = 3, kSub = 4;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

EvalValue R(double v) { return EvalValue::Real(v); }
EvalValue C(double re, double im) { return EvalValue::Complex(re, im); }
// Takes ticks, not units: 10000 ticks make 1, so Cur(15000) is 1.5 and Cur(1) is the smallest
// step.
EvalValue Cur(std::int64_t ticks) { return EvalValue::CurrencyTicks(ticks); }

// Any code other than the first three is shown as "-".
const char* OpName(int op) { return op == kMul ? "*" : op == kDiv ? "/" : op == kAdd ? "+" : "-"; }

// Used only for messages. to_string prints six decimals, so 3 and 3 + 1e-14 look alike in a trace
// although they are different inputs.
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

// Same kind and same value; doubles compared bitwise except that any NaN matches any NaN.
bool SameDouble(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }
::testing::AssertionResult Same(const EvalValue& expected, const EvalValue& actual) {
    // Kinds must agree first: Real 2 and Currency 20000 ticks are the same amount but do not
    // match.
    bool ok = expected.kind == actual.kind;
    if (ok) {
        switch (expected.kind) {
            // Comparison is by ==, without a margin, so expected values must be hit exactly; 0.0
            // and -0.0 count as equal.
            case ValueKind::Real: ok = SameDouble(expected.real, actual.real); break;
            case ValueKind::Currency: ok = expected.currency == actual.currency; break;
            case ValueKind::Complex:
                // Both parts must match, and NaN is accepted part by part.
                ok = SameDouble(expected.complex.re, actual.complex.re) &&
                     SameDouble(expected.complex.im, actual.complex.im);
                break;
            // For Boolean, DateTime and Null only the kind is compared, not the content.
            default: break;
        }
    }
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << Show(expected) << ", got " << Show(actual);
}

// The math-exception kind an operation throws, -1 when it succeeds.
template <class F>
int KindOf(F f) {
    // Only MathError becomes a number. Another exception, EvalError for instance when it is not a
    // MathError, leaves this function and fails the calling test.
    try {
        f();
    } catch (const MathError& e) {
        return e.kind();
    }
    // Tables use -1 for success and the tests check for it with "< 0", so no failure kind may be
    // negative.
    return -1;
}

// ---------------------------------------------------------------- result kinds

struct OpCase {
    int op;
    EvalValue left, right, expected;
};

TEST(ArithmeticTest, ResultKindsAndValues) {
    // Currency products and quotients are rescaled by 10000 to stay in ticks: 15000 * 20000 /
    // 10000 = 30000, which is 1.5 * 2 = 3, and 30000 * 10000 / 20000 = 15000, which is 3 / 2 =
    // 1.5. Real / Currency leaves Currency: 0.5 / 2 gives Real 0.25.
    const std::vector<OpCase> cases = {
        {kMul, R(3), R(4), R(12)},
        {kDiv, R(1), R(4), R(0.25)},
        {kAdd, R(0.5), R(0.25), R(0.75)},
        {kSub, R(1), R(3), R(-2)},
        // Currency with Currency stays Currency.
        {kAdd, Cur(15000), Cur(2500), Cur(17500)},
        {kSub, Cur(15000), Cur(20000), Cur(-5000)},
        {kMul, Cur(15000), Cur(20000), Cur(30000)},
        {kDiv, Cur(30000), Cur(20000), Cur(15000)},
        // Currency with Real: Currency, except Real / Currency.
        {kAdd, Cur(10000), R(0.5), Cur(15000)},
        {kAdd, R(0.5), Cur(10000), Cur(15000)},
        {kSub, R(0.5), Cur(10000), Cur(-5000)},
        {kSub, Cur(10000), R(0.25), Cur(7500)},
        {kMul, R(2.5), Cur(10000), Cur(25000)},
        {kMul, Cur(10000), R(2.5), Cur(25000)},
        {kDiv, Cur(10000), R(4), Cur(2500)},
        {kDiv, R(0.5), Cur(20000), R(0.25)},
        // Anything with Complex is Complex.
        {kMul, C(1, 2), C(3, -1), C(5, 5)},
        {kDiv, C(4, 2), C(1, 1), C(3, -1)},
        {kAdd, C(1, 2), R(1), C(2, 2)},
        {kSub, R(1), C(1, 2), C(0, -2)},
        {kMul, Cur(20000), C(1, 2), C(2, 4)},
        {kDiv, C(2, 4), Cur(20000), C(1, 2)},
    };
    for (const OpCase& c : cases) {
        // The trace names the operands and the operation, since the assertion alone would not tell
        // which table row failed.
        SCOPED_TRACE(Show(c.left) + " " + OpName(c.op) + " " + Show(c.right));
        EvalValue out;
        ApplyArithmetic(c.op, c.left, c.right, out);
        EXPECT_TRUE(Same(c.expected, out));
    }
}

TEST(ArithmeticTest, ResultMayOverwriteAnOperand) {
    // The result goes into the left operand, which also changes kind of input: a Currency
    // accumulator plus a Real must still read its old ticks.
    EvalValue acc = Cur(10000);
    ApplyArithmetic(kAdd, acc, R(0.5), acc);
    EXPECT_TRUE(Same(Cur(15000), acc));
    EvalValue z = C(1, 1);
    // Both operands and the result are one object. (1+i)^2 is 2i; storing the real part 0 before
    // computing the imaginary part would give 0 in place of 2.
    ApplyArithmetic(kMul, z, z, z);
    EXPECT_TRUE(Same(C(0, 2), z));
}

TEST(ArithmeticTest, NonNumericOperandsAreRefused) {
    // One value of each kind that is not a number; each is tried on both sides of each operator.
    const std::vector<EvalValue> bad = {EvalValue::Null(), EvalValue::Boolean(true), EvalValue::DateTime(45000)};
    for (const EvalValue& b : bad) {
        for (int op = kMul; op <= kSub; ++op) {
            SCOPED_TRACE(Show(b) + " " + OpName(op));
            EvalValue out;
            try {
                ApplyArithmetic(op, b, R(1), out);
                // Reached only if nothing was thrown. ADD_FAILURE records the failure and lets the
                // remaining combinations run.
                ADD_FAILURE() << "left operand accepted";
            } catch (const EvalError& e) {
                EXPECT_STREQ("Incorrect real or complex type", e.what());
            }
            try {
                // The good operand is Complex here and Real above, so the refusal is checked
                // beside both kinds.
                ApplyArithmetic(op, C(1, 0), b, out);
                ADD_FAILURE() << "right operand accepted";
            } catch (const EvalError& e) {
                EXPECT_STREQ("Incorrect real or complex type", e.what());
            }
        }
    }
}

// ---------------------------------------------------------------- currency rounding

TEST(ArithmeticTest, CurrencyRoundsToNearestTickTiesToEven) {
    // Ties go to the even neighbour: 3 * 5000 / 10000 = 1.5 becomes 2, and 5 * 5000 / 10000 = 2.5
    // becomes 2 as well. Negative amounts mirror this, -1.5 giving -2. Other fractions go to the
    // nearest tick: 20000 * 10000 / 30000 = 6666.67 becomes 6667. A Real addend is rounded to
    // ticks too, 0.00004 being 0.4 tick and 0.00006 being 0.6 tick.
    const std::vector<OpCase> cases = {
        {kMul, Cur(1), Cur(5000), Cur(0)},      // 0.5 tick -> 0
        {kMul, Cur(3), Cur(5000), Cur(2)},      // 1.5 ticks -> 2
        {kMul, Cur(-3), Cur(5000), Cur(-2)},
        {kMul, Cur(5), Cur(5000), Cur(2)},      // 2.5 ticks -> 2
        {kMul, Cur(7), Cur(1000), Cur(1)},      // 0.7 tick -> 1
        {kDiv, Cur(10000), Cur(30000), Cur(3333)},
        {kDiv, Cur(20000), Cur(30000), Cur(6667)},
        {kDiv, Cur(-20000), Cur(30000), Cur(-6667)},
        {kDiv, Cur(1), Cur(20000), Cur(0)},     // 0.5 tick -> 0
        {kDiv, Cur(3), Cur(20000), Cur(2)},     // 1.5 ticks -> 2
        {kMul, Cur(3), R(0.5), Cur(2)},
        {kMul, R(0.5), Cur(1), Cur(0)},
        {kDiv, Cur(10000), R(3), Cur(3333)},
        {kAdd, Cur(0), R(0.00004), Cur(0)},
        {kAdd, Cur(0), R(0.00006), Cur(1)},
    };
    for (const OpCase& c : cases) {
        SCOPED_TRACE(Show(c.left) + " " + OpName(c.op) + " " + Show(c.right));
        EvalValue out;
        ApplyArithmetic(c.op, c.left, c.right, out);
        EXPECT_TRUE(Same(c.expected, out));
    }
}

TEST(ArithmeticTest, CurrencyIsExactBeyondDoublePrecision) {
    // 2^60 ticks + 1 tick is not representable as a double.
    const std::int64_t big = std::int64_t{1} << 60;
    EvalValue out;
    // Doubles near 2^60 are 256 apart, so a sum that passed through double would lose the single
    // tick.
    ApplyArithmetic(kAdd, Cur(big), Cur(1), out);
    EXPECT_TRUE(Same(Cur(big + 1), out));
    // The product before rescaling is about 1.15e22, beyond the 9.2e18 a signed 64-bit integer
    // holds, so the intermediate needs more width even though the final result fits.
    ApplyArithmetic(kMul, Cur(big + 1), Cur(10000), out);  // times 1
    EXPECT_TRUE(Same(Cur(big + 1), out));
}

// ---------------------------------------------------------------- failures

struct FailCase {
    int op;
    EvalValue left, right;
    // Only the kind is checked for these rows; a row with -1 asserts that nothing is thrown and
    // says nothing about the value.
    int kind;  // -1: no failure
};

TEST(ArithmeticTest, FloatingPointFailureKinds) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // The result's kind decides what counts as a failure. An infinite Real may pass through a Real
    // sum, but added to a Currency it is an overflow, and NaN added to a Currency is an invalid
    // operation. NaN / Currency 0 succeeds because that quotient is a Real. Zero over zero is
    // invalid, while another finite number over zero is a zero divide. The largest Currency
    // divided by one tick overflows, since that multiplies it by 10000.
    const std::vector<FailCase> cases = {
        {kDiv, R(1), R(0), kZeroDivide},
        {kDiv, R(-1), R(0), kZeroDivide},
        {kDiv, R(0), R(0), kInvalidOp},
        {kSub, R(kInf), R(kInf), kInvalidOp},
        {kAdd, R(kInf), R(-kInf), kInvalidOp},
        {kMul, R(0), R(kInf), kInvalidOp},
        {kDiv, R(kInf), R(kInf), kInvalidOp},
        {kMul, R(1e300), R(1e300), kOverflow},
        {kAdd, R(1.7e308), R(1.7e308), kOverflow},
        {kDiv, R(1e300), R(1e-300), kOverflow},
        // Not failures: NaN propagates, infinities pass through.
        {kAdd, R(kNaN), R(1), -1},
        {kDiv, R(kNaN), R(0), -1},
        {kDiv, R(0), R(kNaN), -1},
        {kAdd, R(kInf), R(1), -1},
        {kMul, R(kInf), R(-2), -1},
        {kDiv, R(kInf), R(0), -1},
        {kDiv, R(1), R(kInf), -1},
        // Currency.
        {kAdd, Cur(kMax), Cur(1), kOverflow},
        {kSub, Cur(kMin), Cur(1), kOverflow},
        {kMul, Cur(kMax), Cur(20000), kOverflow},
        {kDiv, Cur(kMax), Cur(1), kOverflow},
        {kDiv, Cur(10000), Cur(0), kZeroDivide},
        {kDiv, Cur(0), Cur(0), kInvalidOp},
        {kDiv, Cur(10000), R(0), kZeroDivide},
        {kDiv, Cur(0), R(0), kInvalidOp},
        {kDiv, R(1), Cur(0), kZeroDivide},
        {kDiv, R(0), Cur(0), kInvalidOp},
        {kMul, Cur(10000), R(1e300), kOverflow},
        {kAdd, Cur(0), R(kInf), kOverflow},
        {kAdd, Cur(0), R(kNaN), kInvalidOp},  // a Currency cannot hold NaN
        {kMul, Cur(0), R(kInf), kInvalidOp},
        {kDiv, R(kNaN), Cur(0), -1},
        // Complex.
        {kDiv, C(1, 1), C(0, 0), kZeroDivide},
        {kDiv, C(0, 0), C(0, 0), kInvalidOp},
        {kDiv, C(1, 0), R(0), kZeroDivide},
        {kMul, C(1e300, 1e300), C(1e300, 1e300), kOverflow},
        {kAdd, C(1.7e308, 0), C(1.7e308, 0), kOverflow},
        {kSub, C(kInf, 0), C(kInf, 0), kInvalidOp},
        {kDiv, C(kNaN, 1), C(0, 0), -1},
        {kAdd, C(kInf, 1), C(1, 1), -1},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(Show(c.left) + " " + OpName(c.op) + " " + Show(c.right));
        EXPECT_EQ(c.kind, KindOf([&] {
                      // The result is local to the lambda, so no value carries over from one row
                      // to the next.
                      EvalValue out;
                      ApplyArithmetic(c.op, c.left, c.right, out);
                  }));
    }
}

// Supplies the values for some rows that the failure table only shows not to throw.
TEST(ArithmeticTest, QuietResultsOfNonFiniteOperands) {
    EvalValue out;
    ApplyArithmetic(kAdd, R(kNaN), R(1), out);
    EXPECT_TRUE(out.IsReal() && std::isnan(out.real));
    // Dividing an infinity by zero is no zero divide: the infinity stays, with its sign.
    ApplyArithmetic(kDiv, R(-kInf), R(0), out);
    EXPECT_TRUE(Same(R(-kInf), out));
    ApplyArithmetic(kDiv, R(kNaN), Cur(0), out);
    EXPECT_TRUE(out.IsReal() && std::isnan(out.real));
}

// ---------------------------------------------------------------- power

struct PowCase {
    EvalValue base, exponent;
    EvalValue expected;  // ignored when kind >= 0
    // A row that expects a failure leaves its expected value as {} and is judged by this number
    // alone.
    int kind;
};

TEST(PowerTest, TwoOperandRules) {
    // The first rule differs from std::pow, which returns 1 for NaN ^ 0. Size is handled unevenly:
    // 10 ^ -400 quietly becomes 0, but 0.1 ^ -400 is 1e400 and overflows. A negative Real base
    // needs a whole exponent, so -8 ^ (1/3) is invalid here because the quotient has already
    // become a fraction. The Complex rows with whole exponents expect exact parts: (2i)^-2 is 1 /
    // -4 = -0.25.
    const std::vector<PowCase> cases = {
        {R(2), R(10), R(1024), -1},
        {R(2), R(-2), R(0.25), -1},
        {R(-2), R(3), R(-8), -1},
        {R(-2), R(-3), R(-0.125), -1},
        {R(0), R(0), R(1), -1},
        {R(kNaN), R(0), R(kNaN), -1},     // NaN wins over every other rule
        {R(kInf), R(0), R(1), -1},
        {R(0), R(3), R(0), -1},
        {R(0), R(0.5), R(0), -1},
        {R(4), R(0.5), R(2), -1},
        {R(kNaN), R(2), R(kNaN), -1},
        {R(2), R(kNaN), R(kNaN), -1},
        {R(10), R(-400), R(0), -1},       // underflow is not reported
        {R(0.1), R(-400), {}, kOverflow},
        {R(10), R(400), {}, kOverflow},
        {R(10), R(400.5), {}, kOverflow},
        {R(0), R(-1), {}, kZeroDivide},
        {R(0), R(-2), {}, kZeroDivide},
        {R(0), R(-0.5), {}, kZeroDivide},
        {R(-8), R(0.5), {}, kInvalidOp},
        {R(-8), R(1.0 / 3.0), {}, kInvalidOp},
        {R(kInf), R(2), R(kInf), -1},
        {R(kInf), R(-1), R(0), -1},
        {R(2), R(kInf), R(kInf), -1},
        {R(0.5), R(kInf), R(0), -1},
        // Currency operands compute on doubles and give a Real.
        {Cur(20000), R(3), R(8), -1},
        {R(2), Cur(30000), R(8), -1},
        // Complex.
        {C(0, 1), R(2), C(-1, 0), -1},
        {C(1, 1), R(2), C(0, 2), -1},
        {C(0, 2), R(-2), C(-0.25, -0.0), -1},
        {C(0, 0), R(2), C(0, 0), -1},
        {C(0, 0), C(0, 0), C(1, 0), -1},
        {C(0, 0), R(-1), {}, kZeroDivide},
        {C(0, 0), C(0, 1), {}, kInvalidOp},
        {C(10, 0), R(400), {}, kOverflow},
        {C(kNaN, 0), R(2), C(kNaN, kNaN), -1},
    };
    for (const PowCase& c : cases) {
        SCOPED_TRACE(Show(c.base) + " ^ " + Show(c.exponent));
        EvalValue out;
        const int kind = KindOf([&] { ApplyPower(c.base, c.exponent, out); });
        EXPECT_EQ(c.kind, kind);
        // The value is compared only if success was both expected and reached; after a throw the
        // result holds nothing to compare.
        if (c.kind < 0 && kind < 0) {
            EXPECT_TRUE(Same(c.expected, out));
        }
    }
}

TEST(PowerTest, NonWholeExponentsAreAccurate) {
    EvalValue out;
    ApplyPower(R(2), R(0.5), out);
    // EXPECT_DOUBLE_EQ allows 4 units in the last place, as fractional exponents need not come out
    // exactly.
    EXPECT_DOUBLE_EQ(std::sqrt(2.0), out.real);
    ApplyPower(R(10), R(-1.5), out);
    EXPECT_DOUBLE_EQ(1.0 / std::pow(10.0, 1.5), out.real);
    // With a Complex base the result is the root of smallest positive angle: -8 has modulus 8 and
    // angle pi, so the root has modulus 2 and angle pi/3, which is 1 + 1.732i and not -2.
    ApplyPower(C(-8, 0), R(1.0 / 3.0), out);  // principal complex root
    ASSERT_TRUE(out.IsComplex());
    EXPECT_NEAR(1.0, out.complex.re, 1e-14);
    EXPECT_NEAR(std::sqrt(3.0), out.complex.im, 1e-14);
    // With i written as exp(i*pi/2), the power is real, about 0.2079.
    ApplyPower(C(0, 1), C(0, 1), out);  // i^i = exp(-pi/2)
    ASSERT_TRUE(out.IsComplex());
    EXPECT_NEAR(std::exp(-std::numbers::pi / 2), out.complex.re, 1e-15);
    EXPECT_NEAR(0.0, out.complex.im, 1e-15);
}

TEST(PowerTest, NonNumericOperandsAreRefused) {
    EvalValue out;
    // The refused operand stands in a different place each time: base, exponent, then denominator.
    EXPECT_THROW(ApplyPower(EvalValue::Boolean(true), R(2), out), EvalError);
    EXPECT_THROW(ApplyPower(R(2), EvalValue::Null(), out), EvalError);
    EXPECT_THROW(ApplyPower3(R(2), R(1), EvalValue::DateTime(1), out), EvalError);
}

struct Pow3Case {
    EvalValue base, numerator, denominator;
    // A plain double is enough because each success in this table is a Real, including the row
    // with a Currency base.
    double expected;  // ignored when kind >= 0
    int kind;
};

TEST(PowerTest, QuotientExponentTakesRealOddRoots) {
    // Keeping numerator and denominator apart lets a negative base take an odd root: -8 ^ (2/3) is
    // (-2)^2 = 4, and -32 ^ (3/5) is (-2)^3 = -8. Signs of the two parts combine, so 1/-3 inverts
    // the root to -0.5 and -1/-3 gives -2. The whole-number tolerance works upward only: 3 + 1e-14
    // passes, 1 - 1e-14 does not. A zero denominator fails as the division would, 1/0 as zero
    // divide and 0/0 as invalid.
    const std::vector<Pow3Case> cases = {
        {R(-8), R(1), R(3), -2, -1},
        {R(-8), R(2), R(3), 4, -1},
        {R(-8), R(-1), R(3), -0.5, -1},
        {R(-8), R(1), R(-3), -0.5, -1},
        {R(-8), R(-1), R(-3), -2, -1},
        {R(-32), R(3), R(5), -8, -1},
        {R(-8), R(3), R(1), -512, -1},
        {R(-8), R(0), R(3), 1, -1},
        {R(-8), R(1), R(3 + 1e-14), -2, -1},      // within the whole-number tolerance
        {R(-8), R(1 + 1e-14), R(3), -2, -1},
        {R(-8), R(1 - 1e-14), R(3), 0, kInvalidOp},  // 0.99999999999999 has a fractional part
        {R(8), R(1), R(3), 2, -1},
        {Cur(-80000), R(1), R(3), -2, -1},
        {R(kNaN), R(1), R(3), kNaN, -1},
        {R(-8), R(kNaN), R(3), kNaN, -1},
        {R(-8), R(1), R(2), 0, kInvalidOp},        // even root
        {R(-8), R(1), R(3.1), 0, kInvalidOp},
        {R(-8), R(1.5), R(3), 0, kInvalidOp},
        {R(2), R(1), R(0), 0, kZeroDivide},
        {R(2), R(0), R(0), 0, kInvalidOp},
        {R(0), R(-1), R(3), 0, kZeroDivide},
    };
    for (const Pow3Case& c : cases) {
        SCOPED_TRACE(Show(c.base) + " ^ (" + Show(c.numerator) + " / " + Show(c.denominator) + ")");
        EvalValue out;
        const int kind = KindOf([&] { ApplyPower3(c.base, c.numerator, c.denominator, out); });
        EXPECT_EQ(c.kind, kind);
        if (c.kind < 0 && kind < 0) {
            // The comparison is exact, so a root such as -2 must come out as the whole number
            // itself, not a neighbouring double.
            EXPECT_TRUE(Same(R(c.expected), out));
        }
    }
}

TEST(PowerTest, QuotientExponentWithComplexUsesComplexPower) {
    EvalValue out;
    // The same numbers as the first row of the table above, but a Complex base selects the
    // principal root over the real one.
    ApplyPower3(C(-8, 0), R(1), R(3), out);
    ASSERT_TRUE(out.IsComplex());
    EXPECT_NEAR(1.0, out.complex.re, 1e-14);
    EXPECT_NEAR(std::sqrt(3.0), out.complex.im, 1e-14);
    // The quotient 4/2 is the whole number 2, so i^2 must be exactly -1 with a zero imaginary
    // part.
    ApplyPower3(C(0, 1), R(4), R(2), out);
    EXPECT_TRUE(Same(C(-1, 0), out));
    // The zero denominator is reported for a Complex base as well.
    EXPECT_EQ(kZeroDivide, KindOf([&] { ApplyPower3(C(1, 1), R(1), R(0), out); }));
}

}  // namespace
}  // namespace numora
