#pragma once
// Checked floating-point and fixed-point arithmetic shared by the operators and
// the built-in functions (internal to the engine).
//
// Failures are found by explicit checks rather than hardware traps: the fast
// path computes the result and looks no further when it is finite or when an
// operand was NaN (NaN propagates silently). Only a non-finite result is
// classified, and only then are the floating-point status flags touched.

#include <cfenv>
#include <cmath>
#include <complex>
#include <cstdint>

#include "engine/engine_error.h"
#include "engine/eval_value.h"

namespace numora::checked {

using Cx = std::complex<double>;

// Operator procedure kinds.
constexpr int kOpMul = 1;
constexpr int kOpDiv = 2;
constexpr int kOpAdd = 3;
constexpr int kOpSub = 4;

// Type messages.
inline constexpr const char* kRealOrComplexType = "Incorrect real or complex type";
inline constexpr const char* kRealType = "Incorrect real type";
inline constexpr const char* kComparativeType = "Incorrect comparative type";
inline constexpr const char* kBooleanType = "Incorrect boolean type";
inline constexpr const char* kComplexType = "Incorrect complex type";
inline constexpr const char* kCurrencyType = "Incorrect currency type";

[[noreturn]] void ThrowType(const char* message);

inline bool HasNaN(double x) { return std::isnan(x); }
inline bool HasNaN(const Cx& z) { return std::isnan(z.real()) || std::isnan(z.imag()); }
inline bool HasInf(double x) { return std::isinf(x); }
inline bool HasInf(const Cx& z) { return std::isinf(z.real()) || std::isinf(z.imag()); }
inline bool IsFinite(double x) { return std::isfinite(x); }
inline bool IsFinite(const Cx& z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

inline bool IsRealLike(const EvalValue& v) { return v.kind == ValueKind::Real || v.kind == ValueKind::Currency; }
// A numeric value (Real, Currency or Complex) as a complex number.
inline Cx ToCx(const EvalValue& v) {
    return v.kind == ValueKind::Complex ? Cx(v.complex.re, v.complex.im) : Cx(AsDouble(v), 0.0);
}
inline EvalValue FromCx(const Cx& z) { return EvalValue::Complex(z.real(), z.imag()); }

// Whether a result is not a failure: finite, or produced from a NaN operand, or
// infinite only because an operand was infinite.
template <class R, class... A>
inline bool Acceptable(const R& r, const A&... args) {
    if (IsFinite(r)) return true;
    if ((HasNaN(args) || ...)) return true;
    return !HasNaN(r) && (HasInf(args) || ...);
}

// Kind of a failure from the status flags a computation raised. A pole raises
// division by zero and an overflow raises overflow before any invalid operation
// that the resulting infinity causes further on, so those two win.
inline int KindFromFlags(int flags, bool nanResult) {
    if (flags & FE_DIVBYZERO) return kZeroDivide;
    if (flags & FE_OVERFLOW) return kOverflow;
    if (flags & FE_INVALID) return kInvalidOp;
    return nanResult ? kInvalidOp : kOverflow;
}

// Volatile round trips keep the recomputation between clearing and testing the flags.
inline double Launder(double v) { volatile double t = v; return t; }
inline Cx Launder(const Cx& v) {
    volatile double re = v.real();
    volatile double im = v.imag();
    return Cx(re, im);
}
inline void Sink(double v) { volatile double t = v; (void)t; }
inline void Sink(const Cx& v) { Sink(v.real()); Sink(v.imag()); }

// Recomputes f(args...) with the status flags cleared and throws the MathError
// the flags name. The caller's flags are restored.
template <class F, class... A>
[[noreturn, gnu::cold, gnu::noinline]] void ThrowFromFlags(F f, A... args) {
    std::fexcept_t saved;
    std::fegetexceptflag(&saved, FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
    const auto r = f(Launder(args)...);
    Sink(r);
    const int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    std::fesetexceptflag(&saved, FE_ALL_EXCEPT);
    throw MathError(KindFromFlags(flags, HasNaN(r)));
}

// f(args...) of a library function, failing as the floating-point flags say
// when the result is not acceptable.
template <class F, class... A>
inline auto Checked(F f, A... args) {
    const auto r = f(args...);
    if (!Acceptable(r, args...)) [[unlikely]] ThrowFromFlags(f, args...);
    return r;
}

// Operators on doubles and on complex numbers, failing as the operands say
// (finite nonzero / 0: division by zero; 0/0, inf-inf, 0*inf: invalid
// operation; finite op finite = inf: overflow).
double RealOp(int op, double a, double b);
Cx ComplexOp(int op, const Cx& a, const Cx& b);

// Power rules of "^" on doubles (NaN operands give NaN) and on complex numbers.
double RealPow(double base, double exponent);
Cx ComplexPow(const Cx& base, const Cx& exponent);
// base^(p/q) with the exponent written as a quotient: real odd roots of negative bases.
double RealPow3(double base, double p, double q);

// A count of ten-thousandths rounded to the nearest whole one (ties to even);
// NaN is an invalid operation, anything outside the 64-bit range an overflow.
std::int64_t RoundTicks(long double ticks);

}  // namespace numora::checked
