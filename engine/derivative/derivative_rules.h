#pragma once
// Derivative texts of operators and calls, built from the texts and derivative
// texts of their operands. "" means "no derivative".

#include <string>
#include <string_view>
#include <vector>

#include "engine/eval_value.h"

namespace numora {

struct DerivOperand {
    std::string text;
    std::string deriv;
    bool variable = false;  // not folded to a constant
};

// Derivative text of a folded value: "0", or "" for NaN.
std::string FoldedDerivative(const EvalValue& value);

// Operators "+", "-", "*", "/", "^", "=", "~" (at least one operand variable, except "=" and "~").
std::string DeriveOperator(char op, const DerivOperand& a, const DerivOperand& b);

// A built-in call. `whole` is the argument record (text of the whole argument or list,
// its derivative text); `args` are the individual arguments. `folded` tells whether the
// call was evaluated while compiling, with `value` its result.
std::string DeriveBuiltinCall(int code, const std::vector<DerivOperand>& args, const DerivOperand& whole,
                              bool folded, const EvalValue& value, std::string_view variable);

}  // namespace numora
