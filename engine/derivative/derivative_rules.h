#pragma once
// Derivative texts of operators and calls, built from the texts and derivative
// texts of their operands. "" means "no derivative".

#include <string>
#include <string_view>
#include <vector>

#include "engine/derivative/derivative_text.h"
#include "engine/eval_value.h"

namespace numora {

// An operand as the rules see it: views of a record's texts, valid while the rule runs.
struct DerivOperand {
    const std::string& text;
    const DerivText& deriv;
    bool variable = false;  // not folded to a constant
};

// Derivative texts longer than this are dropped (no derivative): nothing can read
// them, and building them would take time and memory out of all proportion.
inline constexpr std::size_t kMaxDerivativeLength = 1u << 16;

// Derivative text of a folded value: "0", or "" for NaN.
DerivText FoldedDerivative(const EvalValue& value);

// Operators "+", "-", "*", "/", "^", "=", "~" (at least one operand variable, except "=" and "~").
DerivText DeriveOperator(char op, const DerivOperand& a, const DerivOperand& b);

// A built-in call. `whole` is the argument record (text of the whole argument or list,
// its derivative text); `args` are the individual arguments. `folded` tells whether the
// call was evaluated while compiling, with `value` its result.
DerivText DeriveBuiltinCall(int code, const std::vector<DerivOperand>& args, const DerivOperand& whole,
                            bool folded, const EvalValue& value, std::string_view variable);

}  // namespace numora
