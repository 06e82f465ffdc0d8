// The derivative tool: the memo shows the derivative text, "nan" where none
// exists, or the workspace's message for the failure.

#include "tools/differentiation.h"

#include <gtest/gtest.h>

#include <string>

namespace numora::tools {
namespace {

struct DerivativeCase {
    const char* expression;
    const char* variable;
    const char* shown;
};

TEST(Differentiation, ResultMemoTexts) {
    const DerivativeCase cases[] = {
        {"x^2", "x", "2*x"},
        // Surrounding blanks go, and a line end may split the expression anywhere.
        {"  x^\r\n2 \r\n", "x", "2*x"},
        {"sin(y)", "y", "cos(y)"},
        // abs has no derivative where its argument mentions the variable.
        {"abs(x)", "x", "nan"},
        {"y^2", "x", "0"},
        {"x^2, abs(x)", "x", "2*x,nan"},
        // The variable must be an identifier.
        {"x^2", "1x", "Invalid name of derivative variable :  1x"},
        {"x^2", "", "Invalid name of derivative variable"},
        {"sin(x", "x", "Mismatched parenthesis"},
    };
    Differentiation tool;
    for (const DerivativeCase& c : cases) {
        EXPECT_EQ(tool.Differentiate(c.expression, c.variable), c.shown) << c.expression << " by " << c.variable;
    }
}

TEST(Differentiation, AMessageDoesNotOutliveTheNextSuccess) {
    Differentiation tool;
    EXPECT_NE(tool.Differentiate("(", "x"), "");
    EXPECT_EQ(tool.Differentiate("x*x", "x"), "2*x");
}

}  // namespace
}  // namespace numora::tools
