// The real and complex mathematical built-ins.
//
// A Real or Currency argument is computed on its double value and gives a
// Real; a Complex argument gives the complex counterpart, or for the rounding
// and scaling functions the real function applied to each part.

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

#include "engine/builtin_families.h"
#include "engine/checked_math.h"

namespace numora {
namespace {

using namespace checked;

using RealFn = double (*)(double);
using CxFn = Cx (*)(Cx);
using RealFn2 = double (*)(double, double);
using CxFn2 = Cx (*)(Cx, Cx);

// ComplexSign returns this in both parts when either part of its argument is NaN.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = std::numbers::pi;

// Goes through the engine's own complex division instead of the operator of std::complex, so a
// zero z meets the same rule as a division by zero written in an expression. The reciprocal
// functions below (cot, sec, csc and their kin) all rely on it for their complex forms.
Cx Inv(Cx z) { return ComplexOp(kOpDiv, Cx(1.0, 0.0), z); }

// Picks the function by the kind of x: f for Real and for Currency turned into a double, g for
// Complex. The kind alone decides, so a Real outside the real domain of f is never promoted to
// Complex. Any other kind throws before out is written.
void RC(const EvalValue& x, RealFn f, CxFn g, EvalValue& out) {
    switch (x.kind) {
        case ValueKind::Real: out = EvalValue::Real(Checked(f, x.real)); return;
        case ValueKind::Currency: out = EvalValue::Real(Checked(f, CurrencyToDouble(x.currency))); return;
        case ValueKind::Complex: out = FromCx(Checked(g, Cx(x.complex.re, x.complex.im))); return;
        default: ThrowType(kRealOrComplexType);
    }
}

// Same as RC for Real and Currency, but a Complex argument needs no complex function: f is applied
// to each part separately, so rounding 1.2+0.5i up gives 2+1i. This suits only functions that
// treat the two parts independently.
void PerPart(const EvalValue& x, RealFn f, EvalValue& out) {
    switch (x.kind) {
        case ValueKind::Real: out = EvalValue::Real(Checked(f, x.real)); return;
        case ValueKind::Currency: out = EvalValue::Real(Checked(f, CurrencyToDouble(x.currency))); return;
        case ValueKind::Complex: {
            // The real part is computed in its own statement because C++ leaves the order of
            // evaluating arguments open. This way a failure in the real part is always the one
            // reported when both parts would fail.
            const double re = Checked(f, x.complex.re);
            out = EvalValue::Complex(re, Checked(f, x.complex.im));
            return;
        }
        default: ThrowType(kRealOrComplexType);
    }
}

// Two-argument functions: real when both arguments are Real or Currency, else complex.
void RC2(const EvalValue& a, const EvalValue& b, RealFn2 f, CxFn2 g, EvalValue& out) {
    // Both arguments are checked before either is converted, so after this line an argument that
    // is not Complex must be Real or Currency. One Complex argument is enough to move both to the
    // complex function.
    if (!a.IsNumeric() || !b.IsNumeric()) ThrowType(kRealOrComplexType);
    if (a.IsComplex() || b.IsComplex())
        out = FromCx(Checked(g, ToCx(a), ToCx(b)));
    else
        out = EvalValue::Real(Checked(f, AsDouble(a), AsDouble(b)));
}

// abs and sign of a Real or Currency argument (their complex forms differ in kind).
double RealArgument(const EvalValue& x) {
    if (!IsRealLike(x)) ThrowType(kRealOrComplexType);
    return AsDouble(x);
}

// The result is Real even for a Complex argument, where it is the modulus: 3+4i gives 5. That
// change of kind is why abs cannot go through RC, which would return a Complex there.
void Abs(const EvalValue& x, EvalValue& out) {
    if (x.IsComplex())
        out = EvalValue::Real(Checked([](Cx z) { return std::abs(z); }, Cx(x.complex.re, x.complex.im)));
    else
        out = EvalValue::Real(std::fabs(RealArgument(x)));
}

// NaN needs its own test: both comparisons below are false for it, so it would otherwise come out
// as 0. Negative zero gives plain 0.
double RealSign(double v) {
    if (std::isnan(v)) return v;
    return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0);
}

// z / |z|, scaled first so that a huge or infinite part does not spoil the modulus.
Cx ComplexSign(Cx z) {
    // Tested first so that a NaN beside an infinity still gives NaN; the infinity branch would
    // turn the NaN part into 0.
    if (HasNaN(z)) return Cx(kNaN, kNaN);
    // Must come before the scaling, where m would be 0 and the division would produce NaN.
    if (z == Cx(0.0, 0.0)) return z;
    if (HasInf(z)) {
        // An infinite part outweighs any finite one, so infinities become 1 or -1 and finite parts
        // become 0. For example (-inf, 5) becomes (-1, 0), and (inf, inf) becomes (1, 1), which
        // the last line turns into about (0.7071, 0.7071).
        z = Cx(std::isinf(z.real()) ? RealSign(z.real()) : 0.0, std::isinf(z.imag()) ? RealSign(z.imag()) : 0.0);
    } else {
        // Dividing by the larger part brings the modulus between 1 and about 1.4142, so it cannot
        // overflow or underflow. 3e200+4e200i becomes 0.75+1i with modulus 1.25, and the result is
        // 0.6+0.8i.
        const double m = std::max(std::fabs(z.real()), std::fabs(z.imag()));
        z /= m;
    }
    return z / std::abs(z);
}

// Neither branch goes through Checked, so a NaN argument is returned as NaN.
void Sign(const EvalValue& x, EvalValue& out) {
    if (x.IsComplex())
        out = FromCx(ComplexSign(Cx(x.complex.re, x.complex.im)));
    else
        out = EvalValue::Real(RealSign(RealArgument(x)));
}

// Uses floor and not truncation, so a nonzero result takes the sign of y: Mod(-7, 3) is -7 - 3 *
// (-3) = 2, where std::fmod would give -1, and Mod(7, -3) is -2. It pairs with Quotient: x is y *
// Quotient(x, y) + Mod(x, y), up to rounding.
double Mod(double x, double y) { return x - y * std::floor(x / y); }
// Rounds toward minus infinity, so Quotient(-7, 3) is -3 and not -2. Mod depends on the same
// rounding; change both or neither.
double Quotient(double x, double y) { return std::floor(x / y); }
Cx FloorParts(Cx z) { return Cx(std::floor(z.real()), std::floor(z.imag())); }
// Floors each part of the exact quotient: (7+5i) / 2 is 3.5+2.5i and gives 3+2i. ComplexMod then
// returns (7+5i) - 2 * (3+2i) = 1+1i.
Cx ComplexQuotient(Cx x, Cx y) { return FloorParts(ComplexOp(kOpDiv, x, y)); }
Cx ComplexMod(Cx x, Cx y) { return ComplexOp(kOpSub, x, ComplexOp(kOpMul, y, ComplexQuotient(x, y))); }

// The angle of the point (x, y); the complex inverse tangent of y/x.
double Angle(double y, double x) { return std::atan2(y, x); }
// Only the ratio y/x enters, so unlike Angle this form does not see the signs of the two arguments
// separately.
Cx ComplexAngle(Cx y, Cx x) { return std::atan(ComplexOp(kOpDiv, y, x)); }

// logn(b, x) for reals; with a complex argument the value comes first and the base second.
double LogN(double b, double x) { return std::log(x) / std::log(b); }
Cx ComplexLogN(Cx value, Cx base) {
    // The logarithm of a complex zero is infinite, so a zero value or base is turned into a
    // divide-by-zero error before any logarithm is taken.
    if (value == Cx(0.0, 0.0) || base == Cx(0.0, 0.0)) throw MathError(kZeroDivide);
    return ComplexOp(kOpDiv, std::log(value), std::log(base));
}

// The real forms of the one-argument functions: the interpreter and the native
// code generator call these same functions.
double RExp(double v) { return std::exp(v); }
double RCos(double v) { return std::cos(v); }
double RSin(double v) { return std::sin(v); }
double RTan(double v) { return std::tan(v); }
double RCotan(double v) { return 1.0 / std::tan(v); }
// For a negative Real std::sqrt gives NaN, which RC hands through Checked; only an argument that
// is already Complex reaches the complex root.
double RSqrt(double v) { return std::sqrt(v); }
double RLn(double v) { return std::log(v); }
double RCeil(double v) { return std::ceil(v); }
double RSqr(double v) { return v * v; }
double RTrunc(double v) { return std::trunc(v); }
// log1p keeps the digits of a tiny v: for 1e-17 the sum 1 + v rounds to 1 and its logarithm to 0,
// while log1p returns 1e-17.
double RLnXPlus1(double v) { return std::log1p(v); }
double RLog10(double v) { return std::log10(v); }
double RLog2(double v) { return std::log2(v); }
// Truncation keeps the sign of v: -2.75 gives -0.75, where a floor would give 0.25.
double RFrac(double v) { return v - std::trunc(v); }
double RArccos(double v) { return std::acos(v); }
double RArccosh(double v) { return std::acosh(v); }
double RCosh(double v) { return std::cosh(v); }
double RArcsin(double v) { return std::asin(v); }
double RArcsinh(double v) { return std::asinh(v); }
double RSinh(double v) { return std::sinh(v); }
double RArctan(double v) { return std::atan(v); }
double RArctanh(double v) { return std::atanh(v); }
double RTanh(double v) { return std::tanh(v); }
double RDegToRad(double v) { return v * kPi / 180.0; }
double RRadToDeg(double v) { return v * 180.0 / kPi; }
double RFloor(double v) { return std::floor(v); }
double RSec(double v) { return 1.0 / std::cos(v); }
double RSech(double v) { return 1.0 / std::cosh(v); }
double RCoth(double v) { return 1.0 / std::tanh(v); }
// The inverse reciprocal functions apply the ordinary inverse to 1/v. Here the result has the sign
// of v, so -1 gives about -0.7854, and not the 2.3562 of the convention with range 0 to pi.
double RArccot(double v) { return std::atan(1.0 / v); }
double RArccoth(double v) { return std::atanh(1.0 / v); }
// Real only for |v| >= 1, since 1/v must lie in -1..1: 2 gives acos(0.5), about 1.0472.
double RArcsec(double v) { return std::acos(1.0 / v); }
// Real only for 0 < v <= 1, where 1/v is at least 1: 0.5 gives acosh(2), about 1.3170.
double RArcsech(double v) { return std::acosh(1.0 / v); }
double RCsc(double v) { return 1.0 / std::sin(v); }
double RCsch(double v) { return 1.0 / std::sinh(v); }
double RArccsc(double v) { return std::asin(1.0 / v); }
double RArccsch(double v) { return std::asinh(1.0 / v); }

}  // namespace

// Returns false, with out untouched, for a code that is not handled here. The cases for two
// arguments read args[1] without looking at count, so the caller must have checked the number of
// arguments, as CompileBuiltinCall does with BuiltinAcceptsArgCount.
bool EvalMathBuiltin(int code, const EvalValue* const* args, int count, EvalValue& out) {
    // Read before the code is known, so at least one argument must be present even for a code that
    // ends in false.
    const EvalValue& x = *args[0];
    switch (code) {
        // The complex functions of the standard library are templates taking a reference, which do
        // not match CxFn; a lambda without captures converts to it.
        case 2: RC(x, RExp, [](Cx z) { return std::exp(z); }, out); break;
        case 3: RC(x, RCos, [](Cx z) { return std::cos(z); }, out); break;
        case 4: RC(x, RSin, [](Cx z) { return std::sin(z); }, out); break;
        case 5: RC(x, RTan, [](Cx z) { return std::tan(z); }, out); break;
        case 6: case 54:  // cotan, cot
            RC(x, RCotan, [](Cx z) { return Inv(std::tan(z)); }, out);
            break;
        case 7: RC(x, RSqrt, [](Cx z) { return std::sqrt(z); }, out); break;
        case 8: Abs(x, out); break;
        case 9: case 66:  // ln, log
            RC(x, RLn, [](Cx z) { return std::log(z); }, out);
            break;
        case 10: case 71: PerPart(x, RCeil, out); break;
        case 11: RC(x, RSqr, [](Cx z) { return ComplexOp(kOpMul, z, z); }, out); break;
        case 12: case 70: PerPart(x, RTrunc, out); break;
        case 13:
            RC(x, RLnXPlus1, [](Cx z) { return std::log(Cx(1.0, 0.0) + z); }, out);
            break;
        case 14: RC(x, RLog10, [](Cx z) { return std::log10(z); }, out); break;
        // The standard library has no log2 for complex numbers, so the natural logarithm is
        // divided by ln 2.
        case 15: RC(x, RLog2, [](Cx z) { return std::log(z) / std::numbers::ln2; }, out); break;
        case 16: case 69: PerPart(x, RFrac, out); break;
        case 17: RC(x, RArccos, [](Cx z) { return std::acos(z); }, out); break;
        case 18: RC(x, RArccosh, [](Cx z) { return std::acosh(z); }, out); break;
        case 19: RC(x, RCosh, [](Cx z) { return std::cosh(z); }, out); break;
        case 20: RC(x, RArcsin, [](Cx z) { return std::asin(z); }, out); break;
        case 21: RC(x, RArcsinh, [](Cx z) { return std::asinh(z); }, out); break;
        case 22: RC(x, RSinh, [](Cx z) { return std::sinh(z); }, out); break;
        case 23:  // arctan(x) or arctan(x, y)
            // Angle takes y first, so the arguments are swapped: arctan(1, 2) computes atan2(2,
            // 1), about 1.1071. arctan2 already has y first and passes them as written.
            if (count == 2)
                RC2(*args[1], x, Angle, ComplexAngle, out);
            else
                RC(x, RArctan, [](Cx z) { return std::atan(z); }, out);
            break;
        case 24: RC(x, RArctanh, [](Cx z) { return std::atanh(z); }, out); break;
        case 25: RC(x, RTanh, [](Cx z) { return std::tanh(z); }, out); break;
        case 26: RC2(x, *args[1], Angle, ComplexAngle, out); break;  // arctan2(y, x)
        case 45: PerPart(x, RDegToRad, out); break;
        case 46: PerPart(x, RRadToDeg, out); break;
        case 47: RC2(x, *args[1], LogN, ComplexLogN, out); break;
        case 48: PerPart(x, RFloor, out); break;
        case 52: case 64:  // sec, secant
            RC(x, RSec, [](Cx z) { return Inv(std::cos(z)); }, out);
            break;
        case 53:  // sech
            RC(x, RSech, [](Cx z) { return Inv(std::cosh(z)); }, out);
            break;
        case 55:  // coth = cosh/sinh, as 1/tanh so that large arguments stay finite
            RC(x, RCoth, [](Cx z) { return Inv(std::tanh(z)); }, out);
            break;
        case 56:  // arccot
            RC(x, RArccot, [](Cx z) { return std::atan(Inv(z)); }, out);
            break;
        case 57:  // arccoth
            RC(x, RArccoth, [](Cx z) { return std::atanh(Inv(z)); }, out);
            break;
        case 58:  // arcsec
            RC(x, RArcsec, [](Cx z) { return std::acos(Inv(z)); }, out);
            break;
        case 59:  // arcsech
            RC(x, RArcsech, [](Cx z) { return std::acosh(Inv(z)); }, out);
            break;
        case 60: case 65:  // csc, cosecant
            RC(x, RCsc, [](Cx z) { return Inv(std::sin(z)); }, out);
            break;
        case 61:  // csch
            RC(x, RCsch, [](Cx z) { return Inv(std::sinh(z)); }, out);
            break;
        case 62:  // arccsc
            RC(x, RArccsc, [](Cx z) { return std::asin(Inv(z)); }, out);
            break;
        case 63:  // arccsch: ln(sqrt(1/x^2 + 1) + 1/x), i.e. arsinh(1/x)
            RC(x, RArccsch, [](Cx z) { return std::asinh(Inv(z)); }, out);
            break;
        case 67: Sign(x, out); break;
        case 80: RC2(x, *args[1], Mod, ComplexMod, out); break;
        case 81: case 82: RC2(x, *args[1], Quotient, ComplexQuotient, out); break;
        default: return false;
    }
    return true;
}

// Must name the same function for each code as EvalMathBuiltin, or interpreted and native results
// would differ. The first field holds a function of one argument, the second one of two. These are
// the bare functions: the Checked call that RC and RC2 wrap around them is not included.
RealForm RealFormOf(int code, int count) {
    switch (code) {
        case 2: return {RExp};
        case 3: return {RCos};
        case 4: return {RSin};
        case 5: return {RTan};
        case 6: case 54: return {RCotan};
        case 7: return {RSqrt};
        case 9: case 66: return {RLn};
        case 10: case 71: return {RCeil};
        case 11: return {RSqr};
        case 12: case 70: return {RTrunc};
        case 13: return {RLnXPlus1};
        case 14: return {RLog10};
        case 15: return {RLog2};
        case 16: case 69: return {RFrac};
        case 17: return {RArccos};
        case 18: return {RArccosh};
        case 19: return {RCosh};
        case 20: return {RArcsin};
        case 21: return {RArcsinh};
        case 22: return {RSinh};
        // The third field marks swapped arguments, matching the swapped RC2 call for two-argument
        // arctan in EvalMathBuiltin.
        case 23: return count == 2 ? RealForm{nullptr, Angle, true} : RealForm{RArctan};
        case 24: return {RArctanh};
        case 25: return {RTanh};
        case 26: return {nullptr, Angle};
        case 45: return {RDegToRad};
        case 46: return {RRadToDeg};
        case 47: return {nullptr, LogN};
        case 48: return {RFloor};
        case 52: case 64: return {RSec};
        case 53: return {RSech};
        case 55: return {RCoth};
        case 56: return {RArccot};
        case 57: return {RArccoth};
        case 58: return {RArcsec};
        case 59: return {RArcsech};
        case 60: case 65: return {RCsc};
        case 61: return {RCsch};
        case 62: return {RArccsc};
        case 63: return {RArccsch};
        case 67: return {RealSign};
        case 80: return {nullptr, Mod};
        case 81: case 82: return {nullptr, Quotient};
        // An empty form for codes without a function here; abs, code 8, also ends up here although
        // EvalMathBuiltin handles it.
        default: return {};
    }
}

}  // namespace numora
