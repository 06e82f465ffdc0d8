#pragma once
// Character classes and lexical tests shared by the text passes and the compiler.
// All tests work on lower-cased text.

#include <string>
#include <string_view>
#include <vector>

namespace numora {

// "(" ")" "*" "+" "," "-" "/" "=" "^" "~"
inline bool IsOperatorChar(char c) {
    switch (c) {
        case '(': case ')': case '*': case '+': case ',': case '-': case '/': case '=': case '^': case '~':
            return true;
        default:
            return false;
    }
}

// "*" "+" "-" "/" "=" "^" "~"
inline bool IsBinaryOperatorChar(char c) {
    switch (c) {
        case '*': case '+': case '-': case '/': case '=': case '^': case '~':
            return true;
        default:
            return false;
    }
}

// Characters before which a "+" or "-" is a sign.
inline bool IsSignContext(char c) {
    return c == '(' || c == ',' || IsBinaryOperatorChar(c);
}

inline bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool IsNumber(std::string_view text);
bool IsInteger(std::string_view text);
bool IsNumberWithExponent(std::string_view text);
// A letter or "_" followed by letters, digits and "_" (length is checked elsewhere).
bool IsIdentifierShape(std::string_view text);
// `word` occurs in `text`, ignoring case, between operator characters or the text's ends.
bool ContainsWholeWord(std::string_view text, std::string_view word);

std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);
std::string_view TrimBlanks(std::string_view text);

// For each opening bracket, the position of its closing partner; npos elsewhere and
// for an opening bracket left open. The partners are the ones a scan outwards from
// either side finds. With `squareToo`, "[" and "]" count as "(" and ")".
std::vector<std::size_t> ClosingPartners(std::string_view text, bool squareToo = false);

// Removes pairs of parentheses that enclose the whole text, as long as what is left stays balanced.
std::string StripOuterParentheses(std::string_view text);
// Deletes parentheses that change nothing: "((a+b))" -> "(a+b)", "2*(x)" -> "2*x".
std::string RemoveRedundantParentheses(std::string_view text);

}  // namespace numora
