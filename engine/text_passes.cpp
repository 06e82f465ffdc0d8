#include "engine/text_passes.h"

#include "engine/lexical.h"

namespace numora {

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

PassResult StergeSpatii(std::string& text, bool implicit, int& estimate) {
    std::string out;
    out.reserve(text.size());
    std::size_t tokenStart = 0;
    bool blankSeen = false;
    bool afterOperator = true;
    PassResult r;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == ' ') {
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
        if (c == '(' && !out.empty() && out.back() == ')') {
            r.code = -22;
            r.text = "StergeSpatii-> SYNTAX ERROR: " + out.substr(tokenStart) + "(";
            return r;
        }
        if (IsBinaryOperatorChar(c)) ++estimate;
        out.push_back(c);
        blankSeen = false;
        afterOperator = false;
        if (IsOperatorChar(c)) tokenStart = out.size();
    }
    text.swap(out);
    return r;
}

namespace {

// Start of the operand that ends just before `pos`: a group with any name before it,
// or a run of characters that are not operators.
std::size_t LeftOperandStart(const std::string& t, std::size_t pos) {
    std::size_t i = pos;
    if (i > 0 && t[i - 1] == ')') {
        const std::size_t open = MatchingOpen(t, i - 1);
        if (open == std::string::npos) return i;
        i = open;
    }
    while (i > 0 && !IsOperatorChar(t[i - 1])) --i;
    return i;
}

// End (exclusive) of the operand that starts at `pos`.
std::size_t RightOperandEnd(const std::string& t, std::size_t pos) {
    std::size_t i = pos;
    while (i < t.size() && !IsOperatorChar(t[i])) ++i;
    if (i < t.size() && t[i] == '(') {
        const std::size_t close = MatchingClose(t, i);
        if (close != std::string::npos) i = close + 1;
    }
    return i;
}

void Wrap(std::string& t, std::size_t start, std::size_t end) {
    t.insert(end, 1, ')');
    t.insert(start, 1, '(');
}

void WrapCalls(std::string& t, int& estimate) {
    for (std::size_t i = 1; i < t.size(); ++i) {
        if (t[i] != '(' || IsOperatorChar(t[i - 1])) continue;
        const std::size_t close = MatchingClose(t, i);
        if (close == std::string::npos) continue;
        std::size_t start = i;
        while (start > 0 && !IsOperatorChar(t[start - 1])) --start;
        Wrap(t, start, close + 1);
        ++estimate;
        ++i;  // the group's "(" moved one to the right
    }
}

void WrapPowersAndSigns(std::string& t) {
    std::size_t i = t.size();
    while (i-- > 0) {
        const char c = t[i];
        if (c == '^') {
            const std::size_t start = LeftOperandStart(t, i);
            const std::size_t end = RightOperandEnd(t, i + 1);
            Wrap(t, start, end);
            // Continue with the character left of "^", which moved right when it lies in the operand.
            if (start < i) i += 1;
        } else if ((c == '+' || c == '-') && (i == 0 || IsSignContext(t[i - 1]))) {
            Wrap(t, i, RightOperandEnd(t, i + 1));
        }
    }
}

void ParseForward(std::string& t, char op1, char op2) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c != op1 && c != op2) continue;
        if ((c == '+' || c == '-') && (i == 0 || IsSignContext(t[i - 1]))) continue;
        const std::size_t start = LeftOperandStart(t, i);
        const std::size_t end = RightOperandEnd(t, i + 1);
        Wrap(t, start, end);
        ++i;  // the operator moved one to the right
    }
}

bool IsMisplacedCommaNeighbour(char c) { return c == ',' || IsBinaryOperatorChar(c); }

PassResult CheckCommas(const std::string& t) {
    PassResult r;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != ',') continue;
        const bool before = i > 0 && IsMisplacedCommaNeighbour(t[i - 1]);
        const bool after = i + 1 < t.size() && IsMisplacedCommaNeighbour(t[i + 1]);
        if (!before && !after) continue;
        std::size_t start = LeftOperandStart(t, i);
        std::size_t end = RightOperandEnd(t, i + 1);
        if (start > 0) --start;
        if (end < t.size()) ++end;
        r.code = -34;
        r.text = "ParseForward-> SYNTAX ERROR : " + RemoveRedundantParentheses(t.substr(start, end - start));
        return r;
    }
    return r;
}

}  // namespace

void WrapCallsPowersAndSigns(std::string& text) {
    int estimate = 0;
    WrapCalls(text, estimate);
    WrapPowersAndSigns(text);
}

PassResult Parenthesize(std::string& text, int& estimate) {
    WrapCalls(text, estimate);
    WrapPowersAndSigns(text);
    ParseForward(text, '*', '/');
    ParseForward(text, '+', '-');
    ParseForward(text, '=', '=');
    ParseForward(text, '~', '~');
    PassResult r = CheckCommas(text);
    if (r.code == 0) text = "(" + text + ")";
    return r;
}

}  // namespace numora
