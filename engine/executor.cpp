// Runs the compiled procedures: the straight-line loop, command sequences,
// if/while branches and run-time function calls with their save area.

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/builtin_table.h"
#include "engine/engine_error.h"
#include "engine/extended_square.h"
#include "engine/fast_codes.h"
#include "engine/kestro_complex_eval.h"
#include "engine/open_table.h"
#include "engine/value_text.h"

namespace numora {

namespace {

// Native nesting of the executor beyond which the machine stack is at risk.
constexpr int kMaxNativeNesting = 4000;

// A type of its own so that ReportProcedureFailure can give native nesting overflow the code -35;
// caught as a plain EvalError it would lose that code.
class StackOverflowError : public EvalError {
public:
    StackOverflowError() : EvalError("Stack overflow") {}
};

// Ends the non-math failure message for kinds below 8; kinds from 8 up are named through
// CallableName instead.
const char* OperatorSuffix(std::uint16_t kind) {
    switch (kind) {
        case 1: return " for operator '*'";
        case 2: return " for operator '/'";
        case 3: return " for operator '+'";
        case 4: return " for operator '-'";
        case 5: return " for operator '^'";
        case 6: return " for operator '='";
        default: return " unknown";
    }
}

// Indexed by procedure kind minus one, so kind 5 picks '^'. The order must stay that of the kinds
// 1 to 6 in RunProcedure.
const char kOperatorChars[] = "*/+-^=";

}  // namespace

// Kinds are laid out in consecutive ranges: built-ins at 8 to 104, then host functions from 105,
// then run-time functions. With 3 host functions, kind 109 gives h = 4 and f = 1, the second
// run-time function. RunProcedure splits the same ranges, so both must change together.
std::string TKestroComplexEval::CallableName(std::uint16_t kind) const {
    if (kind >= 8 && kind <= 104) return std::string(BuiltinName(kind - 7));
    const int h = kind - 105;
    if (h >= 0 && h < HostFunctionCount()) return hostFunctions_[h].Name;
    const int f = h - HostFunctionCount();
    if (f >= 0 && f < UserFunctionCount()) return funcArray_[f].name;
    return "";
}

namespace {

inline bool IsReal(const EvalValue* v) { return v->kind == ValueKind::Real; }

// Operator and power steps read two operands, function steps one.
inline bool ReadsTwo(std::uint8_t code) { return code < kExp; }

// The value of an inline step from Real operands; false sends the step to the
// general path (a power whose exponent cell no longer holds 2 or 3).
[[gnu::always_inline]] inline bool Compute(const TKestroComplexEval::FastOp& op, double& r) {
    // Read before the code is looked at, so callers must have ruled out general steps, whose first
    // operand may be null, and cells that do not hold a Real.
    const double x = op.a->real;
    switch (op.code) {
        case kMul: r = x * op.b->real; return true;
        case kDiv: r = x / op.b->real; return true;
        case kAdd: r = x + op.b->real; return true;
        case kSub: r = x - op.b->real; return true;
        case kSquare:
            // As the general power: whole exponents multiply in extended precision.
            if (op.b->real != 2.0) return false;
            // When the helper declines, the product is formed in long double and rounded to double
            // once.
            if (!SquareAsExtended(x, r)) {
                const long double e = x;
                r = static_cast<double>(e * e);
            }
            return true;
        case kCube: {
            if (op.b->real != 3.0) return false;
            const long double e = x;
            r = static_cast<double>(e * (e * e));
            return true;
        }
        case kExp: r = std::exp(x); return true;
        case kCos: r = std::cos(x); return true;
        case kSin: r = std::sin(x); return true;
        case kTan: r = std::tan(x); return true;
        // A negative operand gives NaN here, which the callers treat as not finite, so the general
        // path decides what the root of such a number is.
        case kSqrt: r = std::sqrt(x); return true;
        case kAbs: r = std::fabs(x); return true;
        case kLn: r = std::log(x); return true;
        default: return false;
    }
}

// Runs one step inline when its operands are Real and its result finite; false
// sends it to the general path, which recomputes the same value and reports what
// went wrong. The result cell is written only on success.
[[gnu::always_inline]] inline bool RunFast(const TKestroComplexEval::FastOp& op) {
    // The code is tested first because a general step may have null operands; the second cell is
    // looked at only for steps that use it.
    if (op.code == kGeneral || !IsReal(op.a) || (ReadsTwo(op.code) && !IsReal(op.b))) return false;
    double r;
    // Division of 1 by 0 gives infinity here, so the step is refused with its result cell
    // untouched and the general path meets the original operands.
    if (!Compute(op, r) || !std::isfinite(r)) return false;
    op.result->kind = ValueKind::Real;
    op.result->real = r;
    return true;
}

// Runs a step whose operands are known to be Real and stores its result as Real,
// finite or not. Answers zero for a finite result and NaN otherwise, so that a
// sequence tests all its results once, at the end.
[[gnu::always_inline]] inline double RunProven(const TKestroComplexEval::FastOp& op) {
    double r;
    if (!Compute(op, r)) return std::numeric_limits<double>::quiet_NaN();
    op.result->kind = ValueKind::Real;
    op.result->real = r;
    // A finite r gives 0, while infinity minus infinity and NaN minus NaN both give NaN. Since NaN
    // survives addition, one bad result spoils the whole sum in RunSequence.
    return r - r;
}

// True for an empty list, so a sequence with no outside inputs needs no check.
bool AllReal(const std::vector<const EvalValue*>& cells) {
    for (const EvalValue* cell : cells)
        if (!IsReal(cell)) return false;
    return true;
}

}  // namespace

// Flattens the numbered procedures of a sequence into steps with direct cell pointers, then
// decides whether the whole sequence qualifies for the proven run. It copies pointers and looks at
// exponent values, so it has to be repeated whenever the procedures or their cells are rebuilt.
void TKestroComplexEval::Resolve(CommandSequence& sequence) const {
    sequence.fast.clear();
    sequence.fast.reserve(sequence.numbers.size());
    for (const std::int32_t number : sequence.numbers) {
        // Procedure numbers start at 1, the array at 0.
        const Procedure& p = listaProc_[number - 1];
        FastOp op;
        op.procedure = number;
        op.result = p.result;
        op.a = p.operandCount > 0 ? p.operands[0] : nullptr;
        op.b = p.operandCount > 1 ? p.operands[1] : nullptr;
        switch (p.kind) {
            case 1: op.code = kMul; break;
            case 2: op.code = kDiv; break;
            case 3: op.code = kAdd; break;
            case 4: op.code = kSub; break;
            case 5:
                // The exponent cell is a folded constant when it holds 2 or 3 now and
                // nothing writes it; the step still checks the value every time.
                if (p.operandCount == 2 && p.operands[1]->kind == ValueKind::Real && p.operands[1]->real == 2.0)
                    op.code = kSquare;
                else if (p.operandCount == 2 && p.operands[1]->kind == ValueKind::Real && p.operands[1]->real == 3.0)
                    op.code = kCube;
                break;
            // Built-in codes are stored with 7 added, so built-in 2 arrives as kind 9. Only
            // built-ins that Compute can do on one Real are listed; the rest go through
            // RunGuarded.
            case 2 + 7: op.code = kExp; break;
            case 3 + 7: op.code = kCos; break;
            case 4 + 7: op.code = kSin; break;
            case 5 + 7: op.code = kTan; break;
            case 7 + 7: op.code = kSqrt; break;
            case 8 + 7: op.code = kAbs; break;
            // Two built-ins, 9 and 66, share the same natural logarithm step.
            case 9 + 7: case 66 + 7: op.code = kLn; break;
            default: op.code = kGeneral; break;
        }
        sequence.fast.push_back(op);
    }
    // The proven run needs every step inline and no step reading a cell that the
    // same or a later step writes, so that running the sequence again from the
    // start recomputes exactly the same values.
    sequence.allInline = true;
    sequence.inputs.clear();
    // A list of definitions has a million steps: cells by address in open tables.
    OpenTable<const EvalValue*, std::uint32_t> lastWrite(sequence.fast.size());
    // Later steps overwrite earlier entries, so each cell ends up with the index of the last step
    // that writes it.
    for (std::size_t j = 0; j < sequence.fast.size(); ++j)
        *lastWrite.Emplace(sequence.fast[j].result, 0).first = static_cast<std::uint32_t>(j);
    OpenTable<const EvalValue*, bool> seen;
    for (std::size_t i = 0; i < sequence.fast.size() && sequence.allInline; ++i) {
        const FastOp& op = sequence.fast[i];
        // A general step counts as having no operands, which the next line turns into a refusal of
        // the proven run.
        const std::size_t operands = op.code == kGeneral ? 0 : ReadsTwo(op.code) ? 2 : 1;
        if (operands == 0) sequence.allInline = false;
        for (std::size_t k = 0; k < operands && sequence.allInline; ++k) {
            const EvalValue* cell = k == 0 ? op.a : op.b;
            const std::uint32_t* writer = lastWrite.Find(cell);
            // Nobody in the sequence writes this cell, so its kind must be checked before each
            // proven run. Cells written by earlier steps need no check, because RunProven stores
            // only Reals. For t = a * b followed by u = t + c, the inputs are a, b and c.
            if (writer == nullptr) {
                if (seen.Emplace(cell, true).second) sequence.inputs.push_back(cell);
            } else if (*writer >= i) {
                // Step 0 computing x = x + 1 has its last writer at 0, which is not before 0. A
                // second run from the start would read the already changed x, so the sequence is
                // refused.
                sequence.allInline = false;
            }
        }
    }
    // The scan may have stopped halfway, leaving a partial list that must not be used.
    if (!sequence.allInline) sequence.inputs.clear();
    // Machine code made for the former steps no longer matches and is dropped. A countdown of 0
    // means that RunSequence never generates any for this sequence.
    sequence.native.reset();
    sequence.nativeCountdown = useNativeCode_ && !sequence.fast.empty() ? kNativeCodeThreshold : 0;
}

// Must run after compilation and before execution: it resolves every command sequence, and only
// then derives the function flags, which depend on resolved bodies.
void TKestroComplexEval::PrepareFastPrograms() {
    Resolve(mainCommands_);
    allProcedures_.numbers.resize(listaProc_.size());
    for (std::size_t i = 0; i < listaProc_.size(); ++i) allProcedures_.numbers[i] = static_cast<std::int32_t>(i + 1);
    if (allProcedures_.numbers == mainCommands_.numbers) {
        // A list of definitions runs every procedure in order: resolved once.
        allProcedures_.fast = mainCommands_.fast;
        allProcedures_.allInline = mainCommands_.allInline;
        allProcedures_.inputs = mainCommands_.inputs;
        // Machine code is not shared between the two sequences; each starts without it and counts
        // down on its own.
        allProcedures_.native.reset();
        allProcedures_.nativeCountdown = mainCommands_.nativeCountdown;
    } else {
        Resolve(allProcedures_);
    }
    for (IfRecord& r : ifArray_) {
        Resolve(r.condition);
        Resolve(r.thenBranch);
        Resolve(r.elseBranch);
    }
    for (WhileRecord& r : whileArray_) {
        Resolve(r.test);
        Resolve(r.body);
    }
    for (FuncRecord& f : funcArray_) {
        Resolve(f.bodyCommands);
        // Reads the allInline flag and the steps of the body, so the body has to be resolved
        // first.
        f.bodyCellsPrivate = BodyCellsArePrivate(f);
        const Procedure& call = listaProc_[f.callProcedure - 1];
        // True when the call's operands are the parameter cells themselves, in order. The
        // arguments are then already in place and CalledNatively has nothing to copy or restore.
        f.callPassesParameters = call.operandCount == f.parameters.size() &&
                                 std::equal(f.parameters.begin(), f.parameters.end(), call.operands);
    }
}

bool TKestroComplexEval::BodyCellsArePrivate(const FuncRecord& f) const {
    // Only plain bodies: branches and loops keep cells of their own.
    if (!f.bodyCommands.allInline) return false;
    // Collects the cells the body writes, then looks for any use of them outside it: as a
    // parameter, as a published result, or as a result or operand of another procedure. One hit
    // means that a call must save and restore them.
    std::unordered_set<const EvalValue*> written;
    std::unordered_set<std::int32_t> inBody(f.bodyCommands.numbers.begin(), f.bodyCommands.numbers.end());
    for (const FastOp& op : f.bodyCommands.fast) written.insert(op.result);
    for (const EvalValue* cell : f.parameters)
        if (written.count(cell)) return false;
    if (resultVector_)
        for (const EvalValue* cell : *resultVector_)
            if (written.count(cell)) return false;
    for (std::size_t i = 0; i < listaProc_.size(); ++i) {
        if (inBody.count(static_cast<std::int32_t>(i + 1))) continue;
        const Procedure& p = listaProc_[i];
        if (written.count(p.result)) return false;
        if (p.kind == 7) continue;  // a definition names its body's cells but reads none
        for (std::uint32_t k = 0; k < p.operandCount; ++k)
            if (written.count(p.operands[k])) return false;
    }
    return true;
}

// Exceptions from a procedure stop here and become error state, so the loops test hasError_
// instead of catching.
void TKestroComplexEval::RunGuarded(std::int32_t number, const char* loopName) {
    try {
        RunProcedure(number);
    } catch (...) {
        ReportProcedureFailure(number, loopName);
    }
}

void TKestroComplexEval::Execute() {
    // -1 is kNoMathException; both fields are cleared before any step can report.
    mathExceptionKind_ = -1;
    errorCode_ = 0;
    // Without main commands there is no control structure to follow, and all procedures run in the
    // order of their numbers.
    const bool straight = mainCommands_.empty();
    if (RanNative(straight ? allProcedures_ : mainCommands_)) return;
    if (straight) RunSequence(allProcedures_, "Execute");
    else RunSequence(mainCommands_, "ExecuteComand");
    // A failure that brought no code of its own, such as an EvalError from a host routine, ends as
    // -23. Codes set on the way, such as -35, -42 or those of math exceptions, are kept.
    if (hasError_ && errorCode_ == 0) errorCode_ = -23;
}

void TKestroComplexEval::ExecuteComand(const CommandSequence& commands) {
    if (RanNative(commands)) return;
    RunSequence(commands, "ExecuteComand");
}

void TKestroComplexEval::RunSequence(const CommandSequence& commands, const char* loopName) {
    // With a threshold of N, the Nth run through here generates the code. The countdown then stays
    // at 0, so generation is not tried again even if it yields nothing usable, and the steps below
    // do the work.
    if (commands.nativeCountdown != 0 && --commands.nativeCountdown == 0) {
        commands.native = GenerateNativeCode(NativeStepsOf(commands));
        if (RanNative(commands)) return;
    }
    // The kinds are checked once for the whole sequence instead of at each step. The sum is
    // compared with 0 only at the end, where NaN fails the comparison.
    if (commands.allInline && AllReal(commands.inputs)) {
        double check = 0.0;
        for (const FastOp& step : commands.fast) check += RunProven(step);
        if (check == 0.0) return;
        // Some result was not finite: run again with every step tested, so the
        // general path reports the failure at the step that made it.
    }
    for (const FastOp& op : commands.fast) {
        if (RunFast(op)) continue;
        RunGuarded(op.procedure, loopName);
        // Stops at the first failing step, so later steps neither run on its stale result nor
        // replace its message.
        if (hasError_) break;
    }
}

// Turns the exception in flight into the error state.
void TKestroComplexEval::ReportProcedureFailure(std::int32_t number, const char* loopName) {
    const Procedure& p = listaProc_[number - 1];
    std::string message;
    try {
        // Rethrows the current exception to sort it by type, so this method may be called only
        // from inside a catch handler. The specific types come before std::exception, which would
        // otherwise take them all.
        throw;
    } catch (const MathError& m) {
        ExceptieMatematica(number, m.kind());
        return;
    } catch (const StackOverflowError& e) {
        errorCode_ = -35;
        message = e.what();
    } catch (const std::bad_alloc&) {
        message = "Out of memory";
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown exception";
    }
    hasError_ = true;
    // Kind 0 is kNonMath. errorCode_ is left alone here, so a code set before the throw, such as
    // -42, survives.
    mathExceptionKind_ = 0;
    // A wrong operand in a multiplication reads "Execute-> NON MATH EXCEPTION WAS RAISED :
    // Incorrect real type for operator '*'".
    const std::string suffix = p.kind >= 8 ? " : " + CallableName(p.kind) : OperatorSuffix(p.kind);
    errorText_ = std::string(loopName) + "-> NON MATH EXCEPTION WAS RAISED : " + message + suffix;
}

// Renders the failing operation with the values its operand cells hold now, so it must run before
// those cells are restored or overwritten.
std::string TKestroComplexEval::ProcedureDetail(const Procedure& p) const {
    const auto text = [&](std::uint32_t i) { return ValueToText(*p.operands[i]); };
    if (p.kind >= 1 && p.kind <= 6) {
        const std::string op(1, kOperatorChars[p.kind - 1]);
        // A power with three operands carries its exponent as a fraction, numerator and
        // denominator in separate cells.
        if (p.kind == 5 && p.operandCount == 3) return text(0) + " ^ (" + text(1) + "/" + text(2) + ")";
        return text(0) + " " + op + " " + (p.operandCount > 1 ? text(1) : "");
    }
    const std::string name = CallableName(p.kind);
    if (p.kind == builtin::kPower + 7 && p.operandCount == 3)
        return name + "( " + text(0) + "," + text(1) + "/" + text(2) + ") ";
    std::string args;
    for (std::uint32_t i = 0; i < p.operandCount; ++i) {
        if (i > 0) args += " , ";
        args += text(i);
    }
    return name + "( " + args + " ) ";
}

void TKestroComplexEval::ExceptieMatematica(std::int32_t number, int kind) {
    const Procedure& p = listaProc_[number - 1];
    mathExceptionKind_ = kind;
    // Operators map to negative codes and built-ins to their own number: '*' (kind 1) gives -25,
    // '^' (kind 5) gives -29, and the exponential (kind 9) gives 2.
    errorCode_ = p.kind <= 6 ? -24 - p.kind : p.kind - 7;
    errorText_ = "ExceptieMatematica-> " + MathExceptionText(kind) + " : " + ProcedureDetail(p);
    hasError_ = true;
}

// The general path for one step. It works on any value kind the operation accepts and signals
// failure by throwing, so the loops reach it through RunGuarded.
void TKestroComplexEval::RunProcedure(std::int32_t number) {
    const Procedure& p = listaProc_[number - 1];
    switch (p.kind) {
        case 1: case 2: case 3: case 4:
            ApplyArithmetic(p.kind, *p.operands[0], *p.operands[1], *p.result);
            return;
        case 5:
            if (p.operandCount == 3) ApplyPower3(*p.operands[0], *p.operands[1], *p.operands[2], *p.result);
            else ApplyPower(*p.operands[0], *p.operands[1], *p.result);
            return;
        // An assignment writes two cells, the target variable and the step's own result, so that
        // the assignment can itself be used as a value.
        case 6:
            *p.operands[0] = *p.operands[1];
            *p.result = *p.operands[1];
            return;
        case 7:
            *p.result = EvalValue();
            return;
        default:
            break;
    }
    if (p.kind <= 104) {
        const int code = p.kind - 7;
        // The branching built-ins are taken out before EvalBuiltin because they must decide
        // themselves which command sequences run.
        if (code == builtin::kIf) return RunIf(p);
        if (code == builtin::kWhile) return RunWhile(p);
        if (code == builtin::kPower && p.operandCount == 3)
            return ApplyPower3(*p.operands[0], *p.operands[1], *p.operands[2], *p.result);
        EvalBuiltin(code, p.operands, static_cast<int>(p.operandCount), *p.result, random_);
        return;
    }
    const int host = p.kind - 105;
    if (host < HostFunctionCount()) {
        CallHostFunction(host, p.operands, static_cast<int>(p.operandCount), *p.result);
        return;
    }
    CallRunTimeFunction(funcArray_[host - HostFunctionCount()], p);
}

void TKestroComplexEval::CallHostFunction(int index, EvalValue* const* args, int count, EvalValue& result) {
    TUserFuncRec& f = hostFunctions_[index];
    // The routine fills a local value, so a throw leaves the result cell as it was.
    EvalValue value;
    switch (f.CallKind) {
        case 0:
            f.Routine(args, count, value);
            break;
        case 1:
            f.Bound(args, count, value);
            break;
        case 2:
        case 3:
            if (!OnForeignCall) return;
            // Starts from the present result, which therefore stays in place if no callback
            // supplies a new value.
            value = result;
            OnForeignCall(args, count);
            if (f.CallKind == 2) {
                f.ForeignResult(value, count);
            } else {
                f.ForeignCount(count);
                if (OnForeignResult) OnForeignResult(value);
            }
            // The null call with a count of 0 tells the foreign side that the arguments are no
            // longer on offer.
            OnForeignCall(nullptr, 0);
            break;
        default:
            return;
    }
    result = value;
}

// Saves the result cell of each step on the shared value stack. The top is an index, not a
// pointer, so it stays valid when the vector grows.
void TKestroComplexEval::PushCells(const CommandSequence& commands) {
    const std::size_t needed = valueStackTop_ + commands.fast.size();
    if (valueStack_.size() < needed) valueStack_.resize(std::max(needed, valueStack_.size() * 2));
    for (const FastOp& op : commands.fast) valueStack_[valueStackTop_++] = *op.result;
}

void TKestroComplexEval::PopCells(const CommandSequence& commands) {
    // Walks backwards because the last cell pushed is on top. Pushes and pops must pair up
    // exactly, with the same sequence, or the cells of outer calls get wrong values.
    for (std::size_t i = commands.fast.size(); i-- > 0;) *commands.fast[i].result = valueStack_[--valueStackTop_];
}

// Keeps the native stack bounded however the functions and branches nest.
class NestingGuard {
public:
    // A limit of 4000 admits the 4000th level and refuses the next. A refused guard takes back its
    // own increment and its destructor then does nothing, so the count stays right while the
    // caller throws.
    explicit NestingGuard(int& depth, int limit) : depth_(depth) {
        if (++depth_ > limit) {
            --depth_;
            throw_ = true;
        }
    }
    ~NestingGuard() { if (!throw_) --depth_; }
    bool exceeded() const { return throw_; }
private:
    int& depth_;
    bool throw_ = false;
};

void TKestroComplexEval::CallRunTimeFunction(FuncRecord& f, const Procedure& p) {
    if (!f.bodyCommands.empty()) *(*f.bodyResult)[0] = EvalValue();
    // Counts the depth of this one function, whereas nesting_ below counts functions, ifs and
    // whiles together.
    if (f.callDepth >= kMaxRecursionDepth) {
        errorCode_ = -42;
        throw EvalError("FUNCTION STACK IS OVERFLOW");
    }
    NestingGuard guard(nesting_, kMaxNativeNesting);
    if (guard.exceeded()) throw StackOverflowError();

    // The outermost call of a function whose cells nobody else reads has no
    // earlier values in them worth keeping.
    const bool keepBody = f.callDepth > 0 || !f.bodyCellsPrivate;
    if (keepBody) PushCells(f.bodyCommands);
    const std::size_t params = f.parameters.size();
    const std::size_t needed = valueStackTop_ + params;
    if (valueStack_.size() < needed) valueStack_.resize(std::max(needed, valueStack_.size() * 2));
    // Parameters go on top of the body cells, so they have to come off first on the way out.
    for (EvalValue* cell : f.parameters) valueStack_[valueStackTop_++] = *cell;
    for (std::size_t i = 0; i < params && i < p.operandCount; ++i) *f.parameters[i] = *p.operands[i];

    // While this is above 0, a recursive call of the same function sees keepBody true and saves
    // the cells that this call is still using.
    ++f.callDepth;
    ExecuteComand(f.bodyCommands);
    --f.callDepth;

    // Copied out before the restore below, which may put an older value back into the body's
    // result cell.
    const EvalValue callResult = (*f.bodyResult)[0] ? *(*f.bodyResult)[0] : EvalValue();
    *p.result = callResult;
    for (std::size_t i = params; i-- > 0;) *f.parameters[i] = valueStack_[--valueStackTop_];
    if (keepBody) PopCells(f.bodyCommands);
    *(*f.bodyResult)[0] = callResult;
}

// The outermost call from the host of a function whose body runs as machine
// code: what CallRunTimeFunction does, without saving and restoring cells that
// the body does not write. False (nothing observable changed): take the general path.
bool TKestroComplexEval::CalledNatively(FuncRecord& f, const Procedure& call) {
    // Each condition removes a piece of work: no outer call or nesting whose values need keeping,
    // no shared body cells, and no arguments to move.
    if (!f.bodyCommands.native || f.callDepth != 0 || nesting_ != 0 || !f.bodyCellsPrivate || !f.callPassesParameters)
        return false;
    EvalValue& bodyResult = *(*f.bodyResult)[0];
    bodyResult = EvalValue();
    // On failure the body's result cell has been reset, but the general path resets it too and
    // then computes everything from the start.
    if (!f.bodyCommands.native->Run()) return false;
    *call.result = bodyResult;
    return true;
}

void TKestroComplexEval::RunIf(const Procedure& p) {
    // The control index selects the record with the command sequences; a negative one means the
    // procedure has none.
    if (p.control < 0) throw EvalError("PROGRAMING ERROR");
    const IfRecord& rec = ifArray_[p.control];
    NestingGuard guard(nesting_, kMaxNativeNesting);
    if (guard.exceeded()) throw StackOverflowError();
    PushCells(rec.condition);
    PushCells(rec.thenBranch);
    PushCells(rec.elseBranch);
    // Restores the cells on every way out, including early returns and throws, in the reverse of
    // the push order.
    struct Restore {
        TKestroComplexEval& e;
        const IfRecord& r;
        ~Restore() { e.PopCells(r.elseBranch); e.PopCells(r.thenBranch); e.PopCells(r.condition); }
    } restore{*this, rec};

    ExecuteComand(rec.condition);
    // The failing step has already recorded its error; returning without a throw keeps that first
    // message.
    if (hasError_) return;
    const EvalValue& condition = *p.operands[0];
    if (!condition.IsBoolean()) throw EvalError("Incorrect boolean type");
    // Only the chosen branch runs. Its value is copied to the result while the branch cells still
    // hold it, since Restore puts their former values back on return. A false condition without an
    // else part yields Null.
    if (condition.boolean) {
        ExecuteComand(rec.thenBranch);
        *p.result = *p.operands[1];
    } else if (rec.hasElse) {
        ExecuteComand(rec.elseBranch);
        *p.result = *p.operands[2];
    } else {
        *p.result = EvalValue();
    }
}

// Saves and restores only the steps' result cells. A variable assigned in the body is written
// through the assignment's first operand, so it keeps its new value after the loop unless it is
// also some step's result.
void TKestroComplexEval::RunWhile(const Procedure& p) {
    if (p.control < 0) throw EvalError("PROGRAMING ERROR");
    const WhileRecord& rec = whileArray_[p.control];
    NestingGuard guard(nesting_, kMaxNativeNesting);
    if (guard.exceeded()) throw StackOverflowError();
    PushCells(rec.test);
    PushCells(rec.body);
    struct Restore {
        TKestroComplexEval& e;
        const WhileRecord& r;
        ~Restore() { e.PopCells(r.body); e.PopCells(r.test); }
    } restore{*this, rec};

    // A reference to the cell, not a copy, so each run of the test sequence shows up in the loop
    // condition.
    const EvalValue& test = *p.operands[0];
    ExecuteComand(rec.test);
    if (hasError_) return;
    if (!test.IsBoolean()) throw EvalError("Incorrect boolean type");
    std::uint32_t iterations = 0;
    while (test.boolean && !hasError_) {
        // The check precedes the body: exactly kMaxLoopIterations passes may run, and the error
        // comes only if the test still holds after the last of them.
        if (iterations >= kMaxLoopIterations)
            throw EvalError("INFINITE LOOP IN WHILE : MaxIteration=" + std::to_string(kMaxLoopIterations));
        ++iterations;
        ExecuteComand(rec.body);
        if (hasError_) return;
        ExecuteComand(rec.test);
        if (hasError_) return;
        // The test is computed anew on each pass and may change kind, so it is checked again
        // before the loop reads it as a boolean.
        if (!test.IsBoolean()) throw EvalError("Incorrect boolean type");
    }
}

}  // namespace numora
