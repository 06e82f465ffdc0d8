#pragma once
// Text constructors for derivative texts. Each returns "" (no derivative) when
// an operand is "", normalises its operands and simplifies the obvious cases,
// folding 32-bit integer literals exactly.

#include <string>
#include <string_view>

namespace numora {

std::string TextSqrt(std::string_view a);
std::string TextLn(std::string_view a);
std::string TextPow(std::string_view a, std::string_view b);
std::string TextMul(std::string_view a, std::string_view b);
std::string TextDiv(std::string_view a, std::string_view b);
std::string TextAdd(std::string_view a, std::string_view b);
std::string TextSub(std::string_view a, std::string_view b);

// Removes redundant and outer parentheses and folds "-(-x)", "+(-x)" and the like.
std::string NormalizeDerivativeText(std::string_view s);

// Not empty, not a lone sign; "+", "-" or a digit first, then digits only.
bool IsIntegerLiteral(std::string_view s);

}  // namespace numora
