#pragma once
// Random real-valued expressions and arguments evaluated by two engines, one
// with machine code and one interpreting, and every difference in result bits,
// error code, error text or math-exception kind described. Shared by the
// engine test (a few hundred thousand evaluations) and fuzz/native_differential
// (as many as asked for).

#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/kestro_complex_eval.h"
#include "engine/value_text.h"

namespace numora::differential {

class ExpressionGenerator {
public:
    explicit ExpressionGenerator(std::uint64_t seed) : rng_(seed) {}

    // An expression in x and y; now and then a list, an if or a run-time function.
    std::string Text() {
        const int r = Pick(20);
        if (r == 0) return Expr(3) + "," + Expr(3);
        if (r == 1) return "if(" + Comparison() + "," + Expr(3) + "," + Expr(3) + ")";
        if (r == 2) return "f(x,y)~" + Expr(4);
        return Expr(4);
    }

    // One argument: ordinary, whole, huge, tiny, negative, zero, signed zero, NaN or infinite.
    double Argument() {
        switch (Pick(14)) {
            case 0: return 0.0;
            case 1: return -0.0;
            case 2: return std::ldexp(Unit(), 1000 + Pick(24)) * Sign();
            case 3: return std::ldexp(Unit(), -1070 + Pick(60)) * Sign();
            case 4: return std::numeric_limits<double>::quiet_NaN();
            case 5: return std::numeric_limits<double>::infinity() * Sign();
            case 6: return static_cast<double>(Pick(21) - 10);
            case 7: return std::ldexp(Unit(), Pick(200) - 100) * Sign();
            case 8: return Pick(2) ? 2.0 : 3.0;
            case 9: return (Unit() * 2.0 - 1.0) * 1e-8;
            default: return (Unit() * 2.0 - 1.0) * 10.0;
        }
    }

    int Pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }

private:
    double Unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }
    double Sign() { return Pick(2) ? 1.0 : -1.0; }

    std::string Atom() {
        switch (Pick(9)) {
            case 0: case 1: case 2: return "x";
            case 3: case 4: return "y";
            case 5: return std::to_string(Pick(10));
            case 6: return std::to_string(Pick(100)) + "." + std::to_string(Pick(1000));
            case 7: return std::to_string(1 + Pick(9)) + "e" + (Pick(2) ? "-" : "") + std::to_string(Pick(320));
            default: return Pick(2) ? "pi" : "(-x)";
        }
    }

    std::string Comparison() {
        static const char* const kComparisons[] = {"eq", "uneq", "ls", "gr", "lseq", "greq"};
        return std::string(kComparisons[Pick(6)]) + "(" + Expr(2) + "," + Expr(2) + ")";
    }

    std::string Expr(int depth) {
        static const char* const kUnary[] = {
            "sin", "cos", "tan", "exp", "ln", "log", "sqrt", "abs", "sqr", "cosh", "sinh", "tanh", "arctan",
            "arcsin", "arccos", "arcsinh", "arccosh", "arctanh", "log10", "log2", "ceil", "floor",
            "frac", "sign", "cot", "sec", "csc", "coth", "sech", "csch", "arccot", "arcsec", "arccsc",
            "arccoth", "arcsech", "arccsch", "degtorad", "radtodeg", "int", "lnxp1", "cotan", "secant",
            "cosecant", "fractionalpart", "integerpart", "ceiling"};
        static const char* const kBinary[] = {"power", "arctan2", "logn", "mod", "div", "quotient", "arctan"};
        static const char* const kList[] = {"max", "min", "sum", "mean"};
        if (depth <= 0 || Pick(5) == 0) return Atom();
        const int d = depth - 1;
        switch (Pick(16)) {
            case 0: case 1: case 2: case 3: return Expr(d) + "+*-/"[Pick(4)] + Expr(d);
            case 4: return Expr(d) + "^" + (Pick(2) ? std::to_string(2 + Pick(2)) : Expr(d));
            case 5: return "(" + Expr(d) + ")^(" + std::to_string(Pick(5) - 2) + "/" + std::to_string(1 + Pick(5)) + ")";
            case 6: return "-" + Expr(d);
            case 7: case 8: case 9: return std::string(kUnary[Pick(std::size(kUnary))]) + "(" + Expr(d) + ")";
            case 10: return std::string(kBinary[Pick(std::size(kBinary))]) + "(" + Expr(d) + "," + Expr(d) + ")";
            case 11: {
                std::string text = std::string(kList[Pick(std::size(kList))]) + "(" + Expr(d);
                for (int n = Pick(4); n > 0; --n) text += "," + Expr(d);
                return text + ")";
            }
            case 12: return "if(" + Comparison() + "," + Expr(d) + "," + Expr(d) + ")";
            case 13: return "(" + Expr(d) + ")";
            case 14: return "power(" + Expr(d) + "," + std::to_string(Pick(4) - 1) + "/" + std::to_string(1 + Pick(4)) + ")";
            default: return Expr(d) + "*" + Expr(d);
        }
    }

    std::mt19937_64 rng_;
};

inline bool SameBits(const EvalValue& a, const EvalValue& b) {
    return a.kind == b.kind && a.bits[0] == b.bits[0] && (a.kind != ValueKind::Complex || a.bits[1] == b.bits[1]);
}

// One evaluation's visible outcome: the error state and the result values.
struct Outcome {
    bool hasError = false;
    std::int32_t code = 0;
    std::int32_t kind = 0;
    std::string text;
    std::vector<EvalValue> values;
};

inline bool operator==(const Outcome& a, const Outcome& b) {
    if (a.hasError != b.hasError || a.code != b.code || a.kind != b.kind || a.text != b.text) return false;
    if (a.values.size() != b.values.size()) return false;
    for (std::size_t i = 0; i < a.values.size(); ++i)
        if (!SameBits(a.values[i], b.values[i])) return false;
    return true;
}

inline std::string Describe(const Outcome& o) {
    std::string s = o.hasError ? "error " + std::to_string(o.code) + " kind " + std::to_string(o.kind) + " '" + o.text + "'"
                               : "ok";
    for (const EvalValue& v : o.values) {
        std::uint64_t bits;
        std::memcpy(&bits, &v.bits[0], sizeof bits);
        s += " [" + ValueToText(v) + " kind " + std::to_string(static_cast<int>(v.kind)) + " bits " +
             std::to_string(bits) + "]";
    }
    return s;
}

// One engine on one text with x and y as its variables.
class Subject {
public:
    // `native` false: the interpreter alone; true: the engine's default (NUMORA_NO_JIT may turn it off).
    Subject(const std::string& text, bool native) {
        if (!native) engine_.SetUseNativeCode(false);
        parsed_ = engine_.VerifySyntaxSemantics(text, "x,y", false);
        if (parsed_) {
            x_ = (*engine_.Vars())[0].Value;
            y_ = (*engine_.Vars())[1].Value;
            function_ = engine_.UserFunctionCount() > 0;
        }
    }
    bool parsed() const { return parsed_; }
    TKestroComplexEval& engine() { return engine_; }

    Outcome Evaluate(double x, double y) {
        Outcome o;
        if (function_) {
            EvalValue r;
            engine_.DoRunTimeFunction(0, {EvalValue::Real(x), EvalValue::Real(y)}, r);
            if (!engine_.HasError()) o.values.push_back(r);
        } else {
            *x_ = EvalValue::Real(x);
            *y_ = EvalValue::Real(y);
            if (const auto* cells = engine_.DoVectorOfMathExpressions())
                for (const EvalValue* cell : *cells) o.values.push_back(*cell);
        }
        o.hasError = engine_.HasError();
        o.code = engine_.ErrorCode();
        o.kind = engine_.MathExceptionKind();
        o.text = engine_.ErrorText();
        return o;
    }

private:
    TKestroComplexEval engine_;
    bool parsed_ = false;
    bool function_ = false;
    EvalValue* x_ = nullptr;
    EvalValue* y_ = nullptr;
};

struct Tally {
    std::uint64_t evaluations = 0;
    std::uint64_t nativeTexts = 0;  // texts for which machine code was made
    std::uint64_t differences = 0;
    std::string firstDifference;
};

// `arguments` evaluations of `text` in both engines, counted into `tally`.
inline void Compare(const std::string& text, ExpressionGenerator& gen, int arguments, Tally& tally) {
    Subject native(text, true);
    Subject interpreted(text, false);
    if (!native.parsed()) return;
    for (int i = 0; i < arguments; ++i) {
        // Runs of one argument pair let the code run repeatedly on ordinary values.
        const double x = gen.Argument();
        const double y = gen.Argument();
        const Outcome a = native.Evaluate(x, y);
        const Outcome b = interpreted.Evaluate(x, y);
        ++tally.evaluations;
        if (!(a == b)) {
            if (tally.differences++ == 0) {
                char args[96];
                std::snprintf(args, sizeof args, " at x=%a, y=%a", x, y);  // exact, to reproduce it
                tally.firstDifference = text + args + ": native " + Describe(a) + "; interpreter " + Describe(b);
            }
        }
    }
    if (native.engine().NativeCodeCount() > 0) ++tally.nativeTexts;
}

// x^2 and x^3 on `count` arguments spread over every binade, with and without
// machine code: the two powers whose fast form is an exact test plus an x87 product.
inline void ComparePowers(std::uint64_t count, std::uint64_t seed, Tally& tally) {
    Subject native("x^2, x^3", true);
    Subject interpreted("x^2, x^3", false);
    std::mt19937_64 rng(seed);
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t bits = rng();
        // Three in four near 1 (exponents -60..59), where the products stay finite.
        if (i % 4 != 0) bits = (bits & 0x800fffffffffffffULL) | ((963 + rng() % 120) << 52);
        double x;
        std::memcpy(&x, &bits, sizeof x);
        const Outcome a = native.Evaluate(x, 0.0);
        const Outcome b = interpreted.Evaluate(x, 0.0);
        ++tally.evaluations;
        if (!(a == b) && tally.differences++ == 0) {
            char args[48];
            std::snprintf(args, sizeof args, " at x=%a", x);
            tally.firstDifference = std::string("x^2, x^3") + args + ": native " + Describe(a) + "; interpreter " + Describe(b);
        }
    }
}

}  // namespace numora::differential
