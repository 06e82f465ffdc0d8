#pragma once
// The families of built-in functions that EvalBuiltin dispatches to (internal).

#include "engine/eval_value.h"

namespace numora {

// The real/complex mathematical functions (exp, sin, ..., mod, logn, arctan2).
// Returns false when `code` is not one of them.
bool EvalMathBuiltin(int code, const EvalValue* const* args, int count, EvalValue& result);

// The Real form of a mathematical built-in: for Real arguments the built-in's
// value is this function's whenever that value is finite (a non-finite one is
// classified by the built-in itself). `swapped`: the two arguments go in the
// other order. Both null when the built-in has no such form.
struct RealForm {
    double (*one)(double) = nullptr;
    double (*two)(double, double) = nullptr;
    bool swapped = false;
};
RealForm RealFormOf(int code, int count);

// Comparison `code` (eq .. greq) of two finite reals, as the built-in decides it.
bool CompareFiniteReals(int code, double a, double b);

// eq, uneq, ls, gr, lseq, greq, and, or, xor, not, max, min.
// Returns false when `code` is not one of them.
bool EvalCompareBuiltin(int code, const EvalValue* const* args, int count, EvalValue& result);

}  // namespace numora
