#pragma once
// Evaluates expressions in a date/time engine and describes the outcome in one
// string, so that tests can list cases as (expression, expected) tables.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/datetime/datetime_engine.h"
#include "engine/value_text.h"

namespace numora::dt_test {

// The value text of the first result, or how the text failed:
//   "fails: <message>"  a host function refused its arguments (its own message)
//   "math <kind>"       a math error of the given kind inside a host function
//   "error <code> <kind>: <ErrorText>" for anything else.
// For the first two the error code is checked to name the failing function.
inline std::string Eval(TKestroDateTimeEval& e, std::string_view expr) {
    const bool parsed = e.VerifySyntaxSemantics(expr);
    const std::vector<EvalValue*>* results = parsed ? e.DoVectorOfMathExpressions() : nullptr;
    if (results != nullptr && !e.HasError()) return ValueToText(*(*results)[0]);

    const std::string& text = e.ErrorText();
    const std::string name = e.HostFunctionName(e.ErrorCode() - 98);
    const std::string domain = "ValFunct-> " + name + " FUNCTION ARGUMENTS ESCAPE DEFINITION DOMIAN : ";
    if (text.rfind(domain, 0) == 0) return "fails: " + text.substr(domain.size());
    if (text.rfind("ExceptieFunctie-> ", 0) == 0 && text.find(" : " + name + "( ") != std::string::npos)
        return "math " + std::to_string(e.MathExceptionKind());
    return "error " + std::to_string(e.ErrorCode()) + " " + std::to_string(e.MathExceptionKind()) + ": " + text;
}

struct Case {
    const char* expr;
    const char* expected;
};

inline void CheckTable(const std::vector<Case>& cases) {
    TKestroDateTimeEval e;
    for (const Case& c : cases) EXPECT_EQ(Eval(e, c.expr), c.expected) << "expression: " << c.expr;
}

// The Real result of a one-result expression (NaN, with a failure, otherwise).
inline double Number(TKestroDateTimeEval& e, std::string_view expr) {
    EvalValue v;
    if (e.VerifySyntaxSemantics(expr)) e.DoMathExpression(v);
    if (e.HasError() || !v.IsReal()) {
        ADD_FAILURE() << expr << ": " << (e.HasError() ? e.ErrorText() : ValueToText(v));
        return std::numeric_limits<double>::quiet_NaN();
    }
    return v.real;
}

struct NumberCase {
    const char* expr;
    double expected;
};

// Relative error against a reference value (absolute where the reference is 0).
inline double RelativeError(double got, double expected) {
    return expected == 0.0 ? std::fabs(got) : std::fabs(got - expected) / std::fabs(expected);
}

}  // namespace numora::dt_test
