// What the code generator is given: each step of a command sequence as the
// operation or the very C++ function the interpreter runs for Real operands.

#include <limits>
#include <unordered_set>
#include <utility>

#include "engine/builtin_families.h"
#include "engine/builtin_table.h"
#include "engine/checked_math.h"
#include "engine/fast_codes.h"
#include "engine/kestro_complex_eval.h"

namespace numora {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The general power as the interpreter computes it; a failure becomes NaN, which
// sends the run back to the interpreter to report it.
double NativePow(double base, double exponent) noexcept {
    try {
        return checked::RealPow(base, exponent);
    } catch (...) {
        return kNaN;
    }
}

double NativePow3(double base, double numerator, double denominator) noexcept {
    try {
        return checked::RealPow3(base, numerator, denominator);
    } catch (...) {
        return kNaN;
    }
}

constexpr int kEq = 31, kGrEq = 36, kMax = 27, kMin = 28, kMean = 29, kSum = 30;

}  // namespace

// Reaches the native-code members, which are mutable: they cache, not define, the program.
template <class F>
void TKestroComplexEval::ForEachSequence(F f) const {
    f(mainCommands_);
    f(allProcedures_);
    for (const IfRecord& r : ifArray_) {
        f(r.condition);
        f(r.thenBranch);
        f(r.elseBranch);
    }
    for (const WhileRecord& r : whileArray_) {
        f(r.test);
        f(r.body);
    }
    for (const FuncRecord& r : funcArray_) f(r.bodyCommands);
}

void TKestroComplexEval::SetUseNativeCode(bool on) {
    useNativeCode_ = on && NativeCodeAvailable();
    ForEachSequence([this](const CommandSequence& s) {
        s.native.reset();
        s.nativeCountdown = useNativeCode_ && !s.fast.empty() ? kNativeCodeThreshold : 0;
    });
}

int TKestroComplexEval::NativeCodeCount() const {
    int count = 0;
    ForEachSequence([&count](const CommandSequence& s) { count += s.native != nullptr; });
    return count;
}

// Empty when some step has no native form: the sequence stays in the interpreter.
std::vector<NativeStep> TKestroComplexEval::NativeStepsOf(const CommandSequence& sequence) const {
    std::vector<NativeStep> steps;
    steps.reserve(sequence.fast.size());
    std::unordered_set<std::int32_t> seen;
    for (const FastOp& op : sequence.fast) {
        // A shared sub-expression appears once per use; run again on the same
        // inputs it gives the same value, which its cell already holds.
        if (!seen.insert(op.procedure).second) continue;
        const Procedure& p = listaProc_[op.procedure - 1];
        NativeStep step;
        step.result = p.result;
        step.operands.assign(p.operands, p.operands + p.operandCount);
        const int count = static_cast<int>(p.operandCount);
        switch (op.code) {
            case kMul: step.op = NativeOp::Mul; break;
            case kDiv: step.op = NativeOp::Div; break;
            case kAdd: step.op = NativeOp::Add; break;
            case kSub: step.op = NativeOp::Sub; break;
            case kSquare: step.op = NativeOp::Square; step.two = NativePow; break;
            case kCube: step.op = NativeOp::Cube; step.two = NativePow; break;
            case kSqrt: step.op = NativeOp::Sqrt; break;
            case kAbs: step.op = NativeOp::Abs; break;
            case kExp: case kCos: case kSin: case kTan: case kLn:
                step.op = NativeOp::Call1;
                step.one = RealFormOf(p.kind - 7, count).one;
                break;
            default: {
                const int code = p.kind - 7;
                if (p.kind == 5 || code == builtin::kPower) {
                    if (count == 2) {
                        step.op = NativeOp::Call2;
                        step.two = NativePow;
                    } else if (count == 3) {
                        step.op = NativeOp::Call3;
                        step.three = NativePow3;
                    } else {
                        return {};
                    }
                } else if (p.kind < 8 || p.kind > 104) {
                    return {};  // assignment, definition, host and run-time functions
                } else if (code >= kEq && code <= kGrEq) {
                    step.op = NativeOp::Compare;
                    step.compare = CompareFiniteReals;
                    step.code = code;
                } else if (code == kMax || code == kMin) {
                    step.op = code == kMax ? NativeOp::Max : NativeOp::Min;
                } else if (code == kSum || code == kMean) {
                    step.op = code == kSum ? NativeOp::Sum : NativeOp::Mean;
                } else if (code == 7 || code == 8) {
                    step.op = code == 7 ? NativeOp::Sqrt : NativeOp::Abs;
                } else {
                    const RealForm form = RealFormOf(code, count);
                    if (form.one && count == 1) {
                        step.op = NativeOp::Call1;
                        step.one = form.one;
                    } else if (form.two && count == 2) {
                        step.op = NativeOp::Call2;
                        step.two = form.two;
                        if (form.swapped) std::swap(step.operands[0], step.operands[1]);
                    } else {
                        return {};
                    }
                }
                break;
            }
        }
        if (step.operands.empty()) return {};
        steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace numora
