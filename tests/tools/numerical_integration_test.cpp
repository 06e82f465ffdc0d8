// The integration tool against a workspace session: limits and function
// parsed with the user's definitions and constants, the labels and the
// result box as the window shows them.

#include "tools/numerical_integration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "tests/session/session_fixture.h"

namespace numora::tools {
namespace {

using Outcome = IntegrationDisplay::Outcome;

class Integration : public session_test::SessionTest {
protected:
    NumericalIntegration tool{session};

    IntegrationDisplay Run(std::string_view function, std::string_view from, std::string_view to) {
        return tool.Integrate(function, from, to);
    }
};

struct IntegrationCase {
    const char* function;
    const char* from;
    const char* to;
    const char* fromLabel;
    const char* toLabel;
    const char* result;
    Outcome outcome;
};

TEST_F(Integration, LabelsAndResultBox) {
    const IntegrationCase cases[] = {
        // Exact nodes and weights: no trailing digit of rounding.
        {"x^2", "0", "3", "From: 0", "To: 3", "9", Outcome::Result},
        {"sin(x)", "0", "pi", "From: 0", "To: 3.14159265358979", "2", Outcome::Result},
        {"  1/\r\nx ", "-1", "1", "From: -1", "To: 1", "0", Outcome::Result},
        {"1/x", "0", "1", "From: 0", "To: 1", "DGAINT->Integral failed to converge to prescribed accuracy: 1E-14",
         Outcome::Message},
        {"x", "3", "0", "From: 3", "To: 0", "DGAINT-> Incorrect Integral limits: From >= To", Outcome::Message},
        // The workspace's host functions are not in this engine.
        {"Gamma(x)", "1", "2", "From: 1", "To: 2", "Function: Defined function was not implimented :  gamma",
         Outcome::Message},
        {"x, x^2", "0", "1", "From: 0", "To: 1", "Function: Please enter only one function to Integrate!",
         Outcome::Message},
        {"(x", "0", "1", "From: 0", "To: 1", "Function: Mismatched parenthesis", Outcome::Message},
        // The final parse takes no new variable.
        {"x+q", "0", "1", "From: 0", "To: 1", "Function: Undefined variable :  q", Outcome::Message},
        {"x", "(1", "2", "From:", "To:", "From: Mismatched parenthesis", Outcome::Message},
        {"x", "1", "2,3", "From: 1", "To:", "To: Use 'DoVectorOfMathExpressions' for calculate a vector of math expression",
         Outcome::Message},
        // The function variable reads as NaN while the limits are evaluated.
        {"x", "x", "1", "From:", "To:", "From: The limit is not a finite real number", Outcome::Message},
        {"x", "0", "infinity", "From: 0", "To:", "To: The limit is not a finite real number", Outcome::Message},
        // A complex or boolean value ends the rule; failing evaluations end it once too many follow each other.
        {"complex(x,1)", "-1", "1", "From: -1", "To: 1", "DGAINT-> Invalid Double Type", Outcome::Message},
        {"gr(x,0)", "-1", "1", "From: -1", "To: 1", "DGAINT-> Invalid Double Type", Outcome::Message},
        {"1/(x-x)", "0", "1", "From: 0", "To: 1", "DGAINT->Integral failed to converge", Outcome::Message},
        // About 3e9 oscillations: only the bound on the rule's work ends it.
        {"sin(x^2)", "0", "100000", "From: 0", "To: 100000",
         "DGAINT->Integral failed to converge to prescribed accuracy: 1E-14", Outcome::Message},
    };
    for (const IntegrationCase& c : cases) {
        const IntegrationDisplay shown = Run(c.function, c.from, c.to);
        EXPECT_EQ(shown.fromLabel, c.fromLabel) << c.function << " from " << c.from << " to " << c.to;
        EXPECT_EQ(shown.toLabel, c.toLabel) << c.function << " from " << c.from << " to " << c.to;
        EXPECT_EQ(shown.result, c.result) << c.function << " from " << c.from << " to " << c.to;
        EXPECT_EQ(shown.outcome, c.outcome) << c.function << " from " << c.from << " to " << c.to;
    }
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(Integration, GaussianAgainstTheErrorFunction) {
    const IntegrationDisplay shown = Run("exp(-x^2)", "-3", "3");
    ASSERT_EQ(shown.outcome, Outcome::Result) << shown.result;
    EXPECT_NEAR(std::stod(shown.result), std::sqrt(std::numbers::pi) * std::erf(3.0), 1e-13);
}

TEST_F(Integration, UserConstantsAndFunctions) {
    ASSERT_TRUE(Add("a", "2").stored);
    ASSERT_TRUE(Define("sq(t)~t^2, k=3"));
    // Limits through the block with the user's functions and constants.
    const IntegrationDisplay limits = Run("x", "a/2", "sq(k)/3");
    EXPECT_EQ(limits.fromLabel, "From: 1");
    EXPECT_EQ(limits.toLabel, "To: 3");
    EXPECT_EQ(limits.result, "4");
    // A user function in the integrand needs the retry behind the block.
    EXPECT_EQ(Run("sq(x)", "0", "k").result, "9");
    EXPECT_EQ(Run("sq(x), 1", "0", "k").result, "Function: Please enter only one function to Integrate!");
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(Integration, AccuracyIsTheControlVariable) {
    session.SetControlVariable(6, 0.001);
    EXPECT_EQ(Run("1/x", "0", "1").result, "DGAINT->Integral failed to converge to prescribed accuracy: 0.001");
}

TEST_F(Integration, FunctionVariableIsNanAfterwards) {
    ASSERT_EQ(Run("x^2", "0", "3").result, "9");
    EXPECT_EQ(Evaluate("x"), session_test::Lines{"NAN"});
    ASSERT_EQ(Run("1/x", "0", "1").outcome, Outcome::Message);
    EXPECT_EQ(Evaluate("x"), session_test::Lines{"NAN"});
}

TEST_F(Integration, RefusedWhileTheDefinitionsFail) {
    ASSERT_FALSE(Define("y=1\r\nz=2"));
    const IntegrationDisplay shown = Run("x", "0", "1");
    EXPECT_EQ(shown.outcome, Outcome::Refused);
    EXPECT_EQ(shown.result, "");
    EXPECT_EQ(shown.fromLabel, "From:");
    EXPECT_EQ(TakeMessages(), session_test::Lines{"Please corect user definitions"});
}

}  // namespace
}  // namespace numora::tools
