/*
 * Turns a built-in's name into its code and says how many arguments that code takes. The name's
 * place in the array is the code, so the lookup and the argument limits agree only while the order
 * stays fixed. FindBuiltin comes first, and the code it returns is then checked against a count
 * through RangeOf.
 */
#include "engine/builtin_table.h"

#include <climits>

namespace numora {

// Insert or reorder nothing here without changing the numeric codes in RangeOf, EvalBuiltin and
// the comparison family, which all rest on these positions.
const std::array<std::string_view, kBuiltinCount> kBuiltinNames = {
    "pi", "exp", "cos", "sin", "tan", "cotan", "sqrt", "abs", "ln", "ceil",
    "sqr", "int", "lnxp1", "log10", "log2", "frac", "arccos", "arccosh", "cosh", "arcsin",
    "arcsinh", "sinh", "arctan", "arctanh", "tanh", "arctan2", "max", "min", "mean", "sum",
    "eq", "uneq", "ls", "gr", "lseq", "greq", "and", "or", "not", "if",
    "bk", "while", "infinity", "zero", "degtorad", "radtodeg", "logn", "floor", "power", "nan",
    "isnan", "sec", "sech", "cot", "coth", "arccot", "arccoth", "arcsec", "arcsech", "csc",
    "csch", "arccsc", "arccsch", "secant", "cosecant", "log", "sign", "xor", "fractionalpart", "integerpart",
    "ceiling", "indeterminate", "true", "false", "degree", "directedinfinity", "random", "e", "null", "mod",
    "quotient", "div", "complex", "iscomplex", "isreal", "re", "im", "conjugate", "arg", "isboolean",
    "isnull", "complexfrompolar", "real2curr", "curr2real", "iscurrency", "isdatetime", "inf",
};

// A linear scan with an exact match, so "Sin" is not found. "pi" at index 0 gives 1, leaving 0
// free to mean no match.
int FindBuiltin(std::string_view lowerName) {
    for (int i = 0; i < kBuiltinCount; ++i)
        if (kBuiltinNames[i] == lowerName) return i + 1;
    return 0;
}

namespace {
struct ArgRange { int min, max; };

ArgRange RangeOf(int code) {
    switch (code) {
        case 1: case 43: case 44: case 50: case 72: case 73: case 74: case 75: case 78: case 79: case 97:
            return {0, 0};
        case 23: return {1, 2};                                   // arctan
        case 26: case 31: case 32: case 33: case 34: case 35: case 36:
        case 42: case 47: case 49: case 80: case 81: case 82: case 83: case 92:
            return {2, 2};
        case 27: case 28: case 29: case 30: case 41: return {1, INT_MAX};  // max min mean sum bk
        case 37: case 38: case 68: return {2, INT_MAX};                  // and or xor
        case 40: return {2, 3};                                           // if
        default: return {1, 1};
    }
}
}  // namespace

// Both ends are inclusive. A code outside the table falls to RangeOf's default of one argument, so
// rule out 0 beforehand.
bool BuiltinAcceptsArgCount(int code, int count) {
    const ArgRange r = RangeOf(code);
    return count >= r.min && count <= r.max;
}

}  // namespace numora
