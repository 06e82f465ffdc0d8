/*
 * Maps each math-exception kind to the fixed text that the executor builds into its error message;
 * a number outside 0 to 5, kNoMathException (-1) included, gets the index message and does not
 * throw.
 */
#include "engine/engine_error.h"

namespace numora {

std::string MathExceptionText(int kind) {
    switch (kind) {
        case kNonMath: return "NON MATHEMATICAL EXCEPTION";
        case kOverflow: return "EOverflow->Floating-point operation overflowed";
        case kUnderflow: return "EUnderflow->Floating-point operation underflowed";
        case kInvalidArgument: return "EInvalidArgument->Parameter out of range";
        case kZeroDivide: return "EZeroDivide->Attempt to divide by zero";
        case kInvalidOp: return "EInvalidOp->Processor encountered an undefined instruction";
        default: return "INDEX MUST BE BETWEEN  0 AND 5";
    }
}

}  // namespace numora
