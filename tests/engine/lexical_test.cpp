// Removing redundant parentheses, against a plain rescanning version of the
// same rules on random texts, and on texts too long for rescanning.

#include "engine/lexical.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace numora {
namespace {

// Depth goes to 1 at the opener itself, so the first return to zero is its partner. In "((a)" a
// scan from 1 gives 3, while one from 0 ends at depth 1 and gives npos. The caller must pass the
// index of a '('.
std::size_t ScanForClose(std::string_view text, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        else if (text[i] == ')' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

// The rules applied literally: find each opening parenthesis in the text as it
// stands, scan for its match and its contents, erase the pair and look again.
std::string Rescanning(std::string_view input) {
    std::string text(input);
    std::size_t scan = 0;
    while (true) {
        const std::size_t open = text.find('(', scan);
        if (open == std::string::npos) break;
        const std::size_t close = ScanForClose(text, open);
        // An opener with no partner ends the whole pass, so even matched pairs after it stay:
        // "((x)" comes back unchanged.
        if (close == std::string::npos) break;
        const bool beforeOk = open == 0 || IsOperatorChar(text[open - 1]);
        const bool afterOk = close + 1 >= text.size() || IsOperatorChar(text[close + 1]);
        bool redundant = false;
        if (beforeOk && afterOk) {
            // A pair directly inside another goes even when it holds an operator. This matters
            // where the outer pair must stay: in "f((x+y))" the f before the outer pair protects
            // it, and the inner pair is dropped, giving "f(x+y)".
            const bool enclosed = open > 0 && close + 1 < text.size() && text[open - 1] == '(' && text[close + 1] == ')';
            const std::string_view content = std::string_view(text).substr(open + 1, close - open - 1);
            int depth = 0;
            bool topLevelOperator = false;
            for (char c : content) {
                if (c == '(') ++depth;
                else if (c == ')') --depth;
                else if (depth == 0 && (c == ',' || IsBinaryOperatorChar(c))) topLevelOperator = true;
            }
            const bool exponentLiteral = content.find('e') != std::string_view::npos && IsNumberWithExponent(content);
            redundant = enclosed || (!topLevelOperator && !exponentLiteral);
        }
        if (redundant) {
            // The closer goes first, because erasing the opener would shift the closer's index
            // down by one.
            text.erase(close, 1);
            text.erase(open, 1);
            // The text after the opener has moved into its place and may start with another '(',
            // so the search resumes at the same index. "(((2)))^x" loses all three pairs at index
            // 0.
            scan = open;
        } else {
            scan = open + 1;
        }
    }
    return text;
}

TEST(Lexical, ClosingPartnersAreTheOnesAScanFinds) {
    constexpr std::size_t n = std::string_view::npos;
    const struct {
        const char* text;
        bool squareToo;
        std::vector<std::size_t> partners;
    } cases[] = {
        {"(a(b)c)", false, {6, n, 4, n, n, n, n}},
        {"((a)", false, {n, 3, n, n}},       // the outer one is left open
        {"a)(b)", false, {n, n, 4, n, n}},   // a stray closer pairs with nothing
        {"f[(x]", true, {n, n, 4, n, n}},    // either closer ends the innermost opener
        {"f[(x]", false, {n, n, n, n, n}},
    };
    for (const auto& c : cases) EXPECT_EQ(ClosingPartners(c.text, c.squareToo), c.partners) << c.text;
    // Against the scan on random texts.
    std::mt19937 random(5);
    // Half of the characters drawn are openers, so many stay unclosed and the npos answer is
    // tested as well as real partners.
    for (int k = 0; k < 2000; ++k) {
        std::string text;
        for (int i = random() % 30; i > 0; --i) text += "(()x"[random() % 4];
        const std::vector<std::size_t> partners = ClosingPartners(text);
        for (std::size_t i = 0; i < text.size(); ++i)
            EXPECT_EQ(partners[i], text[i] == '(' ? ScanForClose(text, i) : n) << text << " at " << i;
    }
}

// A pair stays when a name precedes it, when an operator or comma stands at its top level, or when
// it holds a number with an exponent.
TEST(RedundantParentheses, Examples) {
    const std::pair<const char*, const char*> cases[] = {
        {"(x)+(y)", "x+y"},       {"((x+y))", "(x+y)"},   {"f(x)", "f(x)"},
        {"(1e5)*2", "(1e5)*2"},   {"2*(x+1)", "2*(x+1)"}, {"(x,y)", "(x,y)"},
        {"((x)", "((x)"},         {"(((2)))^x", "2^x"},   {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(RemoveRedundantParentheses(text), expected) << text;
}

TEST(RedundantParentheses, SameAsRescanningOnRandomTexts) {
    std::mt19937 random(42);
    // Parentheses make up 10 of the 23 characters, so that nested and adjacent pairs are frequent
    // in texts of at most 24 characters.
    const std::string alphabet = "((((()))))x1e.+-*/^,~=f";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1), length(0, 24);
    for (int i = 0; i < 200'000; ++i) {
        std::string text(length(random), ' ');
        for (char& c : text) c = alphabet[pick(random)];
        ASSERT_EQ(RemoveRedundantParentheses(text), Rescanning(text)) << text;
    }
}

TEST(RedundantParentheses, LongTexts) {
    const int n = 200'000;
    EXPECT_EQ(RemoveRedundantParentheses(std::string(n, '(') + "x" + std::string(n, ')')), "x");
    std::string chain;
    // Each outer pair is kept for its top-level plus, while the pairs around a and b go.
    for (int i = 0; i < n / 10; ++i) chain += "((a)+(b))*";
    chain += "c";
    std::string expected;
    for (int i = 0; i < n / 10; ++i) expected += "(a+b)*";
    expected += "c";
    EXPECT_EQ(RemoveRedundantParentheses(chain), expected);
}

}  // namespace
}  // namespace numora
