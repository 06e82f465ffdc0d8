// The shared reporter: the workspace's message for the failure, after the prefix of the step at fault.

#include "tools/error_reporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/eval_value.h"
#include "workspace/message_table.h"

namespace numora::tools {
namespace {

// One engine is bound to the reporter for both handlers, then made to fail first in parsing and
// then in execution. Each failure adds one entry to `shown`: the current prefix followed by the
// workspace's text for that handler. The second prefix takes effect without binding again.
TEST(ErrorReporter, PrefixesTheWorkspaceMessageOfEachHandler) {
    std::vector<std::string> shown;
    ErrorReporter reporter([&shown](std::string_view m) { shown.emplace_back(m); });
    TKestroComplexEval engine;
    reporter.BindBothErrors(engine);

    reporter.SetMessagePrefix("First expression -> ");
    EXPECT_FALSE(engine.VerifySyntaxSemantics("(1+2"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "First expression -> " + workspace::ErrorMessage(workspace::ErrorHandler::Parse, engine));
    EXPECT_EQ(shown[0], "First expression -> Mismatched parenthesis");

    reporter.SetMessagePrefix("Second expression -> ");
    // This list parses, because x gets its value 0 only when the list runs; the division then
    // fails, and the null result marks an execution failure.
    ASSERT_TRUE(engine.VerifySyntaxSemantics("x=0, 1/x"));
    EXPECT_EQ(engine.DoVectorOfMathExpressions(), nullptr);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "Second expression -> " + workspace::ErrorMessage(workspace::ErrorHandler::Execute, engine));
}

TEST(ErrorReporter, ParseOnlyBindingLeavesExecutionFailuresSilent) {
    std::vector<std::string> shown;
    ErrorReporter reporter([&shown](std::string_view m) { shown.emplace_back(m); });
    TKestroComplexEval engine;
    reporter.BindParseError(engine);
    ASSERT_TRUE(engine.VerifySyntaxSemantics("x=0, 1/x"));
    // With only the parse handler bound, the null result is the sole sign of this failure. The
    // reporter was given no prefix, so that stays empty too.
    EXPECT_EQ(engine.DoVectorOfMathExpressions(), nullptr);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(reporter.MessagePrefix(), "");
}

}  // namespace
}  // namespace numora::tools
