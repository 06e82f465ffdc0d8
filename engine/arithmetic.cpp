// The arithmetic operators "*", "/", "+", "-" and the power "^" on engine values.

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/builtins.h"
#include "engine/checked_math.h"

namespace numora {
namespace checked {

void ThrowType(const char* message) { throw EvalError(message); }

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr long double kTicksPerUnit = 10000.0L;

[[noreturn, gnu::cold]] void ThrowBadOperator() { throw EvalError("PROGRAMING ERROR"); }

// Called only for a non-finite result; returns when it is no failure.
[[gnu::cold]] void ClassifyRealOp(int op, double a, double b, double r) {
    if (std::isnan(a) || std::isnan(b)) return;
    if (op == kOpDiv && b == 0.0) {
        if (a == 0.0) throw MathError(kInvalidOp);
        if (std::isinf(a)) return;  // inf / 0 is an exact infinity
        throw MathError(kZeroDivide);
    }
    if (std::isnan(r)) throw MathError(kInvalidOp);
    if (std::isfinite(a) && std::isfinite(b)) throw MathError(kOverflow);
}

[[gnu::cold]] void ClassifyComplexOp(const Cx& a, const Cx& b, const Cx& r) {
    if (HasNaN(a) || HasNaN(b)) return;
    // Finite operands give a non-finite part only through an overflowing
    // intermediate (the divisor is nonzero here).
    if (IsFinite(a) && IsFinite(b)) throw MathError(kOverflow);
    if (HasNaN(r)) throw MathError(kInvalidOp);
}

// n / d rounded to the nearest integer, ties to even.
__int128 RoundDiv(__int128 n, __int128 d) {
    if (d < 0) { n = -n; d = -d; }
    __int128 q = n / d;
    const __int128 r = n % d;
    const __int128 twice = r < 0 ? -2 * r : 2 * r;
    if (twice > d || (twice == d && (q & 1) != 0)) q += n < 0 ? -1 : 1;
    return q;
}

std::int64_t NarrowTicks(__int128 v) {
    if (v < std::numeric_limits<std::int64_t>::min() || v > std::numeric_limits<std::int64_t>::max())
        throw MathError(kOverflow);
    return static_cast<std::int64_t>(v);
}

std::int64_t CurrencyOp(int op, std::int64_t a, std::int64_t b) {
    std::int64_t r;
    switch (op) {
        case kOpMul:
            return NarrowTicks(RoundDiv(static_cast<__int128>(a) * b, 10000));
        case kOpDiv:
            if (b == 0) throw MathError(a == 0 ? kInvalidOp : kZeroDivide);
            return NarrowTicks(RoundDiv(static_cast<__int128>(a) * 10000, b));
        case kOpAdd:
            if (__builtin_add_overflow(a, b, &r)) throw MathError(kOverflow);
            return r;
        case kOpSub:
            if (__builtin_sub_overflow(a, b, &r)) throw MathError(kOverflow);
            return r;
    }
    ThrowBadOperator();
}

// Real / Currency, the one mixed operation whose result is a Real.
EvalValue RealOverCurrency(double x, std::int64_t t) {
    if (t == 0) {
        if (std::isnan(x) || std::isinf(x)) return EvalValue::Real(x / 0.0);
        throw MathError(x == 0.0 ? kInvalidOp : kZeroDivide);
    }
    const double r = static_cast<double>(x * kTicksPerUnit / t);
    if (!std::isfinite(r) && std::isfinite(x)) throw MathError(kOverflow);
    return EvalValue::Real(r);
}

// Currency with Real, in either order. Computed in long double on the count of
// ten-thousandths and rounded to a whole one.
EvalValue MixedOp(int op, const EvalValue& left, const EvalValue& right) {
    const bool currencyLeft = left.kind == ValueKind::Currency;
    if (op == kOpDiv && !currencyLeft) return RealOverCurrency(left.real, right.currency);
    const long double t = currencyLeft ? left.currency : right.currency;
    const double x = currencyLeft ? right.real : left.real;
    const long double xt = x * kTicksPerUnit;
    long double v;
    switch (op) {
        case kOpMul: v = t * x; break;
        case kOpAdd: v = currencyLeft ? t + xt : xt + t; break;
        case kOpSub: v = currencyLeft ? t - xt : xt - t; break;
        case kOpDiv:
            if (x == 0.0) throw MathError(t == 0 ? kInvalidOp : kZeroDivide);
            v = t / x;
            break;
        default: ThrowBadOperator();
    }
    return EvalValue::CurrencyTicks(RoundTicks(v));
}

bool IsWhole(double x) { return std::isfinite(x) && std::fabs(x - std::trunc(x)) <= 1e-13; }

// base^e for a whole e with |e| < 2^63, by binary exponentiation in extended
// precision; a negative exponent takes the reciprocal.
double IntPow(double base, double e) {
    std::uint64_t n = static_cast<std::uint64_t>(std::fabs(e));
    long double acc = 1.0L;
    long double x = base;
    for (;;) {
        if (n & 1U) acc *= x;
        n >>= 1;
        if (n == 0) break;
        x *= x;
    }
    if (e < 0) {
        // 0^-n divides by zero; a nonzero base whose power vanished overflows.
        if (acc == 0.0L) throw MathError(base == 0.0 ? kZeroDivide : kOverflow);
        acc = 1.0L / acc;
    }
    const double r = static_cast<double>(acc);
    if (!std::isfinite(r) && std::isfinite(base)) throw MathError(kOverflow);
    return r;
}

// base^e for a whole e; a negative exponent raises the reciprocal of the base,
// so that a large base with a negative exponent underflows instead of overflowing.
Cx ComplexIntPow(Cx base, long long e) {
    if (e < 0) base = ComplexOp(kOpDiv, Cx(1.0, 0.0), base);
    unsigned long long n = e < 0 ? 0ULL - static_cast<unsigned long long>(e) : static_cast<unsigned long long>(e);
    Cx acc(1.0, 0.0);
    for (;;) {
        if (n & 1U) acc = ComplexOp(kOpMul, acc, base);
        n >>= 1;
        if (n == 0) break;
        base = ComplexOp(kOpMul, base, base);
    }
    return acc;
}

}  // namespace

double RealOp(int op, double a, double b) {
    double r;
    switch (op) {
        case kOpMul: r = a * b; break;
        case kOpDiv: r = a / b; break;
        case kOpAdd: r = a + b; break;
        case kOpSub: r = a - b; break;
        default: ThrowBadOperator();
    }
    if (!std::isfinite(r)) [[unlikely]] ClassifyRealOp(op, a, b, r);
    return r;
}

Cx ComplexOp(int op, const Cx& a, const Cx& b) {
    Cx r;
    switch (op) {
        case kOpMul:
            r = Cx(a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real());
            break;
        case kOpDiv:
            if (b.real() == 0.0 && b.imag() == 0.0) [[unlikely]] {
                if (HasNaN(a)) return Cx(kNaN, kNaN);
                throw MathError(a == Cx(0.0, 0.0) || HasInf(a) ? kInvalidOp : kZeroDivide);
            }
            r = a / b;
            break;
        case kOpAdd: r = a + b; break;
        case kOpSub: r = a - b; break;
        default: ThrowBadOperator();
    }
    if (!IsFinite(r)) [[unlikely]] ClassifyComplexOp(a, b, r);
    return r;
}

std::int64_t RoundTicks(long double ticks) {
    if (std::isnan(ticks)) throw MathError(kInvalidOp);
    const long double r = std::nearbyint(ticks);
    if (!(r >= -0x1p63L && r < 0x1p63L)) throw MathError(kOverflow);
    return static_cast<std::int64_t>(r);
}

double RealPow(double base, double e) {
    if (std::isnan(base) || std::isnan(e)) return kNaN;
    if (e == 0.0) return 1.0;
    if (base == 0.0 && e > 0.0) return 0.0;
    if (std::trunc(e) == e) {  // whole, or infinite
        if (std::fabs(e) < 0x1p63) return IntPow(base, e);
        // Every double this large is an even whole number.
        if (base == 0.0) throw MathError(kZeroDivide);
        const double r = std::pow(base, e);
        if (!std::isfinite(r) && std::isfinite(base) && std::isfinite(e)) throw MathError(kOverflow);
        return r;
    }
    // exp(e * ln(base)): the logarithm rejects negative bases and has a pole at 0.
    if (base < 0.0) throw MathError(kInvalidOp);
    if (base == 0.0) throw MathError(kZeroDivide);
    const double r = std::pow(base, e);  // the same value, rounded once
    if (!std::isfinite(r) && std::isfinite(base)) throw MathError(kOverflow);
    return r;
}

double RealPow3(double b, double p, double q) {
    if (std::isnan(b) || std::isnan(p) || std::isnan(q)) return kNaN;
    if (b < 0.0 && IsWhole(p) && IsWhole(q) && std::fmod(std::trunc(q), 2.0) != 0.0) {
        // Odd root of a negative base: the real root, then the whole power.
        const double wp = std::trunc(p);
        const double wq = std::trunc(q);
        const double root = RealPow(-b, 1.0 / std::fabs(wq));
        const bool negative = (wp < 0.0) != (wq < 0.0);
        return RealPow(-root, negative ? -std::fabs(wp) : std::fabs(wp));
    }
    return RealPow(b, RealOp(kOpDiv, p, q));
}

Cx ComplexPow(const Cx& base, const Cx& e) {
    if (HasNaN(base) || HasNaN(e)) return Cx(kNaN, kNaN);
    if (e == Cx(0.0, 0.0)) return Cx(1.0, 0.0);
    if (base == Cx(0.0, 0.0)) {
        if (e.real() > 0.0) return Cx(0.0, 0.0);
        throw MathError(e.real() < 0.0 ? kZeroDivide : kInvalidOp);
    }
    Cx r;
    if (e.imag() == 0.0 && std::trunc(e.real()) == e.real() && std::fabs(e.real()) <= 0x1p31) {
        // Exact for small whole exponents: i^2 is -1, not -1 + 1.2e-16i.
        r = ComplexIntPow(base, static_cast<long long>(e.real()));
    } else if (e.imag() == 0.0) {
        r = std::pow(base, e.real());
    } else {
        r = std::pow(base, e);
    }
    if (!IsFinite(r)) [[unlikely]] {
        if (IsFinite(base) && IsFinite(e)) throw MathError(kOverflow);
        if (HasNaN(r)) throw MathError(kInvalidOp);
    }
    return r;
}

}  // namespace checked

using namespace checked;

void ApplyArithmetic(int op, const EvalValue& left, const EvalValue& right, EvalValue& out) {
    const ValueKind lk = left.kind;
    const ValueKind rk = right.kind;
    if (lk == ValueKind::Real && rk == ValueKind::Real) {
        out = EvalValue::Real(RealOp(op, left.real, right.real));
        return;
    }
    if (!left.IsNumeric() || !right.IsNumeric()) ThrowType(kRealOrComplexType);
    if (lk == ValueKind::Complex || rk == ValueKind::Complex) {
        out = FromCx(ComplexOp(op, ToCx(left), ToCx(right)));
    } else if (lk == ValueKind::Currency && rk == ValueKind::Currency) {
        out = EvalValue::CurrencyTicks(CurrencyOp(op, left.currency, right.currency));
    } else {
        out = MixedOp(op, left, right);
    }
}

void ApplyPower(const EvalValue& base, const EvalValue& exponent, EvalValue& out) {
    if (!base.IsNumeric() || !exponent.IsNumeric()) ThrowType(kRealOrComplexType);
    if (base.IsComplex() || exponent.IsComplex()) {
        out = FromCx(ComplexPow(ToCx(base), ToCx(exponent)));
        return;
    }
    out = EvalValue::Real(RealPow(AsDouble(base), AsDouble(exponent)));
}

void ApplyPower3(const EvalValue& base, const EvalValue& numerator, const EvalValue& denominator,
                 EvalValue& out) {
    if (!base.IsNumeric() || !numerator.IsNumeric() || !denominator.IsNumeric()) ThrowType(kRealOrComplexType);
    if (base.IsComplex() || numerator.IsComplex() || denominator.IsComplex()) {
        const Cx exponent = ComplexOp(kOpDiv, ToCx(numerator), ToCx(denominator));
        out = FromCx(ComplexPow(ToCx(base), exponent));
        return;
    }
    out = EvalValue::Real(RealPow3(AsDouble(base), AsDouble(numerator), AsDouble(denominator)));
}

}  // namespace numora
