#pragma once
// Exceptions that travel inside the engine from a value operation to the guard
// around one procedure (run time) or one folding step (compile time). They never
// leave the engine's public operations.

#include <stdexcept>
#include <string>

namespace numora {

// Math-exception kinds as the engine reports them.
enum MathKind : int {
    kNoMathException = -1,
    kNonMath = 0,
    kOverflow = 1,
    kUnderflow = 2,
    kInvalidArgument = 3,
    kZeroDivide = 4,
    kInvalidOp = 5,
};

// A non-mathematical failure with a message ("Incorrect real type", a host
// routine's own text, ...). Host routines throw this.
class EvalError : public std::runtime_error {
public:
    explicit EvalError(const std::string& message) : std::runtime_error(message) {}
};

// A floating-point failure of one of the kinds 1..5.
class MathError : public std::runtime_error {
public:
    explicit MathError(int kind) : std::runtime_error("math error"), kind_(kind) {}
    int kind() const { return kind_; }
private:
    int kind_;
};

// Text of a math-exception kind; "INDEX MUST BE BETWEEN  0 AND 5" for any other number.
std::string MathExceptionText(int kind);

}  // namespace numora
