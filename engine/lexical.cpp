#include "engine/lexical.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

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

std::vector<std::size_t> ClosingPartners(std::string_view text, bool squareToo) {
    std::vector<std::size_t> partner(text.size(), std::string_view::npos);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(' || (squareToo && c == '[')) {
            open.push_back(i);
        } else if ((c == ')' || (squareToo && c == ']')) && !open.empty()) {
            partner[open.back()] = i;
            open.pop_back();
        }
    }
    return partner;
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

// Removes pairs of parentheses in one pass from left to right: a pair goes when
// operators (or the ends of the text) stand on both sides of it and it either
// directly encloses another pair's contents or holds no top-level operator or
// comma and is not an exponent literal. Removing a pair brings its neighbours
// together, so later pairs see the text as it stands by then. Each pair is looked
// at once, with the matching parentheses found beforehand and the remaining
// characters kept in a linked list, so long texts take linear time. An opening
// parenthesis without its match ends the pass.
std::string RemoveRedundantParentheses(std::string_view text) {
    constexpr std::uint32_t kNone = 0xFFFFFFFF;
    if (text.find('(') == std::string_view::npos || text.size() >= kNone) return std::string(text);
    const auto n = static_cast<std::uint32_t>(text.size());
    struct Place {
        std::uint32_t match;       // of an opening parenthesis
        std::uint32_t prev, next;  // the neighbours still in the text
        bool removed;
    };
    // Every field is set below; derivative texts run to many kilobytes and come
    // here often, so the buffer is not cleared first.
    const auto at = std::make_unique_for_overwrite<Place[]>(n);
    const std::vector<std::size_t> partner = ClosingPartners(text);
    for (std::uint32_t i = 0; i < n; ++i) {
        at[i].match = partner[i] == std::string_view::npos ? kNone : static_cast<std::uint32_t>(partner[i]);
        at[i].removed = false;
        at[i].prev = i == 0 ? kNone : i - 1;
        at[i].next = i + 1 < n ? i + 1 : kNone;
    }
    const auto unlink = [&at](std::uint32_t i) {
        at[i].removed = true;
        if (at[i].prev != kNone) at[at[i].prev].next = at[i].next;
        if (at[i].next != kNone) at[at[i].next].prev = at[i].prev;
    };
    // The pair's contents, never touched before the pair itself: nested pairs are
    // skipped whole, so every character is read at one level only.
    const auto worthKeeping = [&](std::uint32_t open, std::uint32_t close) {
        bool nested = false;
        for (std::uint32_t i = open + 1; i < close; ++i) {
            if (text[i] == '(') {
                nested = true;
                i = at[i].match;
            } else if (text[i] == ',' || IsBinaryOperatorChar(text[i])) {
                return true;
            }
        }
        const std::string_view content = text.substr(open + 1, close - open - 1);
        return !nested && content.find('e') != std::string_view::npos && IsNumberWithExponent(content);
    };
    for (std::uint32_t open = 0; open < n; ++open) {
        if (text[open] != '(' || at[open].removed) continue;
        const std::uint32_t close = at[open].match;
        if (close == kNone) break;
        const std::uint32_t before = at[open].prev, after = at[close].next;
        if (before != kNone && !IsOperatorChar(text[before])) continue;
        if (after != kNone && !IsOperatorChar(text[after])) continue;
        const bool enclosed = before != kNone && after != kNone && text[before] == '(' && text[after] == ')';
        if (enclosed || !worthKeeping(open, close)) {
            unlink(open);
            unlink(close);
        }
    }
    std::string out;
    out.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i)
        if (!at[i].removed) out += text[i];
    return out;
}

}  // namespace numora
