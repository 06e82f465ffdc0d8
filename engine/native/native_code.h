#pragma once
// Machine code for one command sequence whose values are all Real (or the
// Booleans of comparisons). The code computes each step with the same
// operations or the same C++ functions as the interpreter, stores each result
// into its cell as the interpreter does, and answers false as soon as an input
// is not of the kind it was made for or a step leaves the finite reals: the
// interpreter then runs the sequence from its start and reports what happened.
// A cell is stored only once its value is known to be the interpreter's.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/eval_value.h"

namespace numora {

enum class NativeOp : std::uint8_t {
    Mul, Div, Add, Sub,
    // x^2 and x^3 as the power operator's fast form (extended precision); when
    // the exponent cell no longer holds 2 (3), `two` gives the general power.
    Square, Cube,
    Sqrt, Abs,
    Call1,       // one(a)
    Call2,       // two(a, b)
    Call3,       // three(a, b, c)
    Compare,     // compare(code, a, b) on finite operands; the result is Boolean
    Max, Min,    // over all operands, finite only
    Sum, Mean,   // over all operands
};

struct NativeStep {
    NativeOp op = NativeOp::Add;
    std::vector<const EvalValue*> operands;
    EvalValue* result = nullptr;
    double (*one)(double) = nullptr;
    // Called noexcept: NaN stands for any failure, which sends the run back.
    double (*two)(double, double) = nullptr;
    double (*three)(double, double, double) = nullptr;
    bool (*compare)(int, double, double) = nullptr;
    int code = 0;
};

// Executable code, never writable while executable; freed with the object.
class NativeCode {
public:
    using Entry = int (*)();
    NativeCode(void* memory, std::size_t size, Entry entry) : memory_(memory), size_(size), entry_(entry) {}
    ~NativeCode();
    NativeCode(const NativeCode&) = delete;
    NativeCode& operator=(const NativeCode&) = delete;
    // True when every step ran and every result is stored.
    bool Run() const { return entry_() != 0; }
    std::size_t size() const { return size_; }

private:
    void* memory_;
    std::size_t size_;
    Entry entry_;
};

// Whether this build and processor can generate code at all.
bool NativeCodeAvailable();

// The code for `steps`, or nullptr when a step cannot be generated (a Boolean
// where a Real is needed, a cell read before a later step writes it) or the
// generator is not available.
std::unique_ptr<NativeCode> GenerateNativeCode(const std::vector<NativeStep>& steps);

}  // namespace numora
