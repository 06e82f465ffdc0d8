/*
 * Turns the texts and derivative texts of operands into the derivative text of the operator or
 * call that joins them, using the text constructors, which also simplify. The two public entry
 * points pick a rule by operator character or function code and pass its result through one length
 * check. An empty text means no derivative and travels upwards: the rules and constructors return
 * it when a derivative they need is empty, while the if and eq texts write "nan" in its place.
 * Nothing is stored between calls.
 */
#include "engine/derivative/derivative_rules.h"

#include <cmath>

#include "engine/builtin_table.h"
#include "engine/derivative/derivative_text.h"
#include "engine/lexical.h"

namespace numora {

namespace {

// Lists need something in every position, so a missing derivative is spelled "nan". A present one
// goes in as its constructor first wrote it, not in normal form.
std::string OrNan(const DerivText& d) { return d.empty() ? "nan" : RawText(d); }

// An operand text normalised once for the several constructors a rule hands it
// to; kept as written when its normal form is not settled, so that each of them
// normalises it as usual. Powers take the text as written (infinity keeps it).
DerivText Settled(const std::string& text) {
    DerivText d = NormalForm(text);
    return d.normal ? d : DerivText(text);
}

// Every rule below yields no derivative when a derivative it uses is missing, so
// those return at once instead of building texts that would be dropped.
DerivText QuotientRule(const DerivOperand& a, const DerivOperand& b) {
    if (a.deriv.empty() || b.deriv.empty()) return {};
    // (a'*b - a*b')/b^2. The square takes b as written, because the power constructor keeps the
    // raw form where infinity occurs.
    return TextDiv(TextSub(TextMul(a.deriv, Settled(b.text)), TextMul(Settled(a.text), b.deriv)),
                   TextPow(b.text, "2"));
}

DerivText PowerRule(const DerivOperand& a, const DerivOperand& b) {
    // Constant base: a^b*ln(a)*b', without reading a's derivative. With b' = "1", 2^x gives
    // "(2^x)*ln(2)".
    if (!a.variable && b.variable) {
        if (b.deriv.empty()) return {};
        return TextMul(TextPow(a.text, b.text), TextMul(TextLn(a.text), b.deriv));
    }
    if (a.variable && !b.variable) {
        if (a.deriv.empty()) return {};
        // Constant exponent: b*a^(b-1)*a'. For x^3 the subtraction folds to "2" and the factor "1"
        // drops out, leaving "3*(x^2)".
        return TextMul(TextMul(b.text, TextPow(a.text, TextSub(b.text, "1"))), a.deriv);
    }
    if (!a.variable && !b.variable) return "0";
    if (a.deriv.empty() || b.deriv.empty()) return {};
    const DerivText at = Settled(a.text);
    // Both vary: a^b*(a'*b/a + ln(a)*b'). For x^x the quotient x/x collapses to "1", giving
    // "(x^x)*(1+ln(x))".
    return TextMul(TextPow(a.text, b.text),
                   TextAdd(TextDiv(TextMul(a.deriv, b.text), at), TextMul(TextLn(at), b.deriv)));
}

std::string Call(const char* name, const std::string& u) { return std::string(name) + "(" + u + ")"; }

// One-argument functions with a chain rule; "" when `code` has none.
DerivText ChainRule(int code, const std::string& u, const DerivText& du) {
    // The cases below give the outer derivative at u times du, so a missing du settles the result
    // before any text is built.
    if (du.empty()) return {};
    const auto inv = [&](DerivText denominator) { return TextDiv("1", std::move(denominator)); };
    const auto u2 = [&] { return TextPow(u, "2"); };
    switch (code) {
        case 2: return TextMul(Call("exp", u), du);
        case 3: return TextMul(Call("-sin", u), du);
        case 4: return TextMul(Call("cos", u), du);
        case 5: return TextMul(TextPow(Call("sec", u), "2"), du);
        // Subtracting from "0" puts the minus outside the square: for u = x this gives
        // "-(csc(x)^2)".
        case 6: case 54: return TextMul(TextSub("0", TextPow(Call("csc", u), "2")), du);
        case 7: return TextMul(TextDiv("1", TextMul("2", TextSqrt(u))), du);
        case 9: case 66: return TextMul(inv(u), du);
        case 11: return TextMul(TextMul("2", u), du);
        case 13: return TextMul(inv(TextAdd(u, "1")), du);
        case 14: return TextMul(inv(TextMul(u, TextLn("10"))), du);
        case 15: return TextMul(inv(TextMul(u, TextLn("2"))), du);
        case 17: return TextMul(TextDiv("-1", TextSqrt(TextSub("1", u2()))), du);
        case 18: return TextMul(inv(TextSqrt(TextSub(u2(), "1"))), du);
        case 19: return TextMul(Call("sinh", u), du);
        case 20: return TextMul(inv(TextSqrt(TextSub("1", u2()))), du);
        case 21: return TextMul(inv(TextSqrt(TextAdd(u2(), "1"))), du);
        case 22: return TextMul(Call("cosh", u), du);
        case 23: return TextMul(inv(TextAdd("1", u2())), du);
        case 24: return TextMul(inv(TextSub("1", u2())), du);
        case 25: return TextMul(TextPow(Call("sech", u), "2"), du);
        case 52: case 64: return TextMul("(sec(" + u + ")*tan(" + u + "))", du);
        case 53: return TextMul("(-sech(" + u + ")*tanh(" + u + "))", du);
        case 55: return TextMul(TextSub("0", TextPow(Call("csch", u), "2")), du);
        case 56: return TextMul(TextDiv("-1", TextAdd("1", u2())), du);
        case 57: return TextMul(inv(TextSub("1", u2())), du);
        // Writing the root with u^-2 and multiplying by u^2 avoids an absolute value: u = 2 and u
        // = -2 both give 1/(sqrt(0.75)*4), about 0.289.
        case 58: return TextMul(inv(TextMul(TextSqrt(TextSub("1", TextPow(u, "-2"))), u2())), du);
        case 59:
            // For 0 < u < 1 this equals -1/(u*sqrt(1-u^2)): at u = 0.6 the denominator is
            // 0.6*0.5*1.6 = 0.48, the same as 0.6*0.8.
            return TextMul(TextDiv("-1", TextMul(u, TextMul(TextSqrt(TextDiv(TextSub("1", u), TextAdd("1", u))),
                                                              TextAdd("1", u)))),
                           du);
        case 60: case 65: return TextMul("(-cot(" + u + ")*csc(" + u + "))", du);
        case 61: return TextMul("(-coth(" + u + ")*csch(" + u + "))", du);
        case 62: return TextMul(TextDiv("-1", TextMul(TextSqrt(TextSub("1", TextPow(u, "-2"))), u2())), du);
        case 63: return TextMul(TextDiv("-1", TextMul(TextSqrt(TextAdd("1", TextPow(u, "-2"))), u2())), du);
        default: return "";
    }
}

// Must list the codes ChainRule handles, except 23, since the caller tests for kArctan separately.
// A code added to ChainRule alone would fall through to the whole-word test in BuiltinCall and get
// "" or "0".
bool IsChainRuleFunction(int code) {
    switch (code) {
        case 2: case 3: case 4: case 5: case 6: case 7: case 9: case 11: case 13: case 14: case 15:
        case 17: case 18: case 19: case 20: case 21: case 22: case 24: case 25: case 52: case 53: case 54:
        case 55: case 56: case 57: case 58: case 59: case 60: case 61: case 62: case 63: case 64: case 65:
        case 66:
            return true;
        default:
            return false;
    }
}

DerivText Operator(char op, const DerivOperand& a, const DerivOperand& b) {
    switch (op) {
        case '+': return TextAdd(a.deriv, b.deriv);
        case '-': return TextSub(a.deriv, b.deriv);
        case '*':
            if (a.deriv.empty() || b.deriv.empty()) return {};
            // For x*x both products are "x", and adding equal texts yields "2*x".
            return TextAdd(TextMul(a.deriv, b.text), TextMul(a.text, b.deriv));
        case '/': return QuotientRule(a, b);
        case '^': return PowerRule(a, b);
        // An assignment has the derivative of its right side; the left operand is not consulted.
        case '=': return b.deriv;
        // A definition is carried along as text: name, "~" and the body without redundant
        // parentheses. Neither operand's derivative is read.
        case '~': return a.text + "~" + StripOuterParentheses(RemoveRedundantParentheses(b.text));
        default: return "";
    }
}

// The order of the tests matters: codes with a fixed answer or their own treatment of folded
// values come first, then folded calls, then the differentiation rules. The caller must supply as
// many arguments as the function's case indexes.
DerivText BuiltinCall(int code, const std::vector<DerivOperand>& args, const DerivOperand& whole,
                      bool folded, const EvalValue& value, std::string_view variable) {
    switch (code) {
        case builtin::kIf: {
            // The condition stays as text and only the branches are differentiated, even for a
            // folded call. Condition c with branch derivatives "1" and none gives "if(c,1,nan)".
            std::string t = "if(" + args[0].text + "," + OrNan(args[1].deriv);
            if (args.size() == 3) t += "," + OrNan(args[2].deriv);
            return t + ")";
        }
        case builtin::kBk: return args.empty() ? DerivText{} : args.back().deriv;
        case builtin::kWhile: return "";
        case builtin::kRandom: case builtin::kDirectedInfinity: return "0";
        case 83: case 92: return "";           // complex, complexfrompolar
        case 50: case 72: case 79: return "";  // nan, indeterminate, null
        case 1: case 43: case 44: case 73: case 74: case 75: case 78: case 97: return "0";
        case 31:                               // eq
            if (folded) {
                const auto isNan = [](const DerivOperand& o) { return o.deriv.empty(); };
                // A folded comparison is constant, so its derivative is "0" unless its value is
                // NaN; then the sides show which derivative was missing, as in "eq(nan,0)".
                if (!(value.IsReal() && std::isnan(value.real))) return "0";
                return "eq(" + std::string(isNan(args[0]) ? "nan" : "0") + "," +
                       (isNan(args[1]) ? "nan" : "0") + ")";
            }
            return "eq(" + OrNan(args[0].deriv) + "," + OrNan(args[1].deriv) + ")";
        default: break;
    }
    if (folded) return FoldedDerivative(value);
    if (code == builtin::kPower) return PowerRule(args[0], args[1]);
    if (code == 47) {  // logn(a, b): logarithm of b to base a
        const DerivOperand& a = args[0];
        const DerivOperand& b = args[1];
        if (a.deriv.empty() || b.deriv.empty()) return {};
        const DerivText at = Settled(a.text);
        const DerivText lnA = TextLn(at);
        // b'/(b*ln(a)) - ln(b)*a'/(a*ln(a)^2). With base 2 and b = x the second part becomes "0"
        // and vanishes, leaving "1/(x*ln(2))".
        return TextSub(TextDiv(b.deriv, TextMul(b.text, lnA)),
                       TextDiv(TextMul(TextLn(b.text), a.deriv), TextMul(at, TextPow(lnA, "2"))));
    }
    // The two-argument form differentiates second/first and must be caught before the one-argument
    // chain rule, which would take the whole list as u. Code 26 below uses first/second instead.
    if (code == builtin::kArctan && args.size() == 2) {
        DerivText q = QuotientRule(args[1], args[0]);
        if (q.empty()) return {};
        return TextMul(TextDiv("1", TextAdd("1", TextPow(TextDiv(args[1].text, args[0].text), "2"))), std::move(q));
    }
    if (code == 26) {  // arctan2(a, b)
        DerivText q = QuotientRule(args[0], args[1]);
        if (q.empty()) return {};
        return TextMul(TextDiv("1", TextAdd("1", TextPow(TextDiv(args[0].text, args[1].text), "2"))), std::move(q));
    }
    if (code == builtin::kArctan || IsChainRuleFunction(code)) return ChainRule(code, whole.text, whole.deriv);
    // The rest have no derivative where they depend on the variable.
    return ContainsWholeWord(whole.text, variable) ? "" : "0";
}

DerivText Bounded(DerivText d) {
    // A text of exactly the limit is kept. Only the finished result is measured, not the pieces it
    // was built from.
    if (d.text.size() > kMaxDerivativeLength) return {};
    return d;
}

}  // namespace

DerivText FoldedDerivative(const EvalValue& value) {
    // Only a real NaN loses its derivative; values of other kinds count as constants and give "0".
    return value.IsReal() && std::isnan(value.real) ? "" : "0";
}

DerivText DeriveOperator(char op, const DerivOperand& a, const DerivOperand& b) {
    return Bounded(Operator(op, a, b));
}

DerivText DeriveBuiltinCall(int code, const std::vector<DerivOperand>& args, const DerivOperand& whole,
                            bool folded, const EvalValue& value, std::string_view variable) {
    return Bounded(BuiltinCall(code, args, whole, folded, value, variable));
}

}  // namespace numora
