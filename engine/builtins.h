#pragma once
// Run-time (and compile-time folding) evaluation of the built-in functions and
// of the arithmetic operators. Failures are thrown as EvalError (type and
// domain messages) or MathError (floating-point kinds 1..5).

#include <cstdint>
#include <string>

#include "engine/eval_value.h"

namespace numora {

// The engine's 32-bit linear congruential generator: s = s * 134775813 + 1.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 0) : seed_(seed) {}
    void Seed(std::uint32_t seed) { seed_ = seed; }
    std::uint32_t seed() const { return seed_; }
    // Whole number drawn uniformly from 0 .. n-1 (upper 32 bits of n * s).
    std::uint32_t NextBelow(std::uint32_t n);
    // Real number drawn uniformly from [0, 1): s / 2^32.
    double NextUnit();
private:
    std::uint32_t seed_;
};

// Operators by procedure kind: 1 "*", 2 "/", 3 "+", 4 "-".
void ApplyArithmetic(int op, const EvalValue& left, const EvalValue& right, EvalValue& out);
// "^" and power with two operands.
void ApplyPower(const EvalValue& base, const EvalValue& exponent, EvalValue& out);
// Power whose exponent was written as numerator / denominator: real odd roots of negative bases.
void ApplyPower3(const EvalValue& base, const EvalValue& numerator, const EvalValue& denominator,
                 EvalValue& out);

// Evaluates built-in `code` (1..97) on `count` argument cells. `if` and `while`
// are run by the executor and never reach this function.
void EvalBuiltin(int code, const EvalValue* const* args, int count, EvalValue& result,
                 RandomGenerator& rng);

// Help line `index` for 0..104 (the operators and the built-ins).
std::string BuiltinHelpText(int index);

}  // namespace numora
