// The definitions and expression evaluations: joining lines, the "nan" rule,
// the -38 retry, Format mode, "ERROR", the function variable.

#include <gtest/gtest.h>

#include <cmath>

#include "session_fixture.h"
#include "workspace/session_messages.h"

namespace numora::session_test {
namespace {

using workspace::EvaluationOutcome;
using workspace::FormatMode;

using Evaluation = SessionTest;

TEST_F(Evaluation, DefaultDefinitionsAndUserFunctions) {
    EXPECT_EQ(session.Definitions(), "f(x)~Sin(x),\r\nFact(n)~if(eq(n,0),1,n*Fact(n-1)),\r\ny=1/3");
    EXPECT_EQ(Evaluate("y, 2*y"), (Lines{"0.333333333333333", "0.666666666666667"}));
    // User functions need the retry behind the "Bk(...)," block, whose value is not listed.
    EXPECT_EQ(Evaluate("Fact(5), f(0), 7"), (Lines{"120", "0", "7"}));
    EXPECT_EQ(session.UserFunctionText(), "f(x)~sin(x),fact(n)~if(eq(n,0),1,(n*fact(n-1)))");
    EXPECT_TRUE(messages.empty());
}

TEST_F(Evaluation, RetryKeepsTheSecondParsesMessage) {
    // No user function of that name: the retry fails as well and its message stays.
    EXPECT_EQ(Evaluate("g(2)"), Lines{"Defined function was not implimented :  g"});
    ASSERT_TRUE(Define("z=1"));
    EXPECT_EQ(session.UserFunctionText(), "nan");
    EXPECT_EQ(Evaluate("f(1)"), Lines{"Defined function was not implimented :  f"});
}

TEST_F(Evaluation, ExpressionLinesJoinWithNothingBetween) {
    EXPECT_EQ(Evaluate("1,\r\n2,\n3"), (Lines{"1", "2", "3"}));
    EXPECT_EQ(Evaluate("1\r\n2"), (Lines{"12"}));
}

TEST_F(Evaluation, EmptyDefinitionsAreNan) {
    ASSERT_TRUE(Define("  \r\n "));
    // The function variable is NaN; the constants are there.
    EXPECT_EQ(Evaluate("x, from, integrtolerance"), (Lines{"NAN", "-100", "1E-14"}));
    EXPECT_EQ(session.UserFunctionText(), "nan");
    EXPECT_EQ(session.ExpressionInputs().size(), 7u);
    EXPECT_EQ(session.ConstantsCount(), 6);
}

TEST_F(Evaluation, DefinitionLinesWithoutCommaJoinAndFail) {
    EXPECT_FALSE(Define("y=1\r\nz=2"));
    ASSERT_EQ(session.ResultLines().size(), 1u);
    EXPECT_FALSE(session.ResultLines()[0].empty());
    const auto definitionsMessage = session.ResultLines();
    // Every expression evaluation is refused until the definitions are
    // corrected; the pending definitions leave their message in the results.
    EXPECT_EQ(session.EvaluateExpressions(), EvaluationOutcome::Refused);
    EXPECT_EQ(TakeMessages(), Lines{"Please corect user definitions"});
    EXPECT_EQ(session.ResultLines(), definitionsMessage);
    EXPECT_EQ(session.EvaluateExpressions(), EvaluationOutcome::Refused);
    EXPECT_TRUE(session.ResultLines().empty());
    ASSERT_TRUE(Define("y=1,\r\nz=2"));
    EXPECT_EQ(Evaluate("y+z"), Lines{"3"});
    // The definitions' errors always show in full, whatever View > Error message says.
    session.SetErrorMessages(false);
    EXPECT_FALSE(Define("1+"));
    EXPECT_NE(session.ResultLines(), Lines{"ERROR"});
}

TEST_F(Evaluation, EmptyExpressionsAreAnError) {
    EXPECT_EQ(session.EvaluateExpressions(), EvaluationOutcome::Message);
    EXPECT_EQ(session.ResultLines(), Lines{"Mathematical expression is empty"});
}

TEST_F(Evaluation, ErrorWordWhenDetailedMessagesAreOff) {
    session.SetErrorMessages(false);
    for (const char* failing : {"", "1/0", "a=0, 1/a", "(1", "nosuch(1)"}) {
        EXPECT_EQ(Evaluate(failing), Lines{"ERROR"}) << failing;
    }
    EXPECT_EQ(Evaluate("1+1"), Lines{"2"});
    session.SetErrorMessages(true);
    EXPECT_EQ(Evaluate("(1"), Lines{"Mismatched parenthesis"});
}

TEST_F(Evaluation, SwitchingErrorMessagesEmptiesTheResults) {
    EXPECT_EQ(Evaluate("1"), Lines{"1"});
    session.SetErrorMessages(false);
    EXPECT_TRUE(session.ResultLines().empty());
}

TEST_F(Evaluation, FunctionVariableIsNaNInEveryEvaluation) {
    ASSERT_TRUE(Define("g(x)~x+1"));
    EXPECT_EQ(Evaluate("x, isnan(x), g(2)"), (Lines{"NAN", "True", "3"}));
    // It is protected: an expression cannot assign it.
    EXPECT_EQ(Evaluate("x=1"), Lines{"Cannot set value for protected expression :  x"});
}

TEST_F(Evaluation, CurrencyMode) {
    EXPECT_EQ(session.ChooseFormat(FormatMode::Currency), EvaluationOutcome::Message);  // the empty pane
    EXPECT_EQ(session.FormatStatusText(), "TYPE: Currency");
    // Literals are currency in the expressions only: y comes from the definitions as a real.
    EXPECT_EQ(Evaluate("1/3, 2.5*2, -1/8, 1e1, y, eq(1,1)"),
              (Lines{"0.3333", "5", "-0.125", "Not Currency", "Not Currency", "Not Currency"}));
    EXPECT_EQ(session.ChooseFormat(FormatMode::Scientific), EvaluationOutcome::Results);
    EXPECT_EQ(session.ResultLines(), (Lines{"0.333333333333333", "5", "-0.125", "10", "0.333333333333333", "True"}));
    EXPECT_EQ(session.FormatStatusText(), "TYPE: Scientific");
}

TEST_F(Evaluation, ChoosingTheFormatAgainEvaluatesAgain) {
    session.SetExpressions("2*3");
    session.ChooseFormat(FormatMode::Currency);
    session.ClearResults();
    session.ChooseFormat(FormatMode::Currency);
    EXPECT_EQ(session.ResultLines(), Lines{"6"});
}

TEST_F(Evaluation, MemoryStatusAfterDefinitions) {
    session.EvaluateDefinitions();
    const std::string& status = session.MemoryStatusText();
    const std::string prefix = "Total allocated memory: ";
    ASSERT_EQ(status.rfind(prefix, 0), 0u) << status;
    ASSERT_GT(status.size(), prefix.size() + 6);
    EXPECT_EQ(status.substr(status.size() - 6), " bytes");
    const std::string number = status.substr(prefix.size(), status.size() - prefix.size() - 6);
    EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << number;
#ifndef __SANITIZE_ADDRESS__  // AddressSanitizer's allocator reports no heap figures
    EXPECT_GT(std::stoull(number), 0u);
#endif
}

TEST_F(Evaluation, ExpressionInputsAreTheDefinitionsVariables) {
    ASSERT_TRUE(Define("a=2, b=a*3"));
    const TUserVarArray& inputs = session.ExpressionInputs();
    ASSERT_EQ(inputs.size(), 9u);  // x, six constants, a, b
    EXPECT_EQ(inputs[0].Name, "x");
    EXPECT_EQ(inputs[1].Name, "from");
    EXPECT_EQ(inputs[8].Name, "b");
    for (const auto& v : inputs) EXPECT_EQ(v.Protected, 1) << v.Name;
    EXPECT_EQ(inputs[8].Value->real, 6);
}

TEST_F(Evaluation, ToolEvaluationSequence) {
    EvalValue null = EvalValue::Null();
    ASSERT_TRUE(session.DefinitionsPending());
    ASSERT_TRUE(session.PrepareToolEvaluation(null));
    EXPECT_FALSE(session.DefinitionsPending());
    EXPECT_TRUE(session.ExpressionInputs()[0].Value->IsNull());

    session.SetDefinitions("(");
    session.SetDefinitionsPending();
    EXPECT_FALSE(session.PrepareToolEvaluation(null));
    EXPECT_EQ(TakeMessages(), Lines{"Please corect user definitions"});
}

// ---- Function variable.

using FunctionVariable = SessionTest;

TEST_F(FunctionVariable, AcceptsAValidNewNameTrimmed) {
    session.CheckFunctionVariable("  t ");
    EXPECT_EQ(session.FunctionVariable(), "t");
    EXPECT_EQ(session.FunctionVariableField(), "t");
    ASSERT_TRUE(Define("h(t)~t*2"));
    EXPECT_EQ(Evaluate("h(4), t"), (Lines{"8", "NAN"}));
}

TEST_F(FunctionVariable, RefusedNamesEmptyItAndBlockEvaluation) {
    for (const char* candidate : {"from", "STEP", "sin", "Gamma", "Now", "1x", "", "a b"}) {
        session.CheckFunctionVariable(candidate);
        EXPECT_EQ(session.FunctionVariable(), "") << candidate;
        EXPECT_EQ(session.FunctionVariableField(), "") << candidate;
    }
    session.EvaluateDefinitions();
    EXPECT_TRUE(session.DefinitionsError());
    EXPECT_EQ(session.EvaluateExpressions(), EvaluationOutcome::Refused);
    EXPECT_EQ(TakeMessages(), (Lines{"Please correct function varable name", "Please correct function varable name",
                                     "Please correct function varable name"}));

    // Another name chosen in the function variable window, then the definitions pane entered.
    session.SetFunctionVariableField("u");
    session.EvaluateDefinitions();
    EXPECT_EQ(Evaluate("u"), Lines{"NAN"});
    EXPECT_EQ(session.FunctionVariable(), "u");
}

}  // namespace
}  // namespace numora::session_test
