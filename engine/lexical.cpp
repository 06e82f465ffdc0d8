#include "engine/lexical.h"

#include <algorithm>

namespace numora {

bool IsNumber(std::string_view t) {
    if (t.empty() || t == "+" || t == "-") return false;
    const char first = t[0];
    if (!(IsAsciiDigit(first) || first == '+' || first == '-' || first == '.')) return false;
    int dots = first == '.' ? 1 : 0;
    for (std::size_t i = 1; i < t.size(); ++i) {
        if (t[i] == '.') {
            if (++dots > 1) return false;
        } else if (!IsAsciiDigit(t[i])) {
            return false;
        }
    }
    return true;
}

bool IsInteger(std::string_view t) {
    if (t.empty() || t == "+" || t == "-") return false;
    if (!(IsAsciiDigit(t[0]) || t[0] == '+' || t[0] == '-')) return false;
    for (std::size_t i = 1; i < t.size(); ++i)
        if (!IsAsciiDigit(t[i])) return false;
    return true;
}

bool IsNumberWithExponent(std::string_view t) {
    if (IsNumber(t)) return true;
    const auto e = t.find('e');
    if (e == std::string_view::npos) return false;
    const auto mantissa = t.substr(0, e);
    const auto exponent = t.substr(e + 1);
    return IsNumber(mantissa) && (exponent.empty() || IsInteger(exponent));
}

bool IsIdentifierShape(std::string_view t) {
    if (t.empty() || !(IsAsciiLetter(t[0]) || t[0] == '_')) return false;
    for (char c : t)
        if (!(IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_')) return false;
    return true;
}

bool ContainsWholeWord(std::string_view text, std::string_view word) {
    if (word.empty() || word.size() > text.size()) return false;
    const auto lowerEq = [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    };
    for (std::size_t pos = 0; pos + word.size() <= text.size(); ++pos) {
        bool match = true;
        for (std::size_t k = 0; k < word.size() && match; ++k) match = lowerEq(text[pos + k], word[k]);
        if (!match) continue;
        const std::size_t end = pos + word.size();
        if ((pos == 0 || IsOperatorChar(text[pos - 1])) && (end == text.size() || IsOperatorChar(text[end])))
            return true;
    }
    return false;
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string ToUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string_view TrimBlanks(std::string_view t) {
    // Blanks and control characters, as the classic Trim removes them.
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
    return t;
}

std::size_t MatchingClose(std::string_view text, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        else if (text[i] == ')' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

std::size_t MatchingOpen(std::string_view text, std::size_t close) {
    int depth = 0;
    for (std::size_t i = close + 1; i-- > 0;) {
        if (text[i] == ')') ++depth;
        else if (text[i] == '(' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

std::string StripOuterParentheses(std::string_view text) {
    std::size_t leading = 0, trailing = 0;
    while (leading < text.size() && text[leading] == '(') ++leading;
    while (trailing < text.size() && text[text.size() - 1 - trailing] == ')') ++trailing;
    std::size_t k = std::min(leading, trailing);
    while (k-- > 0 && text.size() >= 2) {
        const std::string_view inner = text.substr(1, text.size() - 2);
        int balance = 0;
        bool broken = false;
        for (char c : inner) {
            if (c == '(') ++balance;
            else if (c == ')' && --balance < 0) { broken = true; break; }
        }
        if (broken) break;
        text = inner;
    }
    return std::string(text);
}

namespace {
bool HasTopLevelOperator(std::string_view content) {
    int depth = 0;
    for (char c : content) {
        if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if (depth == 0 && (c == ',' || IsBinaryOperatorChar(c))) return true;
    }
    return false;
}
}  // namespace

std::string RemoveRedundantParentheses(std::string_view input) {
    std::string text(input);
    std::size_t scan = 0;
    while (true) {
        const std::size_t open = text.find('(', scan);
        if (open == std::string::npos) break;
        const std::size_t close = MatchingClose(text, open);
        if (close == std::string::npos) break;
        const bool beforeOk = open == 0 || IsOperatorChar(text[open - 1]);
        const bool afterOk = close + 1 >= text.size() || IsOperatorChar(text[close + 1]);
        bool redundant = false;
        if (beforeOk && afterOk) {
            const bool enclosed = open > 0 && close + 1 < text.size() && text[open - 1] == '(' &&
                                  text[close + 1] == ')';
            const std::string_view content = std::string_view(text).substr(open + 1, close - open - 1);
            const bool exponentLiteral = content.find('e') != std::string_view::npos && IsNumberWithExponent(content);
            redundant = enclosed || (!HasTopLevelOperator(content) && !exponentLiteral);
        }
        if (redundant) {
            text.erase(close, 1);
            text.erase(open, 1);
            scan = open;
        } else {
            scan = open + 1;
        }
    }
    return text;
}

}  // namespace numora
