// Compilation of calls: built-ins (with if and while), host functions and
// run-time functions, folded when every argument is constant.

#include <cmath>

#include "engine/builtin_table.h"
#include "engine/engine_error.h"
#include "engine/kestro_complex_eval.h"
#include "engine/lexical.h"
#include "engine/value_text.h"

namespace numora {

namespace {

// Joins the argument values for error messages. It prints the values and not the source text, so a
// failed call shows what its arguments had evaluated to.
std::string ArgumentList(const std::vector<EvalValue*>& args) {
    std::string out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) out += " , ";
        out += ValueToText(*args[i]);
    }
    return out;
}

}  // namespace

// A negative argRecord stands for a call without arguments. A list record yields its elements, and
// any other record is itself the single argument: f(a, b) gives two records, f(a) gives the record
// of a.
std::vector<int> TKestroComplexEval::CallArguments(int argRecord) const {
    if (argRecord < 0) return {};
    const TRecord1& m = listStr_[argRecord];
    if (m.isList) return {m.elements.begin(), m.elements.end()};
    return {argRecord};
}

// The record of a call: its text, its result cell, its argument records.
TKestroComplexEval::TRecord1 TKestroComplexEval::CallRecord(int text, int argRecord) {
    TRecord1 r;
    r.text = text;
    r.values = NewVector(1);
    (*r.values)[0] = NewCell();
    for (int a : CallArguments(argRecord)) r.elements.push_back(a);
    if (argRecord >= 0) {
        r.isStatic = listStr_[argRecord].isStatic;
        AppendCommands(r.commands, argRecord);
    }
    return r;
}

// Does nothing unless a derivative was requested. For a folded call it must run after the value
// has been stored, because the result cell is passed on to DeriveBuiltinCall.
void TKestroComplexEval::SetCallDerivative(TRecord1& call, int code, int argRecord, bool folded) {
    if (!derivationRequested_) return;
    const std::vector<int> argRecords = CallArguments(argRecord);
    // One slot for each argument and a last one for the argument list as a whole. The vector gets
    // its full size here and never grows, so an operand that refers to its slot stays valid until
    // DeriveBuiltinCall returns.
    std::vector<std::string> texts(argRecords.size() + 1);
    std::vector<DerivOperand> args;
    for (std::size_t i = 0; i < argRecords.size(); ++i) args.push_back(OperandForDerivative(argRecords[i], texts[i]));
    static const DerivText kNoDerivative;
    const DerivOperand whole = argRecord < 0 ? DerivOperand{texts.back(), kNoDerivative, false}
                                             : OperandForDerivative(argRecord, texts.back());
    call.derivativeText = DeriveBuiltinCall(code, args, whole, folded, *call.cell(), derivativeVariable_);
}

// Resolves a name in a fixed order: a record with the same text, then built-ins, host functions
// and run-time functions. A host function therefore cannot replace a built-in of the same name.
// definedNext matters only for a run-time function that already exists.
int TKestroComplexEval::CompileCall(const std::string& name, int argRecord, bool definedNext) {
    const std::string opening = name + "(";
    const int text = texts_.Join({opening, RecordTexts::Piece::Of(listStr_[argRecord].text), ")"});
    // A call with the same text as an earlier record reuses that record, so repeated
    // subexpressions are compiled and computed once.
    if (const int shared = FindRecordByText(text); shared >= 0) return shared;
    if (const int code = FindBuiltin(name); code > 0) return CompileBuiltinCall(code, text, argRecord);
    if (const int h = FindHostFunction(name); h >= 0) return CompileHostCall(h, text, argRecord);
    if (const int f = FindRunTimeFunction(name); f >= 0) return CompileRunTimeCall(f, text, argRecord, definedNext);
    // Checked before anything is stored, so a name that cannot be an identifier leaves no entry in
    // funcArray_.
    if (!CheckIdentName(name, false))
        throw CompileFailure{-31, "ExpresieSemanticCorecta->  UNKNOWN FUNCTION: " + name};

    // First call of an unknown name declares a run-time function; "~" completes it later.
    FuncRecord f;
    f.name = name;
    // The first call fixes the number of parameters; CompileRunTimeCall measures later calls
    // against it.
    f.parameterCount = listStr_[argRecord].count();
    funcArray_.push_back(std::move(f));
    const int index = static_cast<int>(funcArray_.size()) - 1;
    TRecord1 r = CallRecord(text, argRecord);
    if (derivationRequested_) r.derivativeText = texts_.Text(text) + "'";
    // The function has no body yet, so even a call with constant arguments must not be treated as
    // a constant.
    r.isStatic = false;
    r.dependsOnVariables = true;
    // Run-time functions are numbered right after the host functions: with 3 host functions the
    // first one gets 105 + 3 + 0 = 108. The number of host functions must not change once such a
    // call is compiled, or the stored numbers would point elsewhere.
    const int proc = EmitProcedure(static_cast<std::uint16_t>(105 + HostFunctionCount() + index),
                                   *listStr_[argRecord].values, r.cell());
    // Remembers the procedure of this first call only; calls compiled by CompileRunTimeCall do not
    // touch it.
    funcArray_[index].callProcedure = proc;
    r.commands.push_back(proc);
    isLinear_ = false;
    return NewRecord(std::move(r));
}

// Checks the arguments, hands if and while to their own methods, and then either computes the call
// now or emits a procedure for it. Failures carry the built-in's code and also set
// mathExceptionKind_: -1 for a wrong argument count, the error's own kind for a MathError, and 0
// for any other exception.
int TKestroComplexEval::CompileBuiltinCall(int code, int text, int argRecord) {
    const int count = argRecord < 0 ? 0 : listStr_[argRecord].count();
    bool countOk = BuiltinAcceptsArgCount(code, count);
    if (countOk && code == builtin::kDirectedInfinity) {
        // The argument is compared as text, not by value, and only 1 and -1 are accepted. Anything
        // else is reported as a wrong number of arguments.
        const std::string written = StripOuterParentheses(TextOf(argRecord));
        countOk = written == "1" || written == "-1";
    }
    const std::vector<int> args = CallArguments(argRecord);
    // CompileIf and CompileWhile index args by position, so they need one record for each counted
    // argument. A record that is not a list gives a single entry in args whatever its count is,
    // and would otherwise be read past the end.
    if (countOk && (code == builtin::kIf || code == builtin::kWhile))
        countOk = static_cast<int>(args.size()) == count;
    if (!countOk) {
        mathExceptionKind_ = -1;
        throw CompileFailure{code, "Invalid number of function arguments for: " + ToUpperAscii(BuiltinName(code))};
    }
    if (code == builtin::kIf) return CompileIf(text, argRecord, args);
    if (code == builtin::kWhile) return CompileWhile(text, argRecord, args);

    TRecord1 r = CallRecord(text, argRecord);
    const std::vector<EvalValue*> operands = argRecord < 0 ? std::vector<EvalValue*>{} : *listStr_[argRecord].values;
    EvalValue* numerator = nullptr;
    EvalValue* denominator = nullptr;
    // When the exponent of a power can be split into numerator and denominator, the two are kept
    // apart instead of using their computed quotient. The folding and the emitted procedure below
    // must both follow this flag; numerator and denominator are used only when it is true.
    const bool quotient = code == builtin::kPower && args.size() == 2 &&
                          TryPowerQuotient(args[1], numerator, denominator);
    const bool constant = argRecord < 0 || !listStr_[argRecord].dependsOnVariables;
    // A random call is never folded, even with constant arguments, because one value would then be
    // repeated at each evaluation.
    if (constant && code != builtin::kRandom) {
        try {
            if (quotient) ApplyPower3(*operands[0], *numerator, *denominator, *r.cell());
            else EvalBuiltin(code, operands.data(), count, *r.cell(), random_);
        } catch (const MathError& m) {
            mathExceptionKind_ = m.kind();
            std::string detail = quotient ? std::string(BuiltinName(code)) + "( " + ValueToText(*operands[0]) + "," +
                                                ValueToText(*numerator) + "/" + ValueToText(*denominator) + ") "
                                          : std::string(BuiltinName(code)) + "( " + ArgumentList(operands) + " ) ";
            throw CompileFailure{code, "ExceptieFunctie-> " + MathExceptionText(m.kind()) + " : " + detail};
        } catch (const std::exception& e) {
            mathExceptionKind_ = 0;
            throw CompileFailure{code, "ValFunct-> " + std::string(BuiltinName(code)) +
                                           " FUNCTION ARGUMENTS ESCAPE DEFINITION DOMIAN : " + e.what()};
        }
        // The value is already in the result cell, so the arguments need not be computed again at
        // run time.
        r.commands.clear();
        SetCallDerivative(r, code, argRecord, true);
        return NewRecord(std::move(r));
    }
    SetCallDerivative(r, code, argRecord, false);
    // Procedure numbers of built-ins are their codes plus 7. A split power uses the same number as
    // an ordinary one and differs only in having three operands instead of two.
    const int proc = quotient ? EmitProcedure(static_cast<std::uint16_t>(code + 7),
                                              {operands[0], numerator, denominator}, r.cell())
                              : EmitProcedure(static_cast<std::uint16_t>(code + 7), operands, r.cell());
    r.commands.push_back(proc);
    // Set even when the arguments are constant, which happens for random, so that an enclosing
    // call does not fold over this one.
    r.dependsOnVariables = true;
    isLinear_ = false;
    return NewRecord(std::move(r));
}

// With constant arguments the chosen value is copied now; otherwise an IfRecord keeps the commands
// of the condition and of each branch apart, so that they can be run selectively.
int TKestroComplexEval::CompileIf(int text, int argRecord, const std::vector<int>& args) {
    TRecord1 r = CallRecord(text, argRecord);
    const TRecord1& m = listStr_[argRecord];
    if (!m.dependsOnVariables) {
        const EvalValue& condition = *listStr_[args[0]].cell();
        if (!condition.IsBoolean()) {
            mathExceptionKind_ = 0;
            throw CompileFailure{builtin::kIf,
                                 "ValFunct-> if FUNCTION ARGUMENTS ESCAPE DEFINITION DOMIAN : Incorrect boolean type"};
        }
        // With a false condition and no third argument nothing is copied, and the result cell
        // keeps the state NewCell gave it.
        if (condition.boolean) *r.cell() = *listStr_[args[1]].cell();
        else if (args.size() == 3) *r.cell() = *listStr_[args[2]].cell();
        r.commands.clear();
        SetCallDerivative(r, builtin::kIf, argRecord, true);
        return NewRecord(std::move(r));
    }
    SetCallDerivative(r, builtin::kIf, argRecord, false);
    IfRecord rec;
    // Procedure numbers start at 1, so the size plus one is the number the coming EmitProcedure
    // call will return. No other procedure may be emitted in between.
    rec.procedureNumber = static_cast<std::int32_t>(listaProc_.size()) + 1;
    rec.condition.numbers = CommandsOf(args[0]);
    rec.thenBranch.numbers = CommandsOf(args[1]);
    rec.hasElse = args.size() == 3;
    if (rec.hasElse) rec.elseBranch.numbers = CommandsOf(args[2]);
    ifArray_.push_back(std::move(rec));
    const int proc = EmitProcedure(static_cast<std::uint16_t>(builtin::kIf + 7), *m.values, r.cell());
    // Links the procedure to its IfRecord by index; proc - 1 turns the number counted from 1 into
    // a position in listaProc_.
    listaProc_[proc - 1].control = static_cast<std::int32_t>(ifArray_.size()) - 1;
    // Replaces the argument commands that CallRecord copied. They now belong to the IfRecord, and
    // leaving them here would compute the condition and both branches before the if itself.
    r.commands.assign(1, proc);
    r.isStatic = false;
    r.dependsOnVariables = true;
    isLinear_ = false;
    return NewRecord(std::move(r));
}

int TKestroComplexEval::CompileWhile(int text, int argRecord, const std::vector<int>& args) {
    const TRecord1& m = listStr_[argRecord];
    // Refuses the loop if either the test or the body is static, before any record or procedure is
    // created.
    if (listStr_[args[0]].isStatic || listStr_[args[1]].isStatic) {
        mathExceptionKind_ = 0;
        throw CompileFailure{builtin::kWhile,
                             "ValFunct-> while FUNCTION ARGUMENTS ESCAPE DEFINITION DOMIAN : WHILE LOOP IS UNUTILITY"};
    }
    TRecord1 r = CallRecord(text, argRecord);
    WhileRecord rec;
    // As in CompileIf, this predicts the number of the procedure emitted below, so nothing may be
    // emitted between the two.
    rec.procedureNumber = static_cast<std::int32_t>(listaProc_.size()) + 1;
    rec.test.numbers = CommandsOf(args[0]);
    rec.body.numbers = CommandsOf(args[1]);
    whileArray_.push_back(std::move(rec));
    const int proc = EmitProcedure(static_cast<std::uint16_t>(builtin::kWhile + 7), *m.values, r.cell());
    listaProc_[proc - 1].control = static_cast<std::int32_t>(whileArray_.size()) - 1;
    // The test and body commands live in the WhileRecord; only the loop procedure itself remains
    // in the call's own command list.
    r.commands.assign(1, proc);
    r.isStatic = false;
    r.dependsOnVariables = true;
    isLinear_ = false;
    return NewRecord(std::move(r));
}

int TKestroComplexEval::CompileHostCall(int index, int text, int argRecord) {
    const TUserFuncRec& f = hostFunctions_[index];
    const int count = argRecord < 0 ? 0 : listStr_[argRecord].count();
    // Three ways to match: the exact count, at least one argument for kVariableArgCount, or no
    // arguments for a negative ArgCount.
    const bool countOk = count == f.ArgCount || (f.ArgCount == kVariableArgCount && count >= 1) ||
                         (f.ArgCount < 0 && count == 0);
    // Error codes lie 7 below the procedure numbers, as for built-ins: host function 0 reports 98
    // and runs as procedure 105.
    const std::int32_t code = 98 + index;
    if (!countOk) {
        mathExceptionKind_ = -1;
        throw CompileFailure{code, "Invalid number of function arguments for: " + ToUpperAscii(f.Name)};
    }
    TRecord1 r = CallRecord(text, argRecord);
    const std::vector<EvalValue*> operands = argRecord < 0 ? std::vector<EvalValue*>{} : *listStr_[argRecord].values;
    const bool isVolatile = f.ArgCount < 0;
    try {
        // A volatile function is called here as well as at run time. The call gives its cell a
        // first value, which FoldedDerivative reads below, and reports a failure already during
        // compilation.
        if (isVolatile || argRecord < 0 || !listStr_[argRecord].dependsOnVariables)
            CallHostFunction(index, operands.data(), count, *r.cell());
    } catch (const MathError& m) {
        mathExceptionKind_ = m.kind();
        throw CompileFailure{code, "ExceptieFunctie-> " + MathExceptionText(m.kind()) + " : " + f.Name + "( " +
                                       ArgumentList(operands) + " ) "};
    } catch (const std::exception& e) {
        mathExceptionKind_ = 0;
        throw CompileFailure{code, "ValFunct-> " + f.Name + " FUNCTION ARGUMENTS ESCAPE DEFINITION DOMIAN : " +
                                       e.what()};
    }
    // A volatile function is never folded, because its value may change between evaluations
    // although its arguments do not.
    const bool folded = !isVolatile && (argRecord < 0 || !listStr_[argRecord].dependsOnVariables);
    if (derivationRequested_) {
        if (folded) {
            // The derivative of a folded call is 0, except that a Real NaN among the arguments
            // leaves it empty.
            bool nanArgument = false;
            for (const EvalValue* a : operands) nanArgument = nanArgument || (a->IsReal() && std::isnan(a->real));
            r.derivativeText = nanArgument ? "" : "0";
        } else if (isVolatile) {
            r.derivativeText = FoldedDerivative(*r.cell());
        } else {
            // The engine cannot differentiate a host function, so the text is left empty when the
            // derivative variable occurs in the arguments as a whole word. Otherwise the call is
            // constant with respect to that variable and its derivative is 0.
            r.derivativeText = ContainsWholeWord(TextOf(argRecord), derivativeVariable_) ? "" : "0";
        }
    }
    if (folded) {
        r.commands.clear();
        return NewRecord(std::move(r));
    }
    const int proc = EmitProcedure(static_cast<std::uint16_t>(105 + index), operands, r.cell());
    r.commands.push_back(proc);
    r.dependsOnVariables = true;
    if (isVolatile) r.isStatic = false;
    isLinear_ = false;
    return NewRecord(std::move(r));
}

// Compiles a call to a run-time function that funcArray_ already holds. It is never folded, not
// even with constant arguments.
int TKestroComplexEval::CompileRunTimeCall(int index, int text, int argRecord, bool definedNext) {
    FuncRecord& f = funcArray_[index];
    const int count = argRecord < 0 ? 0 : listStr_[argRecord].count();
    if (count != f.parameterCount && definedNext) {
        // The left side of "~": no procedure, the definition rejects the count itself.
        TRecord1 r = CallRecord(text, argRecord);
        r.isStatic = false;
        r.dependsOnVariables = true;
        return NewRecord(std::move(r));
    }
    if (count != f.parameterCount) {
        mathExceptionKind_ = -1;
        throw CompileFailure{98 + HostFunctionCount() + index,
                             "Invalid number of function arguments for: " + ToUpperAscii(f.name)};
    }
    TRecord1 r = CallRecord(text, argRecord);
    // The derivative is written symbolically as the call followed by an apostrophe: f(x) gives
    // f(x)'.
    if (derivationRequested_) r.derivativeText = texts_.Text(text) + "'";
    const int proc = EmitProcedure(static_cast<std::uint16_t>(105 + HostFunctionCount() + index),
                                   argRecord < 0 ? std::vector<EvalValue*>{} : *listStr_[argRecord].values, r.cell());
    r.commands.push_back(proc);
    r.dependsOnVariables = true;
    isLinear_ = false;
    return NewRecord(std::move(r));
}

}  // namespace numora
