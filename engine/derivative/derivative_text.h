#pragma once
// Text constructors for derivative texts. Each returns "" (no derivative) when
// an operand is "", normalises its operands and simplifies the obvious cases,
// folding 32-bit integer literals exactly.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace numora {

// A derivative text, and what the constructors know about it. A text marked
// `normal` is already in normal form (normalising it again changes nothing) and
// the facts beside it hold; constructors join such texts without reading them
// again, so a derivative that grows through many records is not rescanned at
// every one. Any other text is normalised where it is used, as written.
struct DerivText {
    std::string text;
    bool normal = false;
    bool infinity = false;           // holds the whole word "infinity"
    bool keptInParens = false;       // a pair around it between operators stays
    bool singleTerm = false;         // no "+" or "-" at top level after the first character

    // How the constructor that made the text wrote it before normalising, for the
    // places that take a derivative text as written (lists, if, eq, powers with
    // infinity); RawText rebuilds it from these.
    enum class Written : std::uint8_t { AsIs, Joined, Negated, NegatedInParens, NegatedPlus, NegatedMinus };
    Written written = Written::AsIs;
    char writtenOp = 0;            // Joined: the operator
    char writtenSign = 0;          // Joined with a fold: the sign b began with
    bool aInParens = false;        // Joined: a kept its pair
    bool bInParens = false;        // Joined: b kept its pair
    bool foldedJoin = false;       // Joined: the operator folded b's pair
    std::uint32_t aLength = 0;     // Joined: length of a

    DerivText() = default;
    DerivText(std::string t) : text(std::move(t)) {}  // NOLINT: plain texts convert freely
    DerivText(const char* t) : text(t) {}             // NOLINT
    bool empty() const { return text.empty(); }
};

DerivText TextSqrt(const DerivText& a);
DerivText TextLn(const DerivText& a);
DerivText TextPow(const DerivText& a, const DerivText& b);
DerivText TextMul(const DerivText& a, const DerivText& b);
DerivText TextDiv(const DerivText& a, const DerivText& b);
DerivText TextAdd(const DerivText& a, const DerivText& b);
DerivText TextSub(const DerivText& a, const DerivText& b);

// The normal form of a text, marked `normal` when normalising it again keeps it.
DerivText NormalForm(std::string_view s);
// The text as its constructor wrote it before normalising.
std::string RawText(const DerivText& s);
// The text as NormalizeDerivativeText leaves it.
std::string NormalizedText(const DerivText& s);

// Removes redundant and outer parentheses and folds "-(-x)", "+(-x)" and the like.
std::string NormalizeDerivativeText(std::string_view s);

// Not empty, not a lone sign; "+", "-" or a digit first, then digits only.
bool IsIntegerLiteral(std::string_view s);

}  // namespace numora
