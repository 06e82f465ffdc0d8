// Dispatch of the built-in functions, with the constants, type tests,
// conversions, aggregates and the random generator.

#include "engine/builtins.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/builtin_families.h"
#include "engine/builtin_table.h"
#include "engine/checked_math.h"
#include "engine/engine_error.h"

namespace numora {

// Steps the state modulo 2^32, then scales it to the range by taking the high half of a 64-bit
// product; in 32 bits the product would lose that half. With a stepped state of 2147483648 and n =
// 6 the result is 3. An n of 0 gives 0.
std::uint32_t RandomGenerator::NextBelow(std::uint32_t n) {
    seed_ = seed_ * 134775813U + 1U;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(n) * seed_) >> 32);
}

// Advances the same state as NextBelow, so mixing the two calls draws from one sequence. The
// divisor is 2^32, which keeps even the largest state below 1.
double RandomGenerator::NextUnit() {
    seed_ = seed_ * 134775813U + 1U;
    return seed_ / 4294967296.0;
}

namespace {

using namespace checked;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

[[noreturn, gnu::cold]] void ThrowProgramingError() { throw EvalError("PROGRAMING ERROR"); }

// sum, and mean (the sum divided by the count): kinds as the operator "+".
void Sum(const EvalValue* const* args, int count, bool mean, EvalValue& out) {
    // ApplyArithmetic checks the operands of each addition, but a single argument never gets
    // there, so the first one is checked here.
    if (!args[0]->IsNumeric()) ThrowType(kRealOrComplexType);
    EvalValue acc = *args[0];
    for (int i = 1; i < count; ++i) ApplyArithmetic(kOpAdd, acc, *args[i], acc);
    // The count goes in as a Real, so a Currency total stays Currency: 0.0001 and 0.0002 sum to 3
    // ticks, and 3 / 2 = 1.5 is rounded to 2 ticks, or 0.0002.
    if (mean)
        ApplyArithmetic(kOpDiv, acc, EvalValue::Real(count), out);
    else
        out = acc;
}

// The size of the argument picks the kind of draw: from 1 up a whole number, below 1 a fraction. A
// NaN is passed on without a draw, so the generator's state does not move.
void Random(const EvalValue& x, RandomGenerator& rng, EvalValue& out) {
    if (!IsRealLike(x)) ThrowType(kRealType);
    const double v = AsDouble(x);
    if (std::isnan(v)) {
        out = EvalValue::Real(v);
        return;
    }
    if (v < 0.0) throw EvalError("RANGE OF RANDOM NUMBER MUST BE POSITIVE");
    // The fraction is dropped before the choice: 6.9 draws from 0 to 5, while 0.5 and 0 both draw
    // a fraction from [0, 1).
    const double whole = std::trunc(v);
    if (whole >= 1.0) {
        // The generator draws below a 32-bit bound; larger ranges use the largest one.
        const std::uint32_t n = whole >= 4294967295.0 ? 4294967295U : static_cast<std::uint32_t>(whole);
        out = EvalValue::Real(rng.NextBelow(n));
    } else {
        out = EvalValue::Real(rng.NextUnit());
    }
}

// The compiler lets only the written "1" and "-1" through.
void DirectedInfinity(const EvalValue& x, EvalValue& out) {
    // An argument of another kind is read as 0 so that it ends in the same error as a wrong
    // number.
    const double v = IsRealLike(x) ? AsDouble(x) : 0.0;
    if (v == 1.0) {
        out = EvalValue::Real(kInf);
    } else if (v == -1.0) {
        out = EvalValue::Real(-kInf);
    } else {
        throw EvalError("Invalid number of function arguments for: DIRECTEDINFINITY");
    }
}

// Builds a Complex from two real-like values, taken as real and imaginary part or, when polar, as
// radius and angle in radians: 2 and pi/2 give about 0 + 2i.
void ComplexFrom(const EvalValue& a, const EvalValue& b, bool polar, EvalValue& out) {
    if (!IsRealLike(a) || !IsRealLike(b)) ThrowType(kComplexType);
    const double x = AsDouble(a);
    const double y = AsDouble(b);
    if (!polar) {
        out = EvalValue::Complex(x, y);
        return;
    }
    out = FromCx(Checked([](double r, double t) { return Cx(r * std::cos(t), r * std::sin(t)); }, x, y));
}

// Hands back the same cell, not a copy, once its kind is confirmed. The functions re, im,
// conjugate and arg go through it, so they throw on a plain Real instead of treating it as a
// Complex with no imaginary part.
const EvalValue& ComplexArg(const EvalValue& x) {
    if (!x.IsComplex()) ThrowType(kComplexType);
    return x;
}

}  // namespace

// Handles some codes in its own switch and offers the rest to the mathematical and then the
// comparison family. The count is not checked here: cells are read straight from args, so it must
// already satisfy BuiltinAcceptsArgCount.
void EvalBuiltin(int code, const EvalValue* const* args, int count, EvalValue& result,
                 RandomGenerator& rng) {
    if (code < 1 || code > kBuiltinCount) ThrowProgramingError();
    switch (code) {
        case 1: result = EvalValue::Real(std::numbers::pi); return;
        case 29: Sum(args, count, true, result); return;
        case 30: Sum(args, count, false, result); return;
        // The last cell is the value, which needs a count of at least 1; the earlier cells are
        // ignored.
        case 41: result = *args[count - 1]; return;  // bk
        case 43: case 97: result = EvalValue::Real(kInf); return;
        // The same figure as the tolerance TolerantEqual uses against 0, so eq finds this constant
        // equal to 0.
        case 44: result = EvalValue::Real(1e-13); return;
        // Three cells carry the exponent as numerator and denominator. Dividing them first would
        // lose the odd root: -8 with 1 and 3 gives about -2, whereas -8 to the power 0.333... is
        // an invalid operation.
        case 49:
            if (count == 3)
                ApplyPower3(*args[0], *args[1], *args[2], result);
            else
                ApplyPower(*args[0], *args[1], result);
            return;
        case 50: case 72: result = EvalValue::Real(kNaN); return;
        case 51:
            // An argument that is not real-like is a type error here, not a false answer, unlike
            // the kind tests below.
            if (!IsRealLike(*args[0])) ThrowType(kRealType);
            result = EvalValue::Boolean(std::isnan(AsDouble(*args[0])));
            return;
        case 73: result = EvalValue::Boolean(true); return;
        case 74: result = EvalValue::Boolean(false); return;
        case 75: result = EvalValue::Real(std::numbers::pi / 180.0); return;
        case 76: DirectedInfinity(*args[0], result); return;
        case 77: Random(*args[0], rng, result); return;
        case 78: result = EvalValue::Real(std::numbers::e); return;
        case 79: result = EvalValue::Null(); return;
        case 83: ComplexFrom(*args[0], *args[1], false, result); return;
        case 92: ComplexFrom(*args[0], *args[1], true, result); return;
        case 84: result = EvalValue::Boolean(args[0]->IsComplex()); return;
        case 85: result = EvalValue::Boolean(args[0]->IsReal()); return;
        case 90: result = EvalValue::Boolean(args[0]->IsBoolean()); return;
        case 91: result = EvalValue::Boolean(args[0]->IsNull()); return;
        case 95: result = EvalValue::Boolean(args[0]->IsCurrency()); return;
        case 96: result = EvalValue::Boolean(args[0]->IsDateTime()); return;
        case 86: result = EvalValue::Real(ComplexArg(*args[0]).complex.re); return;
        case 87: result = EvalValue::Real(ComplexArg(*args[0]).complex.im); return;
        case 88: {
            const EvalValue& z = ComplexArg(*args[0]);
            result = EvalValue::Complex(z.complex.re, -z.complex.im);
            return;
        }
        case 89: {
            const EvalValue& z = ComplexArg(*args[0]);
            // The angle is in radians between -pi and pi; -1 + 0i gives pi, and its conjugate,
            // whose imaginary part is -0, gives -pi.
            result = EvalValue::Real(std::atan2(z.complex.im, z.complex.re));
            return;
        }
        case 93:
            if (!args[0]->IsReal()) ThrowType(kRealType);
            // Currency is counted in ten-thousandths: 1.23456 becomes 12345.6 and is stored as
            // 12346 ticks, or 1.2346. RoundTicks throws for a NaN and for a count beyond 64 bits.
            result = EvalValue::CurrencyTicks(RoundTicks(static_cast<long double>(args[0]->real) * 10000.0L));
            return;
        case 94:
            if (!args[0]->IsCurrency()) ThrowType(kCurrencyType);
            result = EvalValue::Real(CurrencyToDouble(args[0]->currency));
            return;
        case 40: case 42:  // if, while: run by the executor
            ThrowProgramingError();
        default:
            // Each family returns false for a code it does not own, so a code that both decline
            // ends in the error.
            if (EvalMathBuiltin(code, args, count, result)) return;
            if (EvalCompareBuiltin(code, args, count, result)) return;
            ThrowProgramingError();
    }
}

}  // namespace numora
