#pragma once
// Argument checks and failure helpers shared by the date/time engine's
// functions. Every check throws the text the user sees; the engine turns the
// exception into the failure of the host function that raised it.

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/engine_error.h"
#include "engine/eval_value.h"

namespace numora::datetime {

using Args = EvalValue* const*;

// The engine's constant `zero`: a value counts as whole when its fractional
// part does not exceed it.
inline constexpr double kZero = 1e-13;

inline bool IsRealOrCurrency(const EvalValue& v) {
    return v.kind == ValueKind::Real || v.kind == ValueKind::Currency;
}

// NaN and the infinities have a NaN fractional part and are never whole.
inline bool IsWhole(double x) { return std::fabs(x - std::trunc(x)) <= kZero; }

// The invalid-argument math error of a numeric function; its message is the
// function's name, while the engine reports it by its kind.
class NamedMathError : public MathError {
public:
    explicit NamedMathError(const char* functionName) : MathError(kInvalidArgument), name_(functionName) {}
    const char* what() const noexcept override { return name_; }
private:
    const char* name_;
};

[[noreturn]] inline void FailInvalidArgument(const char* functionName) { throw NamedMathError(functionName); }

// A date that the calendar cannot build (a year outside 1..9999).
[[noreturn]] inline void FailDateEncode() { throw EvalError("Invalid argument to date encode"); }

// --- Date/time functions -------------------------------------------------

// The serial of a DateTime argument at 0-based `index`.
inline double DateTimeArg(Args args, int index) {
    const EvalValue& v = *args[index];
    if (v.kind != ValueKind::DateTime)
        throw EvalError("Incorrect DateTime type for the parameter " + std::to_string(index + 1));
    return v.real;
}

// The count of the Inc... functions (always the second argument), truncated.
inline double IncrementCountArg(Args args) {
    const EvalValue& v = *args[1];
    if (!IsRealOrCurrency(v) || !IsWhole(AsDouble(v))) throw EvalError("Incorrect  integer for the parameter  2");
    return std::trunc(AsDouble(v));
}

// A year or month number 0..65535. `wordMessage` differs between the
// one-argument functions and DaysInAMonth.
inline int WordArg(Args args, int index, const char* wordMessage) {
    const EvalValue& v = *args[index];
    if (!IsRealOrCurrency(v)) throw EvalError("Incorrect real type for the parameter " + std::to_string(index + 1));
    const double x = AsDouble(v);
    if (!IsWhole(x) || std::trunc(x) < 0.0 || std::trunc(x) > 65535.0) throw EvalError(wordMessage);
    return static_cast<int>(std::trunc(x));
}

// --- Numeric functions ---------------------------------------------------

// Every argument as a double, or `kindMessage` for the first that is not Real
// or Currency.
inline void RealArgs(Args args, int count, double* out, const char* kindMessage) {
    for (int i = 0; i < count; ++i) {
        if (!IsRealOrCurrency(*args[i])) throw EvalError(kindMessage);
        out[i] = AsDouble(*args[i]);
    }
}

// The same for argument lists, naming the first offending position.
inline void RealListArgs(Args args, int count, double* out) {
    for (int i = 0; i < count; ++i) {
        if (!IsRealOrCurrency(*args[i]))
            throw EvalError("Incorrect real type for the parameter " + std::to_string(i + 1));
        out[i] = AsDouble(*args[i]);
    }
}

// A whole Life, Period or NPeriods rounded to a 32-bit integer.
inline std::int32_t RoundedCount(double x) {
    const double r = std::round(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw EvalError("Range check error");
    return static_cast<std::int32_t>(r);
}

// A whole PaymentTime, truncated; only 0 and 1 are payment times.
inline int PaymentTimeArg(double x) {
    const double t = std::trunc(x);
    if (t != 0.0 && t != 1.0) throw EvalError("Incorrect PaymentTime: must be 1 (StartOfPeriod) or 0 (EndOfPeriod)");
    return static_cast<int>(t);
}

// A quotient with the processor's classification of a zero divisor.
inline long double Divide(long double a, long double b) {
    if (b == 0.0L) throw MathError(a == 0.0L || std::isnan(a) ? kInvalidOp : kZeroDivide);
    return a / b;
}

// A natural logarithm with the processor's classification of a bad argument.
inline long double Log(long double x) {
    if (x == 0.0L) throw MathError(kZeroDivide);
    if (!(x > 0.0L)) throw MathError(kInvalidOp);
    return std::log(x);
}

// The double result of a computation. A NaN or an infinity is a floating-point
// fault unless an argument already was one, as for the engine's arithmetic.
struct ArgSummary {
    bool anyNaN = false;
    bool anyInf = false;
    void Add(double x) {
        anyNaN = anyNaN || std::isnan(x);
        anyInf = anyInf || std::isinf(x);
    }
};

inline double Finish(long double value, const ArgSummary& args) {
    const double r = static_cast<double>(value);
    if (std::isfinite(r)) return r;
    if (std::isnan(r)) {
        if (args.anyNaN) return r;
        throw MathError(kInvalidOp);
    }
    if (args.anyInf) return r;
    throw MathError(kOverflow);
}

}  // namespace numora::datetime
