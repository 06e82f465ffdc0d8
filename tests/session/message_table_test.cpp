// The parse and execute handlers' messages, code by code.

#include "workspace/message_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session_fixture.h"

namespace numora::workspace {
namespace {

// An engine text with a detail after its first ":" in mixed case.
constexpr const char* kText = "Op-> WHAT WENT WRONG : Detail X: More";
// What ErrorDetail makes of kText: " : ", then all that follows the first colon, in lower case.
// The text's own space after that colon stays, hence the two spaces, and the second colon is plain
// text.
constexpr const char* kDetail = " :  detail x: more";
// With no colon there is nothing to cut out, so a message built from this text ends without a
// detail.
constexpr const char* kNoColon = "Op-> NO DETAIL HERE";

// One call of ErrorMessage and the message it must return. A kind from 0 to 5 adds a name such as
// " : Overflow" to an "Invalid value" message, while -1 stands for no kind and adds nothing.
struct MessageCase {
    ErrorHandler handler;
    std::int32_t code;
    std::int32_t kind;
    std::string text;
    std::string message;
};

// googletest finds this by argument-dependent lookup and uses it to show a failing case by
// handler, code and kind.
void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << (c.handler == ErrorHandler::Parse ? "parse " : "execute ") << c.code << " kind " << c.kind;
}

class MessageTableTest : public ::testing::TestWithParam<MessageCase> {};

// The order matters: code 98 asks for index 0, 99 for index 1 and 100 for index 2, so 101 is the
// first code past the list. Messages show these names in upper case.
const std::vector<std::string> kHostNames = {"Now", "_from", "BinomialCoeff"};

// The host functions reach ErrorMessage as a count and a lookup by index. The lookup uses at(), so
// an index outside the count throws and fails the test instead of reading past the vector.
TEST_P(MessageTableTest, BuildsTheMessage) {
    const MessageCase& c = GetParam();
    EXPECT_EQ(ErrorMessage(c.handler, c.code, c.kind, c.text, static_cast<int>(kHostNames.size()),
                           [](int i) { return kHostNames.at(static_cast<std::size_t>(i)); }),
              c.message);
}

constexpr ErrorHandler P = ErrorHandler::Parse;
constexpr ErrorHandler X = ErrorHandler::Execute;
// A std::string rather than a pointer, so that a literal can be joined to it with +.
const std::string D = kDetail;

// Both handlers for one code: the parse message, then the execute message.
std::vector<MessageCase> Both(std::int32_t code, std::int32_t kind, const std::string& parse, const std::string& execute) {
    // Both handlers get the same engine text, so an expected kText means that the handler passed
    // it through unchanged.
    return {{P, code, kind, kText, parse}, {X, code, kind, kText, execute}};
}

// Each group pairs the two handlers on one code and kind. Many codes have a message in one handler
// only: -2 is reworded by the parse handler and passed through by the execute handler, and -23 the
// other way round. Codes -24, -43 and 0 pass through both. Code -26 depends on the kind as well: 4
// gives the division message, whose execute form ends in a space, while 5 and -1 give "Invalid
// value for /". For a function's number, kind -1 means a wrong argument count.
std::vector<MessageCase> AllCases() {
    std::vector<std::vector<MessageCase>> groups = {
        Both(-1, -1, "No math expression was parsed", "No math expression was parsed"),
        Both(-2, -1, "Mismatched parenthesis", kText),
        Both(-3, -1, "Invalid name of derivative variable" + D, kText),
        Both(-4, -1, "Mathematical expression is empty", kText),
        Both(-5, -1, "Identifier cannot be empty", kText),
        Both(-6, -1, "Identifier length is too long" + D, kText),
        Both(-7, -1, "Invalid identifier" + D, kText),
        Both(-8, -1, "Identifier cannot be a reserved name" + D, kText),
        Both(-9, -1, "Identifier already exists" + D, kText),
        Both(-10, -1, "Dublicating user identifier" + D, kText),
        Both(-11, -1, "Unknown expression" + D, kText),
        Both(-12, -1, "Invalid exponent value" + D, kText),
        Both(-13, -1, "Set 'OriginalMathExpressionString' to FALSE for differentiation or for Mathematica 4.1 export",
             kText),
        Both(-14, -1, "Mathematical expression string was erased", kText),
        Both(-15, -1, "Use 'VerifySyntaxSemanticsAndDerivation' for differentiation", kText),
        Both(-16, -1, "Derivative expression string was erased", kText),
        Both(-17, -1, "Variable count and value caunt do not corespond",
             "Variable count and value caunt do not corespond"),
        Both(-18, -1, "Use 'DoVectorOfMathExpressions' for calculate a vector of math expression",
             "Use 'DoVectorOfMathExpressions' for calculate a vector of math expression"),
        Both(-19, -1, "Function number must be less" + D, kText),
        Both(-20, -1, "Function address cannot be nil" + D, kText),
        Both(-21, -1, "Cannot set value for protected expression" + D, kText),
        Both(-22, -1, "Invalid expression" + D, kText),
        Both(-23, 0, kText, "Execution error" + D),
        Both(-24, 0, kText, kText),
        Both(-25, 1, "Invalid value for *" + D + " : Overflow", "Invalid value for *" + D + " : Overflow"),
        Both(-26, 4, "Division by 0", "Division by 0 "),
        Both(-26, 5, "Invalid value for /" + D + " : InvalidOp", "Invalid value for /" + D + " : InvalidOp"),
        Both(-26, -1, "Invalid value for /" + D, "Invalid value for /" + D),
        Both(-27, 2, "Invalid value for +" + D + " : Underflow", "Invalid value for +" + D + " : Underflow"),
        Both(-28, 3, "Invalid value for -" + D + " : InvalidArgument", "Invalid value for -" + D + " : InvalidArgument"),
        Both(-29, 0, "Invalid value for ^" + D + " : NONMATH", "Invalid value for ^" + D + " : NONMATH"),
        Both(-30, 4, "Invalid value for =" + D + " : ZeroDivide", "Invalid value for =" + D + " : ZeroDivide"),
        Both(-31, -1, "Undefined function" + D, kText),
        Both(-32, -1, "Undefined variable" + D, kText),
        Both(-33, -1, "Syntax error" + D, kText),
        Both(-34, -1, "Comma syntax error" + D, kText),
        Both(-35, -1, kText, "Fatal error" + D),
        Both(-36, -1, "Invalid function name" + D, kText),
        Both(-37, -1, "Dublicating defined function" + D, kText),
        Both(-38, -1, "Defined function was not implimented" + D, kText),
        Both(-39, -1, "Invalid arguments number for defined function" + D, kText),
        Both(-40, -1, "Invalid argument name for defined function" + D, kText),
        Both(-41, -1, "Dublicating argument name for defined function" + D, kText),
        Both(-42, -1, kText, "Stack overflow" + D),
        Both(-43, -1, kText, kText),
        Both(0, 0, kText, kText),
        // Built-ins by number (1 is pi, 23 arctan, 97 the last), host functions from 98.
        Both(1, 1, "Invalid value for PI" + D + " : Overflow", "Invalid value for PI" + D + " : Overflow"),
        Both(23, -1, "Invalid number of function arguments for: ARCTAN",
             "Invalid number of function arguments for: ARCTAN"),
        Both(98, 5, "Invalid value for NOW" + D + " : InvalidOp", "Invalid value for NOW" + D + " : InvalidOp"),
        Both(99, -1, "Invalid number of function arguments for: _FROM",
             "Invalid number of function arguments for: _FROM"),
        Both(100, 0, "Invalid value for BINOMIALCOEFF" + D + " : NONMATH",
             "Invalid value for BINOMIALCOEFF" + D + " : NONMATH"),
        // Past the last host function, and a kind beyond 5: the engine's text, no kind.
        Both(101, 0, kText, kText),
        Both(-25, 6, "Invalid value for *" + D, "Invalid value for *" + D),
        // A text without ":" has no detail.
        {{P, -21, -1, kNoColon, "Cannot set value for protected expression"}, {X, -21, -1, kNoColon, kNoColon}},
    };
    // Flattened in order with two cases to a group, so an even test index is a parse case, the odd
    // one after it is its execute case, and half the index finds the group.
    std::vector<MessageCase> cases;
    for (auto& g : groups) cases.insert(cases.end(), g.begin(), g.end());
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Codes, MessageTableTest, ::testing::ValuesIn(AllCases()));

// The limit counts the prefix too: " : " and the space kept from the text take 4 characters, which
// leaves 252 of the 300 letters. A text that ends at its colon still yields the bare " : ", unlike
// a text without one, which yields nothing.
TEST(ErrorDetail, CutTo256CharactersAndLowerCased) {
    const std::string text = "Op: " + std::string(300, 'A');
    const std::string detail = ErrorDetail(text);
    ASSERT_EQ(detail.size(), 256u);
    EXPECT_EQ(detail, " :  " + std::string(252, 'a'));
    EXPECT_EQ(ErrorDetail("no colon"), "");
    EXPECT_EQ(ErrorDetail("a:"), " : ");
}

// The handlers as the session's engines call them: real errors, real host indexes.
using HandlersInTheSession = session_test::SessionTest;

// The trailing space in "Division by 0 " shows which handler answered, since the two forms are
// otherwise alike. The host function cases check that the numbers the engine reports lead to the
// right names in the session's real table, not in the short list above.
TEST_F(HandlersInTheSession, MessagesOfRealErrors) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1/0", "Division by 0"},                            // folded while parsing
        {"a=0, 1/a", "Division by 0 "},                      // at run time
        {"(1+2", "Mismatched parenthesis"},
        {"sin(1,2)", "Invalid number of function arguments for: SIN"},
        {"_from(1)", "Invalid number of function arguments for: _FROM"},
        {"BinomialCoeff(1)", "Invalid number of function arguments for: BINOMIALCOEFF"},
        {"Conv(1,2)", "Invalid number of function arguments for: CONV"},
        {"DaysInYear(1,2)", "Invalid number of function arguments for: DAYSINYEAR"},
        {"g(1)", "Defined function was not implimented :  g"},
        {"y=2", "Cannot set value for protected expression :  y"},
    };
    // All the expressions run in one session, in this order. Each must leave its message as the
    // sole result line, even "a=0, 1/a", where the first expression succeeds.
    for (const auto& [expression, message] : cases) {
        EXPECT_EQ(Evaluate(expression), session_test::Lines{message}) << expression;
    }
}

}  // namespace
}  // namespace numora::workspace
