/*
 * Checks expression text and rewrites it so that the grouping of its operations is spelled out by
 * parentheses. The rewriting works on a linked chain of characters built from the text: calls are
 * wrapped first, then powers and signs from right to left, then the binary operators one
 * precedence level at a time. Each step relies on the groups the earlier ones made, because a
 * finished group counts as one operand for the next. Failures come back as a code and a message,
 * and the caller's text is then left as it was, though the running estimate may already have
 * grown.
 */
#include "engine/text_passes.h"

#include <vector>

#include "engine/lexical.h"

namespace numora {

// A ")(" takes precedence over unequal counts, so "a)(b" yields -22 and not -2: the look at the
// following character comes before the loop breaks off.
PassResult CheckParentheses(std::string_view text) {
    int open = 0, close = 0;
    bool adjacentGroups = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(') {
            ++open;
            if (i > 0 && text[i - 1] == ')') adjacentGroups = true;
        } else if (c == ')') {
            ++close;
            if (i + 1 < text.size() && text[i + 1] == '(') adjacentGroups = true;
            // Equal totals alone would accept "a)b(", with one of each. Stopping at the surplus
            // ")" leaves 0 against 1, so the counts differ and the text is refused.
            if (close > open) break;
        }
    }
    PassResult r;
    if (open != close || adjacentGroups) {
        r.code = adjacentGroups ? -22 : -2;
        r.text = "VerifySyntaxSemanticsRule-> PARANTHESES SYNTAX ERROR";
    }
    return r;
}

// Copies the text without its blanks and decides at the first character after a blank what the
// blank meant. In "a b" it stood between operands: with `implicit` the result is "a*b" and the
// estimate grows by one, otherwise the error quotes "a'_'". In "a + b" an operator stands on one
// side of each blank, so the blanks just vanish.
PassResult StergeSpatii(std::string& text, bool implicit, int& estimate) {
    std::string out;
    out.reserve(text.size());
    std::size_t tokenStart = 0;
    bool blankSeen = false;
    // Starts as true so that blanks at the very beginning are not taken for a gap after an
    // operand.
    bool afterOperator = true;
    PassResult r;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == ' ') {
            // The flag is cleared by every character copied, so it says whether the blanks now
            // being skipped come after an operator.
            if (!afterOperator && i > 0 && IsOperatorChar(text[i - 1])) afterOperator = true;
            blankSeen = true;
            continue;
        }
        bool insertStar = false;
        if (blankSeen) {
            if (!IsOperatorChar(c) && !afterOperator) {
                if (!implicit) {
                    r.code = -11;
                    r.text = "StergeSpatii-> UNKNOWN EXPRESSION: " + out.substr(tokenStart) + "'_'";
                    return r;
                }
                if (!out.empty() && out.back() != '(') insertStar = true;
            }
            // An opening parenthesis begins an operand just as a name or number does, so "a (b)"
            // becomes "a*(b)". A closing one ends an operand even though it may count as an
            // operator character, hence the separate test that turns "(a) b" into "(a)*b".
            const bool operandLike = c == '(' || !IsOperatorChar(c);
            if (implicit && !insertStar && operandLike && !out.empty()) {
                if (!afterOperator && out.back() != '(') insertStar = true;
                else if (afterOperator && out.back() == ')') insertStar = true;
            }
        }
        if (insertStar) {
            // The inserted "*" is written like any other operator.
            ++estimate;
            out.push_back('*');
            tokenStart = out.size();
        }
        if (c == '{' || c == '}') {
            r.code = -11;
            r.text = "StergeSpatii-> UNKNOWN EXPRESSION: " + out.substr(tokenStart) + c;
            return r;
        }
        // With implicit multiplication ") (" has already received its "*" and passes here. What is
        // refused is ")(" written without a blank, or with one when implicit multiplication is
        // off.
        if (c == '(' && !out.empty() && out.back() == ')') {
            r.code = -22;
            r.text = "StergeSpatii-> SYNTAX ERROR: " + out.substr(tokenStart) + "(";
            return r;
        }
        // The test sees just the character, so a sign sharing its character with a binary operator
        // is counted too.
        if (IsBinaryOperatorChar(c)) ++estimate;
        out.push_back(c);
        blankSeen = false;
        afterOperator = false;
        // Marks where the current operand begins in the output, so that an error message quotes
        // that operand and not the whole expression.
        if (IsOperatorChar(c)) tokenStart = out.size();
    }
    text.swap(out);
    return r;
}

namespace {

// The text being parenthesised, as a chain of characters: inserting a pair costs
// nothing however long the text, and every parenthesis knows its partner. The
// pairs inserted always enclose a balanced stretch, so the partners found once at
// the start stay right; they are the ones a scan outwards from either side finds.
class Chain {
public:
    // Stands for "no node": a missing neighbour at either end, or a character without a partner.
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    explicit Chain(std::string_view text) {
        // Room for some inserted parentheses. Going beyond it merely reallocates, since nodes
        // refer to one another by index and not by pointer.
        nodes_.reserve(text.size() + text.size() / 2 + 2);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto n = static_cast<std::uint32_t>(i);
            nodes_.push_back({text[i], i == 0 ? kNone : n - 1, i + 1 < text.size() ? n + 1 : kNone, kNone});
        }
        // Node i holds character i at this point, so text positions can be used directly as node
        // indices. Partners are recorded in both directions.
        const std::vector<std::size_t> partner = ClosingPartners(text);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (partner[i] == std::string_view::npos) continue;
            nodes_[i].partner = static_cast<std::uint32_t>(partner[i]);
            nodes_[partner[i]].partner = static_cast<std::uint32_t>(i);
        }
        first_ = text.empty() ? kNone : 0;
        last_ = text.empty() ? kNone : static_cast<std::uint32_t>(text.size() - 1);
    }

    char at(std::uint32_t n) const { return nodes_[n].c; }
    std::uint32_t prev(std::uint32_t n) const { return nodes_[n].prev; }
    std::uint32_t next(std::uint32_t n) const { return nodes_[n].next; }
    std::uint32_t partner(std::uint32_t n) const { return nodes_[n].partner; }
    std::uint32_t first() const { return first_; }

    // Puts "(" before `start` and ")" before `end` (kNone: at the end).
    void Wrap(std::uint32_t start, std::uint32_t end) {
        const std::uint32_t close = InsertBefore(end, ')');
        const std::uint32_t open = InsertBefore(start, '(');
        // Later passes jump over a group through its partner, so an inserted pair must be linked
        // like the original ones.
        nodes_[open].partner = close;
        nodes_[close].partner = open;
    }

    std::string Text() const { return Text(first_, kNone); }

    // The characters from `from` up to `to` (kNone: the end), `to` excluded.
    std::string Text(std::uint32_t from, std::uint32_t to) const {
        std::string out;
        for (std::uint32_t n = from; n != kNone && n != to; n = nodes_[n].next) out += nodes_[n].c;
        return out;
    }

private:
    struct Node {
        char c;
        std::uint32_t prev, next, partner;
    };

    // The new node goes to the end of the array and is linked in by index, so indices held by
    // callers remain valid. With `at` equal to kNone the character is appended to the text.
    std::uint32_t InsertBefore(std::uint32_t at, char c) {
        const auto n = static_cast<std::uint32_t>(nodes_.size());
        const std::uint32_t before = at == kNone ? last_ : nodes_[at].prev;
        nodes_.push_back({c, before, at, kNone});
        if (before == kNone) first_ = n;
        else nodes_[before].next = n;
        if (at == kNone) last_ = n;
        else nodes_[at].prev = n;
        return n;
    }

    std::vector<Node> nodes_;
    std::uint32_t first_ = kNone, last_ = kNone;
};

// Start of the operand that ends just before `op`: a group with any name before it,
// or a run of characters that are not operators.
std::uint32_t LeftOperandStart(const Chain& t, std::uint32_t op) {
    // With no operand on the left, the result is `op` itself.
    std::uint32_t i = op;
    const std::uint32_t before = t.prev(i);
    if (before != Chain::kNone && t.at(before) == ')') {
        const std::uint32_t open = t.partner(before);
        if (open == Chain::kNone) return i;
        i = open;
    }
    while (t.prev(i) != Chain::kNone && !IsOperatorChar(t.at(t.prev(i)))) i = t.prev(i);
    return i;
}

// The character after the operand that starts at `from` (kNone: the end).
std::uint32_t RightOperandEnd(const Chain& t, std::uint32_t from) {
    std::uint32_t i = from;
    while (i != Chain::kNone && !IsOperatorChar(t.at(i))) i = t.next(i);
    // The run stopped at "(", so this is a group or a call: for "sin(x)+1" the result is the "+"
    // after the closing parenthesis.
    if (i != Chain::kNone && t.at(i) == '(' && t.partner(i) != Chain::kNone) i = t.next(t.partner(i));
    return i;
}

// Turns "f(x)" into "(f(x))". A "(" counts as a call when the character before it is not an
// operator, which is why the scan starts at the second character. Pairs inserted before a name lie
// behind the scan and are not visited again.
void WrapCalls(Chain& t, int& estimate) {
    if (t.first() == Chain::kNone) return;
    for (std::uint32_t i = t.next(t.first()); i != Chain::kNone; i = t.next(i)) {
        if (t.at(i) != '(' || IsOperatorChar(t.at(t.prev(i)))) continue;
        const std::uint32_t close = t.partner(i);
        if (close == Chain::kNone) continue;
        std::uint32_t start = i;
        while (t.prev(start) != Chain::kNone && !IsOperatorChar(t.at(t.prev(start)))) start = t.prev(start);
        t.Wrap(start, t.next(close));
        ++estimate;
    }
}

// From right to left; each wrap leaves the text left of the operator or sign as
// it was, so the scan goes on with the character that stood before it.
void WrapPowersAndSigns(Chain& t) {
    std::uint32_t last = t.first();
    while (last != Chain::kNone && t.next(last) != Chain::kNone) last = t.next(last);
    for (std::uint32_t i = last; i != Chain::kNone;) {
        const char c = t.at(i);
        const std::uint32_t before = t.prev(i);
        if (c == '^') {
            // Working from the right makes powers group to the right: "a^b^c" first becomes
            // "a^(b^c)", then "(a^(b^c))". A leading sign is reached after the power, so "-a^b"
            // gives "(-(a^b))".
            t.Wrap(LeftOperandStart(t, i), RightOperandEnd(t, t.next(i)));
        } else if ((c == '+' || c == '-') && (before == Chain::kNone || IsSignContext(t.at(before)))) {
            t.Wrap(i, RightOperandEnd(t, t.next(i)));
        }
        i = before;
    }
}

// Going from left to right makes equal operators group to the left: "a-b-c" becomes "(a-b)-c" and
// then "((a-b)-c)". A level with a single operator passes it twice.
void ParseForward(Chain& t, char op1, char op2) {
    for (std::uint32_t i = t.first(); i != Chain::kNone; i = t.next(i)) {
        const char c = t.at(i);
        if (c != op1 && c != op2) continue;
        const std::uint32_t before = t.prev(i);
        if ((c == '+' || c == '-') && (before == Chain::kNone || IsSignContext(t.at(before)))) continue;
        t.Wrap(LeftOperandStart(t, i), RightOperandEnd(t, t.next(i)));
    }
}

bool IsMisplacedCommaNeighbour(char c) { return c == ',' || IsBinaryOperatorChar(c); }

PassResult CheckCommas(const Chain& t) {
    PassResult r;
    for (std::uint32_t i = t.first(); i != Chain::kNone; i = t.next(i)) {
        if (t.at(i) != ',') continue;
        const bool before = t.prev(i) != Chain::kNone && IsMisplacedCommaNeighbour(t.at(t.prev(i)));
        const bool after = t.next(i) != Chain::kNone && IsMisplacedCommaNeighbour(t.at(t.next(i)));
        if (!before && !after) continue;
        std::uint32_t start = LeftOperandStart(t, i);
        std::uint32_t end = RightOperandEnd(t, t.next(i));
        // Widens the quoted stretch by one character on both sides. Text() excludes its end, so
        // moving `end` on by one includes the character it stood at.
        if (t.prev(start) != Chain::kNone) start = t.prev(start);
        if (end != Chain::kNone) end = t.next(end);
        r.code = -34;
        r.text = "ParseForward-> SYNTAX ERROR : " + RemoveRedundantParentheses(t.Text(start, end));
        return r;
    }
    return r;
}

}  // namespace

void WrapCallsPowersAndSigns(std::string& text) {
    Chain chain(text);
    // Needed by WrapCalls but dropped here, as this entry point reports no estimate.
    int estimate = 0;
    WrapCalls(chain, estimate);
    WrapPowersAndSigns(chain);
    text = chain.Text();
}

PassResult Parenthesize(std::string& text, int& estimate) {
    Chain chain(text);
    WrapCalls(chain, estimate);
    WrapPowersAndSigns(chain);
    // The order of these calls is the precedence: "a+b*c" becomes "a+(b*c)" before the "+" level
    // wraps the whole as "(a+(b*c))".
    ParseForward(chain, '*', '/');
    ParseForward(chain, '+', '-');
    ParseForward(chain, '=', '=');
    ParseForward(chain, '~', '~');
    PassResult r = CheckCommas(chain);
    if (r.code == 0) text = "(" + chain.Text() + ")";
    return r;
}

}  // namespace numora
