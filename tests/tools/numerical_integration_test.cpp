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
        // A pole: its principal value is no integral.
        {"  1/\r\nx ", "-1", "1", "From: -1", "To: 1",
         "DGAINT->Integral failed to converge to prescribed accuracy: 1E-14; the integral seems to diverge",
         Outcome::Message},
        {"1/x", "0", "1", "From: 0", "To: 1",
         "DGAINT->Integral failed to converge to prescribed accuracy: 1E-14; the integral seems to diverge",
         Outcome::Message},
        // Kinks and jumps that the former rule stepped over, and end-point singularities.
        {"abs(x-0.3)", "0", "1", "From: 0", "To: 1", "0.29", Outcome::Result},
        {"abs(x-0.3)", "-0.25", "4.05", "From: -0.25", "To: 4.05", "7.1825", Outcome::Result},
        {"sign(x-1/3)", "-0.25", "4.05", "From: -0.25", "To: 4.05", "3.13333333333333", Outcome::Result},
        {"floor(x)", "-0.25", "4.05", "From: -0.25", "To: 4.05", "5.95", Outcome::Result},
        {"if(ls(x,0.7),x^2,1-x)", "0", "1", "From: 0", "To: 1", "0.159333333333333", Outcome::Result},
        {"ln(x)", "0", "1", "From: 0", "To: 1", "-1", Outcome::Result},
        {"1/sqrt(x)", "0", "1", "From: 0", "To: 1", "2", Outcome::Result},
        {"x^(-0.9)", "0", "1", "From: 0", "To: 1", "10", Outcome::Result},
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
        // The value at a limit serves only a check; no node falls there.
        {"if(eq(x,0),complex(1,1),1)", "0", "1", "From: 0", "To: 1", "1", Outcome::Result},
        {"1/(x-x)", "0", "1", "From: 0", "To: 1", "DGAINT->Integral failed to converge", Outcome::Message},
        {"sqrt(x)", "-1", "1", "From: -1", "To: 1", "DGAINT->Integral failed to converge", Outcome::Message},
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

TEST_F(Integration, ValuesAgainstClosedForms) {
    const struct {
        const char* function;
        const char* from;
        const char* to;
        double exact;
        double tolerance;
    } cases[] = {
        {"exp(-x^2)", "-3", "3", std::sqrt(std::numbers::pi) * std::erf(3.0), 1e-13},
        {"1/sqrt(1-x^2)", "-1", "1", std::numbers::pi, 1e-11},
        {"ln(abs(x-0.5))", "0", "1", -1 - std::numbers::ln2, 1e-11},
    };
    for (const auto& c : cases) {
        const IntegrationDisplay shown = Run(c.function, c.from, c.to);
        ASSERT_EQ(shown.outcome, Outcome::Result) << c.function << ": " << shown.result;
        EXPECT_NEAR(std::stod(shown.result), c.exact, c.tolerance * std::fabs(c.exact)) << c.function;
    }
}

// The message alone would hide how far the rule got.
TEST_F(Integration, NoConvergenceShowsTheBestEstimateAndItsError) {
    // A log singularity inside the range, where no halving point falls: the
    // rule cannot place it finely enough for 1e-14.
    const IntegrationDisplay shown = Run("ln(abs(x-0.3))", "0", "1");
    ASSERT_EQ(shown.outcome, Outcome::Message);
    const std::string prefix = "DGAINT->Integral failed to converge to prescribed accuracy: 1E-14; best estimate ";
    ASSERT_EQ(shown.result.rfind(prefix, 0), 0u) << shown.result;
    const std::size_t comma = shown.result.find(", estimated error ");
    ASSERT_NE(comma, std::string::npos) << shown.result;
    const double estimate = std::stod(shown.result.substr(prefix.size(), comma - prefix.size()));
    const double error = std::stod(shown.result.substr(comma + 18));
    const double exact = 0.3 * std::log(0.3) + 0.7 * std::log(0.7) - 1;
    EXPECT_LE(std::fabs(estimate - exact), error);
    EXPECT_LT(error, 1e-3);

    // About 3e9 oscillations: only the bound on the rule's work ends it.
    EXPECT_EQ(Run("sin(x^2)", "0", "100000").result.rfind(prefix, 0), 0u);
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
    EXPECT_EQ(Run("1/x", "0", "1").result,
              "DGAINT->Integral failed to converge to prescribed accuracy: 0.001; the integral seems to diverge");
    // A loose accuracy takes the first estimate that meets it.
    const IntegrationDisplay loose = Run("sqrt(x)", "0", "1");
    ASSERT_EQ(loose.outcome, Outcome::Result);
    EXPECT_NEAR(std::stod(loose.result), 2.0 / 3, 1e-3 * 2 / 3);
    session.SetControlVariable(6, 1e-14);
    const IntegrationDisplay tight = Run("sqrt(x)", "0", "1");
    ASSERT_EQ(tight.outcome, Outcome::Result);
    EXPECT_NEAR(std::stod(tight.result), 2.0 / 3, 1e-14);
    EXPECT_NE(loose.result, tight.result);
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
