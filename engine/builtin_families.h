#pragma once
// The families of built-in functions that EvalBuiltin dispatches to (internal).

#include "engine/eval_value.h"

namespace numora {

// The real/complex mathematical functions (exp, sin, ..., mod, logn, arctan2).
// Returns false when `code` is not one of them.
bool EvalMathBuiltin(int code, const EvalValue* const* args, int count, EvalValue& result);

// eq, uneq, ls, gr, lseq, greq, and, or, xor, not, max, min.
// Returns false when `code` is not one of them.
bool EvalCompareBuiltin(int code, const EvalValue* const* args, int count, EvalValue& result);

}  // namespace numora
