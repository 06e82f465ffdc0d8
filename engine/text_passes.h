#pragma once
// The passes that check and rewrite expression text before it is compiled.

#include <cstdint>
#include <string>
#include <string_view>

namespace numora {

struct PassResult {
    std::int32_t code = 0;  // 0 when the pass succeeded
    std::string text;       // the error text otherwise
};

// Counts "(" and ")" (stopping at the first unmatched ")") and refuses ")(".
PassResult CheckParentheses(std::string_view text);

// Removes blanks; with implicit multiplication, blanks between operands become "*".
// `procedureEstimate` grows by one per binary operator written.
PassResult StergeSpatii(std::string& text, bool implicitMultiplication, int& procedureEstimate);

// Makes every operation explicit by inserting parentheses: calls, powers and
// signs, then one level per precedence ("*" "/", "+" "-", "=", "~") and the
// comma check. The result is wrapped in one more pair of parentheses.
PassResult Parenthesize(std::string& text, int& procedureEstimate);

// Only the first two parenthesising steps: calls wrapped in one more pair, powers and signs made explicit.
void WrapCallsPowersAndSigns(std::string& text);

}  // namespace numora
