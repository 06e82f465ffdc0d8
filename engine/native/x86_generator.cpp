// The code generator for x86-64, on asmjit's assembler.
//
// Values live in their cells; the xmm registers only cache them, so a call (which
// may change every xmm register) just forgets the cache. Every step checks its
// result before storing it, so a run that gives up has stored only values the
// interpreter stores too, and the interpreter's rerun from the start overwrites
// them with the same bits.
//
// The code is assembled into a buffer, copied into pages mapped read-write and
// then switched to read-execute: never writable and executable at once. (asmjit's
// JitRuntime is not used: without dual mapping its blocks are writable and
// executable together.)

#include <asmjit/x86.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/native/native_code.h"

namespace numora {

namespace {

using namespace asmjit;

static_assert(sizeof(ValueKind) == 1);
constexpr int kValueOffset = 8;  // EvalValue: the kind byte, then the payload at 8
constexpr std::uint8_t kReal = static_cast<std::uint8_t>(ValueKind::Real);
constexpr std::uint8_t kBoolean = static_cast<std::uint8_t>(ValueKind::Boolean);

// xmm0 and xmm1 are scratch and argument registers, xmm13 and xmm14 scratch;
// xmm2..xmm12 cache cells.
constexpr int kFirstCached = 2;
constexpr int kRegisters = 13;
const x86::Xmm kScratchA = x86::xmm13;
const x86::Xmm kScratchB = x86::xmm14;

class Generator {
public:
    explicit Generator(x86::Assembler& a) : a_(a) {}

    bool Emit(const std::vector<NativeStep>& steps);

private:
    x86::Mem Cell(const EvalValue* cell, int offset, std::uint32_t size);
    x86::Mem Value(const EvalValue* cell) { return Cell(cell, kValueOffset, 8); }
    int Alloc(std::uint32_t pinned);
    void Bind(int reg, const EvalValue* cell);
    void Forget();
    int Load(const EvalValue* cell, std::uint32_t pinned = 0);
    void LoadInto(x86::Xmm target, const EvalValue* cell);
    void CheckFinite(x86::Xmm value);
    void LoadConstant(x86::Xmm target, double value);
    // A 16-byte aligned constant (the value twice) in the pool after the code.
    x86::Mem Constant(std::uint64_t bits);
    void ClearSign(x86::Xmm value);
    void CallAddress(const void* function);
    void StoreReal(const NativeStep& step, int reg);

    void Binary(const NativeStep& step);
    void Power(const NativeStep& step, double exponent);
    void SquareCheck(x86::Xmm x, x86::Xmm hi, Label undecided);
    void RangeCheck(x86::Xmm magnitude, Label outside);
    void Call(const NativeStep& step);
    void Compare(const NativeStep& step);
    void Extreme(const NativeStep& step);
    void Total(const NativeStep& step);

    x86::Assembler& a_;
    Label bail_;
    std::intptr_t base_ = 0;
    const EvalValue* owner_[kRegisters] = {};
    std::unordered_map<const EvalValue*, int> cached_;
    int next_ = kFirstCached;
    // Rarely taken paths, placed after the function's end.
    std::vector<std::function<void()>> cold_;
    std::unordered_map<std::uint64_t, Label> constants_;
};

x86::Mem Generator::Cell(const EvalValue* cell, int offset, std::uint32_t size) {
    const std::intptr_t address = reinterpret_cast<std::intptr_t>(cell) + offset;
    const std::intptr_t distance = address - base_;
    if (distance >= INT32_MIN && distance <= INT32_MAX)
        return x86::ptr(x86::rbx, static_cast<std::int32_t>(distance), size);
    a_.mov(x86::r11, static_cast<std::uint64_t>(address));
    return x86::ptr(x86::r11, 0, size);
}

int Generator::Alloc(std::uint32_t pinned) {
    for (int r = kFirstCached; r < kRegisters; ++r)
        if (!owner_[r] && !(pinned & (1U << r))) return r;
    for (;;) {
        const int r = next_;
        next_ = next_ + 1 == kRegisters ? kFirstCached : next_ + 1;
        if (pinned & (1U << r)) continue;
        cached_.erase(owner_[r]);
        owner_[r] = nullptr;
        return r;
    }
}

void Generator::Bind(int reg, const EvalValue* cell) {
    owner_[reg] = cell;
    cached_[cell] = reg;
}

void Generator::Forget() {
    for (auto& o : owner_) o = nullptr;
    cached_.clear();
}

// After a call on a path that rejoins code expecting the cache.
int Generator::Load(const EvalValue* cell, std::uint32_t pinned) {
    const auto hit = cached_.find(cell);
    if (hit != cached_.end()) return hit->second;
    const int r = Alloc(pinned);
    a_.movsd(x86::xmm(r), Value(cell));
    Bind(r, cell);
    return r;
}

void Generator::LoadInto(x86::Xmm target, const EvalValue* cell) {
    const auto hit = cached_.find(cell);
    if (hit != cached_.end())
        a_.movapd(target, x86::xmm(hit->second));
    else
        a_.movsd(target, Value(cell));
}

// x - x is 0 for a finite x and NaN otherwise.
void Generator::CheckFinite(x86::Xmm value) {
    a_.movapd(x86::xmm0, value);
    a_.subsd(x86::xmm0, value);
    a_.ucomisd(x86::xmm0, x86::xmm0);
    a_.jp(bail_);
}

x86::Mem Generator::Constant(std::uint64_t bits) {
    auto found = constants_.find(bits);
    if (found == constants_.end()) found = constants_.emplace(bits, a_.newLabel()).first;
    return x86::ptr(found->second);
}

void Generator::LoadConstant(x86::Xmm target, double value) {
    a_.movsd(target, Constant(std::bit_cast<std::uint64_t>(value)));
}

void Generator::ClearSign(x86::Xmm value) { a_.andpd(value, Constant(0x7fffffffffffffff)); }

void Generator::CallAddress(const void* function) {
    a_.mov(x86::rax, reinterpret_cast<std::uint64_t>(function));
    a_.call(x86::rax);
}

void Generator::StoreReal(const NativeStep& step, int reg) {
    a_.mov(Cell(step.result, 0, 1), kReal);
    a_.movsd(Value(step.result), x86::xmm(reg));
    Bind(reg, step.result);
}

void Generator::Binary(const NativeStep& step) {
    const int ra = Load(step.operands[0]);
    const int rb = Load(step.operands[1], 1U << ra);
    const int d = Alloc((1U << ra) | (1U << rb));
    const x86::Xmm x = x86::xmm(d);
    a_.movapd(x, x86::xmm(ra));
    switch (step.op) {
        case NativeOp::Mul: a_.mulsd(x, x86::xmm(rb)); break;
        case NativeOp::Div: a_.divsd(x, x86::xmm(rb)); break;
        case NativeOp::Add: a_.addsd(x, x86::xmm(rb)); break;
        default: a_.subsd(x, x86::xmm(rb)); break;
    }
    CheckFinite(x);
    StoreReal(step, d);
}

// hi = x*x is the square rounded once through extended precision unless it is
// out of range, a power of two, or near a midpoint by Dekker's exact error:
// the same test, operation for operation, as the interpreter's SquareAsExtended.
// Jumps unless 2^-960 <= magnitude <= 2^995 (NaN included), where Dekker's
// products neither overflow nor lose bits to underflow.
void Generator::RangeCheck(x86::Xmm magnitude, Label outside) {
    LoadConstant(x86::xmm1, 0x1p-960);
    a_.ucomisd(magnitude, x86::xmm1);
    a_.jb(outside);
    LoadConstant(x86::xmm1, 0x1p995);
    a_.ucomisd(x86::xmm1, magnitude);
    a_.jb(outside);
}

void Generator::SquareCheck(x86::Xmm x, x86::Xmm hi, Label undecided) {
    RangeCheck(hi, undecided);
    a_.movq(x86::rdx, hi);  // kept for the binade at the end
    a_.mov(x86::rcx, std::uint64_t{0x000fffffffffffff});
    a_.test(x86::rdx, x86::rcx);
    a_.jz(undecided);
    LoadConstant(x86::xmm1, 134217729.0);
    a_.mulsd(x86::xmm1, x);              // c
    a_.movapd(x86::xmm0, x86::xmm1);
    a_.subsd(x86::xmm0, x);              // c - x
    a_.subsd(x86::xmm1, x86::xmm0);      // xh
    a_.movapd(x86::xmm0, x);
    a_.subsd(x86::xmm0, x86::xmm1);      // xl
    a_.movapd(kScratchA, x86::xmm1);
    a_.mulsd(kScratchA, x86::xmm1);
    a_.subsd(kScratchA, hi);             // xh*xh - hi
    LoadConstant(kScratchB, 2.0);
    a_.mulsd(kScratchB, x86::xmm1);
    a_.mulsd(kScratchB, x86::xmm0);      // 2*xh*xl
    a_.addsd(kScratchA, kScratchB);
    a_.mulsd(x86::xmm0, x86::xmm0);
    a_.addsd(kScratchA, x86::xmm0);      // lo
    ClearSign(kScratchA);                // |lo|
    a_.mov(x86::rcx, ~std::uint64_t{0x000fffffffffffff});
    a_.and_(x86::rdx, x86::rcx);
    a_.movq(x86::xmm0, x86::rdx);        // binade
    LoadConstant(kScratchB, 0x1p-53 - 0x1p-60);
    a_.mulsd(x86::xmm0, kScratchB);
    a_.ucomisd(kScratchA, x86::xmm0);
    a_.jae(undecided);
}

// x^2 or x^3 as the interpreter's fast form, as long as the exponent cell holds
// `exponent`: the product in the x87 unit's extended precision rounded once to
// double (for x^2 first the exact test whether the double square is that value).
// Another exponent takes the general power.
void Generator::Power(const NativeStep& step, double exponent) {
    const EvalValue* base = step.operands[0];
    const int re = Load(step.operands[1]);
    const int rb = Load(base, 1U << re);
    const int d = Alloc((1U << re) | (1U << rb));
    const x86::Xmm result = x86::xmm(d);
    Label general = a_.newLabel();
    Label extended = a_.newLabel();
    Label done = a_.newLabel();
    LoadConstant(x86::xmm1, exponent);
    a_.ucomisd(x86::xmm(re), x86::xmm1);
    a_.jne(general);
    a_.jp(general);
    if (exponent == 2.0) {
        a_.movapd(result, x86::xmm(rb));
        a_.mulsd(result, x86::xmm(rb));
        SquareCheck(x86::xmm(rb), result, extended);
    } else {
        // An exact test for the cube costs more than the x87 product it would save.
        a_.jmp(extended);
    }
    a_.bind(done);
    // Both cold paths rejoin with every cached register as it was.
    const void* power = reinterpret_cast<const void*>(step.two);
    const x86::Xmm exponentRegister = x86::xmm(re);
    std::vector<std::pair<int, const EvalValue*>> live;
    for (int r = kFirstCached; r < kRegisters; ++r)
        if (owner_[r]) live.emplace_back(r, owner_[r]);
    cold_.push_back([this, extended, general, done, base, power, exponentRegister, result, exponent, live] {
        a_.bind(extended);
        a_.fld(Value(base));
        if (exponent == 3.0) {
            a_.fld(x86::st0);
            a_.fmul(x86::st0, x86::st0);
            a_.fmulp(x86::st1);
        } else {
            a_.fmul(x86::st0, x86::st0);
        }
        a_.fstp(x86::qword_ptr(x86::rsp));
        a_.movsd(result, x86::qword_ptr(x86::rsp));
        a_.jmp(done);
        a_.bind(general);
        a_.movsd(x86::xmm0, Value(base));
        a_.movapd(x86::xmm1, exponentRegister);
        CallAddress(power);
        a_.movapd(result, x86::xmm0);
        for (const auto& [r, cell] : live) a_.movsd(x86::xmm(r), Value(cell));
        a_.jmp(done);
    });
    CheckFinite(result);
    StoreReal(step, d);
}

void Generator::Call(const NativeStep& step) {
    const auto& ops = step.operands;
    // Arguments in xmm0, xmm1, xmm2 in that order: xmm2 may cache an earlier argument.
    LoadInto(x86::xmm0, ops[0]);
    if (ops.size() > 1) LoadInto(x86::xmm1, ops[1]);
    if (ops.size() > 2) LoadInto(x86::xmm2, ops[2]);
    const void* function = step.op == NativeOp::Call1   ? reinterpret_cast<const void*>(step.one)
                           : step.op == NativeOp::Call2 ? reinterpret_cast<const void*>(step.two)
                                                        : reinterpret_cast<const void*>(step.three);
    CallAddress(function);
    Forget();
    const int d = Alloc(0);
    a_.movapd(x86::xmm(d), x86::xmm0);
    CheckFinite(x86::xmm(d));
    StoreReal(step, d);
}

void Generator::Compare(const NativeStep& step) {
    LoadInto(x86::xmm1, step.operands[1]);
    CheckFinite(x86::xmm1);
    LoadInto(x86::xmm0, step.operands[0]);
    // x - x in a register other than xmm0, which holds the argument.
    a_.movapd(x86::xmm2, x86::xmm0);
    a_.subsd(x86::xmm2, x86::xmm0);
    a_.ucomisd(x86::xmm2, x86::xmm2);
    Forget();  // xmm2 is overwritten here, the call changes the rest
    a_.jp(bail_);
    a_.mov(x86::edi, step.code);
    CallAddress(reinterpret_cast<const void*>(step.compare));
    a_.movzx(x86::eax, x86::al);
    a_.mov(Cell(step.result, 0, 1), kBoolean);
    a_.mov(Cell(step.result, kValueOffset, 8), x86::rax);
}

// max and min of finite operands: a later operand replaces the best so far only
// when strictly greater (smaller), so ties keep the first.
void Generator::Extreme(const NativeStep& step) {
    const int d = Alloc(0);
    const x86::Xmm best = x86::xmm(d);
    LoadInto(best, step.operands[0]);
    CheckFinite(best);
    for (std::size_t i = 1; i < step.operands.size(); ++i) {
        LoadInto(x86::xmm1, step.operands[i]);
        CheckFinite(x86::xmm1);
        Label keep = a_.newLabel();
        if (step.op == NativeOp::Max)
            a_.ucomisd(x86::xmm1, best);
        else
            a_.ucomisd(best, x86::xmm1);
        a_.jbe(keep);
        a_.movapd(best, x86::xmm1);
        a_.bind(keep);
    }
    StoreReal(step, d);
}

// sum and mean: left to right, as the operator "+", then the division by the count.
void Generator::Total(const NativeStep& step) {
    const int d = Alloc(0);
    const x86::Xmm acc = x86::xmm(d);
    LoadInto(acc, step.operands[0]);
    for (std::size_t i = 1; i < step.operands.size(); ++i) {
        const auto hit = cached_.find(step.operands[i]);
        if (hit != cached_.end())
            a_.addsd(acc, x86::xmm(hit->second));
        else
            a_.addsd(acc, Value(step.operands[i]));
    }
    if (step.op == NativeOp::Mean) {
        LoadConstant(x86::xmm1, static_cast<double>(step.operands.size()));
        a_.divsd(acc, x86::xmm1);
    }
    CheckFinite(acc);
    StoreReal(step, d);
}

bool Generator::Emit(const std::vector<NativeStep>& steps) {
    // Which step writes each cell; the kind it leaves there.
    std::unordered_map<const EvalValue*, std::size_t> writer;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (!writer.emplace(steps[i].result, i).second) return false;
    std::vector<const EvalValue*> inputs;
    std::unordered_map<const EvalValue*, bool> isInput;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].operands.empty()) return false;
        for (const EvalValue* cell : steps[i].operands) {
            const auto w = writer.find(cell);
            if (w == writer.end()) {
                if (isInput.emplace(cell, true).second) inputs.push_back(cell);
            } else if (w->second >= i || steps[w->second].op == NativeOp::Compare) {
                // Read before it is written (a rerun would see another value), or a
                // Boolean where every step needs a Real.
                return false;
            }
        }
    }
    base_ = reinterpret_cast<std::intptr_t>(steps.front().result);

    bail_ = a_.newLabel();
    Label exit = a_.newLabel();
    a_.push(x86::rbx);
    a_.sub(x86::rsp, 16);  // scratch; keeps the stack 16-byte aligned for calls
    a_.mov(x86::rbx, static_cast<std::uint64_t>(base_));
    for (const EvalValue* cell : inputs) {
        a_.cmp(Cell(cell, 0, 1), kReal);
        a_.jne(bail_);
    }
    for (const NativeStep& step : steps) {
        switch (step.op) {
            case NativeOp::Mul: case NativeOp::Div: case NativeOp::Add: case NativeOp::Sub: Binary(step); break;
            case NativeOp::Square: Power(step, 2.0); break;
            case NativeOp::Cube: Power(step, 3.0); break;
            case NativeOp::Sqrt: case NativeOp::Abs: {
                const int ra = Load(step.operands[0]);
                const int d = Alloc(1U << ra);
                if (step.op == NativeOp::Sqrt) {
                    a_.sqrtsd(x86::xmm(d), x86::xmm(ra));
                } else {
                    a_.movapd(x86::xmm(d), x86::xmm(ra));
                    ClearSign(x86::xmm(d));
                }
                CheckFinite(x86::xmm(d));
                StoreReal(step, d);
                break;
            }
            case NativeOp::Call1: case NativeOp::Call2: case NativeOp::Call3: Call(step); break;
            case NativeOp::Compare: Compare(step); break;
            case NativeOp::Max: case NativeOp::Min: Extreme(step); break;
            case NativeOp::Sum: case NativeOp::Mean: Total(step); break;
        }
    }
    a_.mov(x86::eax, 1);
    a_.bind(exit);
    a_.add(x86::rsp, 16);
    a_.pop(x86::rbx);
    a_.ret();
    a_.bind(bail_);
    a_.xor_(x86::eax, x86::eax);
    a_.jmp(exit);
    for (const auto& emit : cold_) emit();
    a_.align(AlignMode::kData, 16);
    for (const auto& [bits, label] : constants_) {
        a_.bind(label);
        a_.embedUInt64(bits, 2);
    }
    return true;
}

}  // namespace

NativeCode::~NativeCode() { VirtMem::release(memory_, size_); }

bool NativeCodeAvailable() { return true; }

std::unique_ptr<NativeCode> GenerateNativeCode(const std::vector<NativeStep>& steps) {
    if (steps.empty()) return nullptr;
    CodeHolder code;
    if (code.init(Environment::host()) != kErrorOk) return nullptr;
    x86::Assembler assembler(&code);
    Generator generator(assembler);
    if (!generator.Emit(steps)) return nullptr;
    if (code.flatten() != kErrorOk || code.resolveUnresolvedLinks() != kErrorOk) return nullptr;
    const std::size_t page = VirtMem::info().pageSize;
    const std::size_t size = (code.codeSize() + page - 1) / page * page;
    void* memory = nullptr;
    if (VirtMem::alloc(&memory, size, VirtMem::MemoryFlags::kAccessRW) != kErrorOk) return nullptr;
    if (code.relocateToBase(reinterpret_cast<std::uint64_t>(memory)) != kErrorOk ||
        code.copyFlattenedData(memory, size, CopySectionFlags::kPadTargetBuffer) != kErrorOk ||
        VirtMem::protect(memory, size, VirtMem::MemoryFlags::kAccessRX) != kErrorOk) {
        VirtMem::release(memory, size);
        return nullptr;
    }
    VirtMem::flushInstructionCache(memory, size);
    return std::make_unique<NativeCode>(memory, size, reinterpret_cast<NativeCode::Entry>(memory));
}

}  // namespace numora
