#pragma once
// The engine's value: a small tagged union copied by value, never allocating.

#include <cstdint>

namespace numora {

enum class ValueKind : std::uint8_t { Null, Real, Complex, Currency, Boolean, DateTime };

struct EvalValue {
    ValueKind kind = ValueKind::Null;
    union {
        double real;            // Real, and DateTime (days since 1899-12-30)
        struct { double re, im; } complex;
        std::int64_t currency;  // ten-thousandths
        bool boolean;
        std::uint64_t bits[2];  // the payload as raw words, for copying
    };

    EvalValue() : bits{0, 0} {}
    // Copies the kind and only the words the kind uses: the evaluation loop writes
    // the kind and the real part as separate narrow stores, and a wider load over
    // them would stall the processor's store forwarding on every result read back.
    EvalValue(const EvalValue& o) noexcept : kind(o.kind), bits{o.bits[0], 0} {
        if (o.kind == ValueKind::Complex) bits[1] = o.bits[1];
    }
    EvalValue& operator=(const EvalValue& o) noexcept {
        kind = o.kind;
        bits[0] = o.bits[0];
        if (o.kind == ValueKind::Complex) bits[1] = o.bits[1];
        return *this;
    }

    static EvalValue Null() { return {}; }
    static EvalValue Real(double v) { EvalValue e; e.kind = ValueKind::Real; e.real = v; return e; }
    static EvalValue Complex(double re, double im) {
        EvalValue e; e.kind = ValueKind::Complex; e.complex.re = re; e.complex.im = im; return e;
    }
    static EvalValue CurrencyTicks(std::int64_t ticks) {
        EvalValue e; e.kind = ValueKind::Currency; e.currency = ticks; return e;
    }
    static EvalValue Boolean(bool b) { EvalValue e; e.kind = ValueKind::Boolean; e.boolean = b; return e; }
    static EvalValue DateTime(double days) { EvalValue e; e.kind = ValueKind::DateTime; e.real = days; return e; }

    bool IsNull() const { return kind == ValueKind::Null; }
    bool IsReal() const { return kind == ValueKind::Real; }
    bool IsComplex() const { return kind == ValueKind::Complex; }
    bool IsCurrency() const { return kind == ValueKind::Currency; }
    bool IsBoolean() const { return kind == ValueKind::Boolean; }
    bool IsDateTime() const { return kind == ValueKind::DateTime; }
    // Real, Currency or Complex: the kinds arithmetic accepts.
    bool IsNumeric() const {
        return kind == ValueKind::Real || kind == ValueKind::Currency || kind == ValueKind::Complex;
    }
};

constexpr double kCurrencyScale = 10000.0;

inline double CurrencyToDouble(std::int64_t ticks) { return static_cast<double>(ticks) / kCurrencyScale; }

// Real or Currency value as a double (callers check the kind first).
inline double AsDouble(const EvalValue& v) {
    return v.kind == ValueKind::Currency ? CurrencyToDouble(v.currency) : v.real;
}

}  // namespace numora
