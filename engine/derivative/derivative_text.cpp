#include "engine/derivative/derivative_text.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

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

bool IsSign(char c) { return c == '+' || c == '-'; }
char Flipped(char c) { return c == '-' ? '+' : '-'; }

// Fills in the facts of a text in normal form; false when its parentheses do not pair up.
bool Describe(DerivText& d) {
    const std::string& t = d.text;
    int depth = 0;
    bool topOperator = false, nested = false, single = true;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '(') {
            nested = nested || depth == 0;
            ++depth;
        } else if (c == ')') {
            if (--depth < 0) return false;
        } else if (depth == 0) {
            topOperator = topOperator || c == ',' || IsBinaryOperatorChar(c);
            single = single && (i == 0 || !IsSign(c));
        }
    }
    if (depth != 0 || t.size() >= std::numeric_limits<std::uint32_t>::max()) return false;
    d.infinity = HasInfinity(t);
    // The same test RemoveRedundantParentheses applies to the content of a pair.
    d.keptInParens =
        topOperator || (!nested && t.find('e') != std::string::npos && IsNumberWithExponent(t));
    d.singleTerm = single;
    d.normal = true;
    return true;
}

// An operand in normal form: the operand itself when it is one already.
class Prepared {
public:
    explicit Prepared(const DerivText& d) : p_(&d) {
        if (!d.normal) {
            own_ = NormalForm(d.text);
            p_ = &own_;
        }
    }
    const DerivText& operator*() const { return *p_; }
    const std::string& text() const { return p_->text; }

private:
    const DerivText* p_;
    DerivText own_;
};

// An operand handed back by a constructor: it was normalised there, and that
// text is also the text as written from then on.
DerivText Handed(const Prepared& d) {
    DerivText r = *d;
    r.written = DerivText::Written::AsIs;
    return r;
}

bool HasInfinity(const DerivText& d) { return d.normal ? d.infinity : HasInfinity(std::string_view(d.text)); }

// What normalising "(" + a + ")" + op + "(" + b + ")" gives, for a and b in normal
// form: only the two new pairs and the place where the operator meets b can
// change, so the result is put together without reading a or b again. Where
// the outcome is not certain that way, the plain text is returned for the next
// constructor to normalise, as any other text.
DerivText Combine(const DerivText& a, char op, const DerivText& b) {
    const auto plain = [&] { return DerivText(Wrap2(a.text, std::string_view(&op, 1), b.text)); };
    if (!a.normal || !b.normal) return plain();
    const std::string& at = a.text;
    const std::string& bt = b.text;

    // "+(" or "-(" and a sign where the operator meets b fold b's pair away. A b
    // that stands without its pair yet opens with one and a sign is no operand the
    // rules produce; it is left to the full normalisation.
    if (IsSign(op) && !b.keptInParens && bt.size() > 1 && bt[0] == '(' && IsSign(bt[1])) return plain();
    const bool fold = IsSign(op) && b.keptInParens && IsSign(bt[0]) && (op == '+' || b.singleTerm);
    DerivText r;
    r.normal = true;
    r.infinity = a.infinity || b.infinity;
    r.keptInParens = true;
    r.written = DerivText::Written::Joined;
    r.writtenOp = op;
    r.aInParens = a.keptInParens;
    r.bInParens = b.keptInParens;
    r.aLength = static_cast<std::uint32_t>(at.size());
    const std::size_t size = at.size() + bt.size() + 5;
    if (size >= std::numeric_limits<std::uint32_t>::max()) return plain();
    r.text.reserve(size);
    if (a.keptInParens) r.text += '(';
    r.text += at;
    if (a.keptInParens) r.text += ')';
    if (!fold) {
        r.singleTerm = !IsSign(op);
        r.text += op;
        if (b.keptInParens) r.text += '(';
        r.text += bt;
        if (b.keptInParens) r.text += ')';
        return r;
    }
    // A flipped sign followed by another pair could fold again.
    if (op == '-' && bt.size() > 1 && bt[1] == '(') return plain();
    r.singleTerm = false;
    r.foldedJoin = true;
    r.writtenSign = bt[0];
    r.text += op == '-' ? Flipped(bt[0]) : bt[0];
    r.text.append(bt, 1);
    return r;
}

// What normalising "-(" + b + ")" gives, with the same reasoning as Combine.
DerivText Negate(const DerivText& b) {
    const auto plain = [&] { return DerivText("-(" + b.text + ")"); };
    if (!b.normal) return plain();
    const std::string& bt = b.text;
    DerivText r;
    if (!b.keptInParens) {
        if (bt[0] == '(' && bt.size() > 1 && IsSign(bt[1])) return plain();
        r = b;
        r.text.insert(0, 1, '-');
        r.written = DerivText::Written::Negated;
        r.keptInParens = true;
        r.singleTerm = true;  // b has no operator at its top level
        return r;
    }
    if (!IsSign(bt[0]) || !b.singleTerm) {
        r = b;
        r.text = "-(" + bt + ")";
        r.written = DerivText::Written::NegatedInParens;
        r.keptInParens = true;
        r.singleTerm = true;
        return r;
    }
    if (bt.size() > 1 && bt[1] == '(') return plain();
    if (bt[0] == '+') {  // "-(+u)" is "-u"
        r = b;
        r.text[0] = '-';
        r.written = DerivText::Written::NegatedPlus;
        return r;
    }
    // "-(-u)" is "u": the leading sign goes, and with it the facts need reading again.
    r.text = bt.substr(1);
    if (!Describe(r)) return plain();
    r.written = DerivText::Written::NegatedMinus;
    return r;
}

// `a` is "-" followed by `b`, ignoring case.
bool IsNegationOf(std::string_view a, std::string_view b) {
    return a.size() == b.size() + 1 && a[0] == '-' && EqualNoCase(a.substr(1), b);
}

// name + "(" + a + ")": the call's own pair is never redundant and a is untouched inside it.
DerivText Call(std::string_view name, const DerivText& a) {
    DerivText r;
    r.text.reserve(name.size() + a.text.size() + 2);
    r.text += name;
    r.text += '(';
    r.text += a.text;
    r.text += ')';
    if (!a.normal) return r;
    r.normal = true;
    r.infinity = a.infinity;
    r.singleTerm = true;  // nothing but the call at its top level
    return r;
}
}  // namespace

bool IsIntegerLiteral(std::string_view s) { return IsInteger(s); }

std::string NormalizeDerivativeText(std::string_view input) {
    std::string s = StripOuterParentheses(RemoveRedundantParentheses(input));
    if (s.find('(') == std::string::npos) return s;
    // Partners are found once: blanking a pair leaves the others as they were, and
    // a bracket is only examined before anything inside it has been changed, so
    // nested groups can be stepped over when looking for a top-level sign.
    const std::vector<std::size_t> partner = ClosingPartners(s);
    const auto singleTerm = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            if (s[i] == '(' && partner[i] != std::string::npos) i = partner[i];
            else if (i > from && (s[i] == '+' || s[i] == '-')) return false;
        }
        return true;
    };
    bool folded = false;
    for (std::size_t i = 0; i + 2 < s.size(); ++i) {
        const char c0 = s[i], c1 = s[i + 1], c2 = s[i + 2];
        if (c1 != '(' || (c2 != '-' && c2 != '+')) continue;
        if (c0 != '-' && c0 != '+') continue;
        const std::size_t close = partner[i + 1];
        if (close == std::string::npos) continue;
        if (c0 == '-') {
            if (!singleTerm(i + 2, close)) continue;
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

DerivText NormalForm(std::string_view raw) {
    DerivText d(NormalizeDerivativeText(raw));
    if (!d.text.empty() && NormalizeDerivativeText(d.text) == d.text) Describe(d);
    return d;
}

std::string RawText(const DerivText& d) {
    using W = DerivText::Written;
    const std::string_view t = d.text;
    switch (d.written) {
        case W::AsIs: return d.text;
        case W::Negated: return "-(" + std::string(t.substr(1)) + ")";
        case W::NegatedInParens: return d.text;
        case W::NegatedPlus: return "-(+" + std::string(t.substr(1)) + ")";
        case W::NegatedMinus: return "-(-" + d.text + ")";
        case W::Joined: break;
    }
    const std::size_t aStart = d.aInParens ? 1 : 0;
    const std::string_view a = t.substr(aStart, d.aLength);
    const std::size_t at = d.aLength + 2 * aStart;  // the operator, or the sign it folded into
    std::string b;
    if (!d.foldedJoin) {
        const std::size_t bStart = at + 1 + (d.bInParens ? 1 : 0);
        b = t.substr(bStart, t.size() - bStart - (d.bInParens ? 1 : 0));
    } else {
        b = d.writtenSign + std::string(t.substr(at + 1));
    }
    return Wrap2(a, std::string_view(&d.writtenOp, 1), b);
}

std::string NormalizedText(const DerivText& s) { return s.normal ? s.text : NormalizeDerivativeText(s.text); }

DerivText TextSqrt(const DerivText& raw) {
    if (raw.empty()) return {};
    const Prepared a(raw);
    if (IsZero(a.text())) return "0";
    if (a.text() == "1") return "1";
    return Call("sqrt", *a);
}

DerivText TextLn(const DerivText& raw) {
    if (raw.empty()) return {};
    const Prepared a(raw);
    if (IsZero(a.text())) return "-infinity";
    if (EqualNoCase(a.text(), "exp(1)")) return "1";
    return Call("ln", *a);
}

DerivText TextPow(const DerivText& rawA, const DerivText& rawB) {
    if (rawA.empty() || rawB.empty()) return {};
    if (HasInfinity(rawA) || HasInfinity(rawB)) return Wrap2(RawText(rawA), "^", RawText(rawB));
    const Prepared a(rawA), b(rawB);
    if (IsZero(b.text())) return IsZero(a.text()) ? "(0^0)" : "1";
    if (b.text() == "1") return Handed(a);
    if (IsZero(a.text())) return "0";
    if (a.text() == "1") return "1";
    return Combine(*a, '^', *b);
}

DerivText TextMul(const DerivText& rawA, const DerivText& rawB) {
    if (rawA.empty() || rawB.empty()) return {};
    const Prepared a(rawA), b(rawB);
    const std::string &at = a.text(), &bt = b.text();
    if (at == "1") return Handed(b);
    if (bt == "1") return Handed(a);
    if (at == "-1") return Negate(*b);
    if (bt == "-1") return Negate(*a);
    if ((IsZero(at) || IsZero(bt)) && !HasInfinity(*a) && !HasInfinity(*b)) return "0";
    if (auto folded = FoldIntegers(at, bt, '*')) return *folded;
    if (EqualNoCase(at, bt)) return TextPow(Handed(a), "2");
    const auto single = [](const DerivText& d) { return d.normal ? d.singleTerm : IsSingleTerm(d.text); };
    if (at.size() > 1 && bt.size() > 1 && at[0] == '-' && bt[0] == '-' && single(*a) && single(*b))
        return Wrap2(std::string_view(at).substr(1), "*", std::string_view(bt).substr(1));
    return Combine(*a, '*', *b);
}

DerivText TextDiv(const DerivText& rawA, const DerivText& rawB) {
    if (rawA.empty() || rawB.empty()) return {};
    const Prepared a(rawA), b(rawB);
    const std::string &at = a.text(), &bt = b.text();
    if (IsZero(at)) {
        if (IsZero(bt)) return "(0/0)";
        if (HasInfinity(*b)) return Combine(*a, '/', *b);
        return "0";
    }
    if (bt == "1") return Handed(a);
    if (HasInfinity(*a)) return Combine(*a, '/', *b);
    if (EqualNoCase(at, bt)) return "1";
    if (IsNegationOf(at, bt) || IsNegationOf(bt, at)) return "-1";
    if (auto folded = FoldIntegers(at, bt, '/')) return *folded;
    return Combine(*a, '/', *b);
}

DerivText TextAdd(const DerivText& rawA, const DerivText& rawB) {
    if (rawA.empty() || rawB.empty()) return {};
    const Prepared a(rawA), b(rawB);
    const std::string &at = a.text(), &bt = b.text();
    if (IsZero(at)) return Handed(b);
    if (IsZero(bt)) return Handed(a);
    if (auto folded = FoldIntegers(at, bt, '+')) return *folded;
    if (EqualNoCase(at, bt)) return TextMul("2", *a);
    return Combine(*a, '+', *b);
}

DerivText TextSub(const DerivText& rawA, const DerivText& rawB) {
    if (rawA.empty() || rawB.empty()) return {};
    const Prepared a(rawA), b(rawB);
    const std::string &at = a.text(), &bt = b.text();
    if (EqualNoCase(at, bt) && !HasInfinity(*a)) return "0";
    if (IsZero(at)) return Negate(*b);
    if (IsZero(bt)) return Handed(a);
    if (auto folded = FoldIntegers(at, bt, '-')) return *folded;
    return Combine(*a, '-', *b);
}

}  // namespace numora
