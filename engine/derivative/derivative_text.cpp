#include "engine/derivative/derivative_text.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/lexical.h"

namespace numora {

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool IsZero(std::string_view s) { return s == "0" || s == "-0" || s == "+0"; }
bool HasInfinity(std::string_view s) { return ContainsWholeWord(s, "infinity"); }

std::optional<std::int64_t> IntegerValue(std::string_view s) {
    if (!IsIntegerLiteral(s)) return std::nullopt;
    if (s[0] == '+') s.remove_prefix(1);
    std::int64_t v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return v;
}

std::string Wrap2(std::string_view a, std::string_view op, std::string_view b) {
    std::string out;
    out.reserve(a.size() + b.size() + 5);
    out += '(';
    out += a;
    out += ')';
    out += op;
    out += '(';
    out += b;
    out += ')';
    return out;
}

// Two integer literals fold exactly or keep the plain text form; nullopt when either is not one.
std::optional<std::string> FoldIntegers(std::string_view a, std::string_view b, char op) {
    if (!IsIntegerLiteral(a) || !IsIntegerLiteral(b)) return std::nullopt;
    const std::string plain = Wrap2(a, std::string_view(&op, 1), b);
    const auto x = IntegerValue(a), y = IntegerValue(b);
    if (!x || !y) return plain;
    std::int64_t r;
    switch (op) {
        case '+': r = *x + *y; break;
        case '-': r = *x - *y; break;
        case '*': r = *x * *y; break;
        default:
            if (*y == 0 || *x % *y != 0) return plain;
            r = *x / *y;
    }
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        return plain;
    return std::to_string(r);
}

// No "+" or "-" at the text's own top level after its first character.
bool IsSingleTerm(std::string_view s) {
    int depth = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if (i > 0 && depth == 0 && (c == '+' || c == '-')) return false;
    }
    return true;
}

}  // namespace

bool IsIntegerLiteral(std::string_view s) { return IsInteger(s); }

std::string NormalizeDerivativeText(std::string_view input) {
    std::string s = StripOuterParentheses(RemoveRedundantParentheses(input));
    bool folded = false;
    for (std::size_t i = 0; i + 2 < s.size(); ++i) {
        const char c0 = s[i], c1 = s[i + 1], c2 = s[i + 2];
        if (c1 != '(' || (c2 != '-' && c2 != '+')) continue;
        if (c0 != '-' && c0 != '+') continue;
        const std::size_t close = MatchingClose(s, i + 1);
        if (close == std::string::npos) continue;
        if (c0 == '-') {
            if (!IsSingleTerm(std::string_view(s).substr(i + 2, close - i - 2))) continue;
            s[i] = ' ';
            s[i + 2] = c2 == '-' ? '+' : '-';
        } else {
            s[i] = ' ';
        }
        s[i + 1] = ' ';
        s[close] = ' ';
        folded = true;
    }
    if (!folded) return s;
    std::string compact;
    compact.reserve(s.size());
    for (char c : s)
        if (c != ' ') compact.push_back(c);
    compact = StripOuterParentheses(RemoveRedundantParentheses(compact));
    if (!compact.empty() && compact[0] == '+') compact.erase(0, 1);
    return compact;
}

std::string TextSqrt(std::string_view raw) {
    if (raw.empty()) return "";
    const std::string a = NormalizeDerivativeText(raw);
    if (IsZero(a)) return "0";
    if (a == "1") return "1";
    return "sqrt(" + a + ")";
}

std::string TextLn(std::string_view raw) {
    if (raw.empty()) return "";
    const std::string a = NormalizeDerivativeText(raw);
    if (IsZero(a)) return "-infinity";
    if (EqualNoCase(a, "exp(1)")) return "1";
    return "ln(" + a + ")";
}

std::string TextPow(std::string_view rawA, std::string_view rawB) {
    if (rawA.empty() || rawB.empty()) return "";
    if (HasInfinity(rawA) || HasInfinity(rawB)) return Wrap2(rawA, "^", rawB);
    const std::string a = NormalizeDerivativeText(rawA), b = NormalizeDerivativeText(rawB);
    if (IsZero(b)) return IsZero(a) ? "(0^0)" : "1";
    if (b == "1") return a;
    if (IsZero(a)) return "0";
    if (a == "1") return "1";
    return Wrap2(a, "^", b);
}

std::string TextMul(std::string_view rawA, std::string_view rawB) {
    if (rawA.empty() || rawB.empty()) return "";
    const std::string a = NormalizeDerivativeText(rawA), b = NormalizeDerivativeText(rawB);
    if (a == "1") return b;
    if (b == "1") return a;
    if (a == "-1") return "-(" + b + ")";
    if (b == "-1") return "-(" + a + ")";
    if ((IsZero(a) || IsZero(b)) && !HasInfinity(a) && !HasInfinity(b)) return "0";
    if (auto folded = FoldIntegers(a, b, '*')) return *folded;
    if (EqualNoCase(a, b)) return TextPow(a, "2");
    if (a.size() > 1 && b.size() > 1 && a[0] == '-' && b[0] == '-' && IsSingleTerm(a) && IsSingleTerm(b))
        return Wrap2(std::string_view(a).substr(1), "*", std::string_view(b).substr(1));
    return Wrap2(a, "*", b);
}

std::string TextDiv(std::string_view rawA, std::string_view rawB) {
    if (rawA.empty() || rawB.empty()) return "";
    const std::string a = NormalizeDerivativeText(rawA), b = NormalizeDerivativeText(rawB);
    if (IsZero(a)) {
        if (IsZero(b)) return "(0/0)";
        if (HasInfinity(b)) return Wrap2(a, "/", b);
        return "0";
    }
    if (b == "1") return a;
    if (HasInfinity(a)) return Wrap2(a, "/", b);
    if (EqualNoCase(a, b)) return "1";
    if (EqualNoCase(a, "-" + b) || EqualNoCase(b, "-" + a)) return "-1";
    if (auto folded = FoldIntegers(a, b, '/')) return *folded;
    return Wrap2(a, "/", b);
}

std::string TextAdd(std::string_view rawA, std::string_view rawB) {
    if (rawA.empty() || rawB.empty()) return "";
    const std::string a = NormalizeDerivativeText(rawA), b = NormalizeDerivativeText(rawB);
    if (IsZero(a)) return b;
    if (IsZero(b)) return a;
    if (auto folded = FoldIntegers(a, b, '+')) return *folded;
    if (EqualNoCase(a, b)) return TextMul("2", a);
    return Wrap2(a, "+", b);
}

std::string TextSub(std::string_view rawA, std::string_view rawB) {
    if (rawA.empty() || rawB.empty()) return "";
    const std::string a = NormalizeDerivativeText(rawA), b = NormalizeDerivativeText(rawB);
    if (EqualNoCase(a, b) && !HasInfinity(a)) return "0";
    if (IsZero(a)) return "-(" + b + ")";
    if (IsZero(b)) return a;
    if (auto folded = FoldIntegers(a, b, '-')) return *folded;
    return Wrap2(a, "-", b);
}

}  // namespace numora
