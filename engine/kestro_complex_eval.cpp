// The engine's lifecycle and public operations: construction, parsing entry
// points, evaluation entry points, Free, queries and options.

#include "engine/kestro_complex_eval.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/builtin_table.h"
#include "engine/derivative/derivative_text.h"
#include "engine/derivative/mathematica.h"
#include "engine/lexical.h"
#include "engine/text_passes.h"

namespace numora {

namespace {
std::uint32_t ClockSeed() {
    // The cast keeps the low 32 bits of the tick count, the part that changes fastest, so engines
    // built at different moments normally start from different seeds.
    return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// NUMORA_NO_JIT set to anything but "" or "0" keeps every engine in the interpreter.
bool NativeCodeWanted() {
    // Read once per engine, at construction. SetUseNativeCode does not look at the variable, so a
    // host can still switch native code on later.
    const char* off = std::getenv("NUMORA_NO_JIT");
    return NativeCodeAvailable() && (off == nullptr || *off == '\0' || std::string_view(off) == "0");
}
}  // namespace

TKestroComplexEval::TKestroComplexEval() : useNativeCode_(NativeCodeWanted()), random_(ClockSeed()) {}

// A refused table does not throw: the engine is built without host functions and with hasError_
// set. Test it before the first parse, because Free, which every parse calls, clears the flag and
// the text.
TKestroComplexEval::TKestroComplexEval(const TUserFuncArray& hostFunctions)
    : useNativeCode_(NativeCodeWanted()), random_(ClockSeed()) {
    CopyHostFunctions(hostFunctions);
}

TKestroComplexEval::~TKestroComplexEval() {
    // FreeProgram ends in AfterFree; with the handler gone, FireParseError can no longer call the
    // host with an engine that is being destroyed.
    OnParseError = nullptr;
    FreeProgram();
}

// All or nothing: one bad record empties the whole table.
void TKestroComplexEval::CopyHostFunctions(const TUserFuncArray& table) {
    if (table.size() > static_cast<std::size_t>(kMaxHostFunctions)) {
        SetError(-19, "Create-> FUNCTION NUMBER MUST BE LESS THAN : " + std::to_string(kMaxHostFunctions));
        return;
    }
    hostFunctions_.reserve(table.size());
    for (const TUserFuncRec& f : table) {
        // Only the pointer belonging to the record's CallKind has to be set, and kinds above 3 are
        // refused, so a stored record has a routine for its kind.
        const bool routineMissing = (f.CallKind == 0 && !f.Routine) || (f.CallKind == 1 && !f.Bound) ||
                                    (f.CallKind == 2 && !f.ForeignResult) || (f.CallKind == 3 && !f.ForeignCount) ||
                                    f.CallKind > 3;
        if (routineMissing) {
            // Both go together, since hostIndex_ holds positions in hostFunctions_.
            hostFunctions_.clear();
            hostIndex_.clear();
            SetError(-20, "Create-> FUNCTION ADDRESS CANNOT BE NIL : " + f.Name);
            return;
        }
        if (!CheckIdentName(f.Name, false)) {
            hostFunctions_.clear();
            hostIndex_.clear();
            // CheckIdentName has already stored the code and text; only the flag is left to raise.
            hasError_ = true;
            return;
        }
        TUserFuncRec copy = f;
        copy.Name = std::string(TrimBlanks(f.Name));
        copy.CallDepth = 0;
        // The first of two names alike is the one found, as a scan would find it.
        hostIndex_.try_emplace(ToLowerAscii(copy.Name), static_cast<int>(hostFunctions_.size()));
        hostFunctions_.push_back(std::move(copy));
    }
}

// Records the error without calling a handler. The public operations fire the event themselves,
// once their state is settled.
void TKestroComplexEval::SetError(std::int32_t code, std::string text) {
    hasError_ = true;
    errorCode_ = code;
    errorText_ = std::move(text);
}

void TKestroComplexEval::FireParseError() {
    if (OnParseError) OnParseError(*this);
}

void TKestroComplexEval::FireExecuteError() {
    if (OnExecuteError) OnExecuteError(*this);
}

bool TKestroComplexEval::VerifySyntaxSemantics(std::string_view expr, std::string_view varNames, bool allowNewVars) {
    return VerifySyntaxSemanticsRule(expr, varNames, allowNewVars, nullptr);
}

bool TKestroComplexEval::VerifySyntaxSemantics(std::string_view expr) {
    return VerifySyntaxSemanticsRule(expr, {}, true, nullptr);
}

bool TKestroComplexEval::VerifySyntaxSemantics(std::string_view expr, const TUserVarArray& vars, bool allowNewVars) {
    return VerifySyntaxSemanticsRule(expr, {}, allowNewVars, &vars);
}

// The name travels as a pointer so that "no derivative wanted" (null) differs from an empty name,
// which is refused with -3.
bool TKestroComplexEval::VerifySyntaxSemanticsAndDerivation(std::string_view expr, std::string_view varNames,
                                                           bool allowNewVars, std::string_view derivVar) {
    return VerifySyntaxSemanticsRule(expr, varNames, allowNewVars, nullptr, &derivVar);
}

// Every parsing entry ends here. Control runs from Free through text preparation, declarations and
// Compile to the fast programs; a failure at any step is thrown, turned into an error code below,
// and leaves an empty engine.
bool TKestroComplexEval::VerifySyntaxSemanticsRule(std::string_view expr, std::string_view varNames,
                                                   bool allowNewVars, const TUserVarArray* vars,
                                                   const std::string_view* derivVar) {
    mathExceptionKind_ = -1;
    Free();
    if (hasError_) return false;
    declareMode_ = 0;
    if (derivVar) {
        // Checked while the old program is gone and the new variables are not yet declared. Later,
        // a derivative variable that is also listed in varNames would be refused with -9 as an
        // existing name.
        if (!CheckIdentName(*derivVar, true)) {
            SetError(-3, "VerifySyntaxSemanticsRule-> INVALID DERIVATIVE VARIABLE NAME;" + errorText_);
            FireParseError();
            return false;
        }
        // Has to follow Free, which resets the request.
        derivationRequested_ = true;
        derivativeVariable_ = std::string(TrimBlanks(*derivVar));
    }
    try {
        int estimate = 0;
        std::string text = PreparedText(expr, estimate);

        if (vars) {
            for (std::size_t i = 0; i < vars->size(); ++i) {
                const TUserVarRec& v = (*vars)[i];
                PuneNumePointerVar(static_cast<int>(i) + 1, v.Name, v.Protected, v.Value);
                // The declaration returns nothing, so its error flag is turned into the exception
                // that ends the parse.
                if (hasError_) throw CompileFailure{errorCode_, errorText_};
            }
        } else {
            DeclareVariables(varNames);
        }
        // Switched on only after the given variables are in place; EndCompile switches it off.
        if (allowNewVars) declareMode_ = 1;

        listaProc_.reserve(static_cast<std::size_t>(estimate) + 1);
        // About one record per operation and one per operand.
        listStr_.reserve(2 * static_cast<std::size_t>(estimate) + 16);
        texts_.Reserve(2 * static_cast<std::size_t>(estimate) + 16);
        Compile(text);

        // Can be judged only after the whole text is compiled.
        for (const FuncRecord& f : funcArray_)
            if (!f.defined)
                throw CompileFailure{-38, "VerifySyntaxSemanticsRule-> FUNCTION WAS NOT IMPLIMENTED : " + f.name};

        // The last record stands for the whole expression. What evaluation needs is taken from it
        // now, because EndCompile clears listStr_ and texts_.
        const TRecord1& top = listStr_.back();
        resultVector_ = top.values;
        expressionCount_ = top.count();
        dependsOnVariables_ = top.dependsOnVariables;
        mathExpressionString_ = originalMathExpressionString_ ? std::string(expr) : NormalizeDerivativeText(TextOf(static_cast<int>(listStr_.size()) - 1));
        if (derivationRequested_) {
            derivativeExpressionString_ = NormalizedText(top.derivativeText);
            // Empty is reserved for a derivative that was cleared later, which GetDerivative
            // reports as -16.
            if (derivativeExpressionString_.empty()) derivativeExpressionString_ = "nan";
        }
        if (!top.isStatic) mainCommands_.numbers = CommandsOf(static_cast<int>(listStr_.size()) - 1);
        PrepareFastPrograms();
    } catch (const CompileFailure& failure) {
        SetError(failure.code, failure.text);
    } catch (const std::bad_alloc&) {
        // This handler must precede the one for std::exception, its base class. Code 0 becomes -22
        // below.
        SetError(0, "VerifySyntaxSemanticsRule-> : Out of memory");
    } catch (const std::exception& e) {
        SetError(0, std::string("VerifySyntaxSemanticsRule-> : ") + e.what());
    }
    EndCompile();

    if (hasError_) {
        const std::int32_t code = errorCode_ != 0 ? errorCode_ : -22;
        // FreeProgram resets errorCode_, so code and text are saved first and put back afterwards.
        // Whatever text the freeing itself leaves is appended. The handler then sees an emptied
        // engine with the original error.
        const std::string text = errorText_;
        errorText_.clear();
        FreeProgram();
        errorText_ = text + errorText_;
        errorCode_ = code;
        hasError_ = true;
        FireParseError();
        return false;
    }
    return true;
}

std::string TKestroComplexEval::PreparedText(std::string_view expr, int& estimate) {
    // Texts naming a volatile function are never shared.
    // (Names hold a letter or "_": most pieces are operators and digits, not worth the scan.)
    texts_.SetMarker([this](std::string_view text) {
        return std::any_of(text.begin(), text.end(), [](char c) { return IsAsciiLetter(c) || c == '_'; }) &&
               IsVolatileText(text);
    });
    PassResult pass = CheckParentheses(expr);
    if (pass.code != 0) throw CompileFailure{pass.code, pass.text};
    std::string text(expr);
    estimate = 0;
    pass = StergeSpatii(text, implicitMultiplication_, estimate);
    if (pass.code != 0) throw CompileFailure{pass.code, pass.text};
    // Tested after the blanks are removed, so an input of blanks alone also counts as empty.
    if (text.empty()) throw CompileFailure{-4, "VerifySyntaxSemanticsRule-> MATH EXPRESSION IS EMPTY"};
    // From here on the passes see lower case only: 1E3 and 1e3 look alike to FormatareaExponentei.
    text = ToLowerAscii(text);
    FormatareaExponentei(text);
    text = RemoveRedundantParentheses(text);
    pass = Parenthesize(text, estimate);
    if (pass.code != 0) throw CompileFailure{pass.code, pass.text};
    return text;
}

// Empty pieces are skipped without using up a number: "x, ,y" on an empty engine declares x as 1
// and y as 2. Starting from VarCount makes each ++index the next free one, so names are appended
// and never rename.
void TKestroComplexEval::DeclareVariables(std::string_view varNames) {
    int index = VarCount();
    std::string_view rest = TrimBlanks(varNames);
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view name = TrimBlanks(rest.substr(0, comma));
        if (!name.empty()) {
            PuneNumeVar(++index, name);
            if (hasError_) throw CompileFailure{errorCode_, errorText_};
        }
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
}

// Runs after success and failure alike. listaProc_ stays, since evaluation reads it, but shrinking
// may move its records, so no reference into it may be held across this call.
void TKestroComplexEval::EndCompile() {
    declareMode_ = 0;
    listStr_.clear();
    listStr_.shrink_to_fit();
    texts_.Clear();
    listaProc_.shrink_to_fit();
}

// Drops the program but keeps host functions, options, hasError_ and errorText_. Clearing varVect_
// discards only pointers; cells owned by the host are not destroyed by it.
void TKestroComplexEval::FreeProgram() {
    whileArray_.clear();
    ifArray_.clear();
    funcArray_.clear();
    varVect_.clear();
    varIndex_.clear();
    tempPVariantAr_.clear();
    tempPVectorAr_.clear();
    listStr_.clear();
    texts_.Clear();
    listaProc_.clear();
    mainCommands_ = CommandSequence();
    allProcedures_ = CommandSequence();
    valueStack_.clear();
    valueStackTop_ = 0;
    vectorCount_ = 0;
    // The evaluation entries test this count before touching resultVector_, so both are reset
    // together.
    expressionCount_ = 0;
    resultVector_ = nullptr;
    derivationRequested_ = false;
    dependsOnVariables_ = false;
    isLinear_ = true;
    mathExpressionString_.clear();
    derivativeExpressionString_.clear();
    derivativeVariable_.clear();
    errorCode_ = 0;
    AfterFree();
}

void TKestroComplexEval::Free() {
    // Cleared before FreeProgram, so an error raised while freeing survives for the caller to
    // test.
    hasError_ = false;
    errorText_.clear();
    FreeProgram();
}

// The result is reset first, so after a failure it holds a default value and not the previous
// answer. Exactly one expression is accepted: none gives -1, two or more give -18.
void TKestroComplexEval::DoMathExpression(EvalValue& result) {
    result = EvalValue();
    hasError_ = false;
    errorCode_ = 0;
    mathExceptionKind_ = -1;
    if (expressionCount_ == 0) {
        SetError(-1, "DoMathExpression-> NO MATH EXPRESSION WAS PARSED");
    } else if (expressionCount_ >= 2) {
        SetError(-18, "DoMathExpression-> THERE IS A VECTOR OF MATH EXPRESSIONS");
    } else {
        Execute();
        if (!hasError_) result = *(*resultVector_)[0];
    }
    if (hasError_) FireExecuteError();
}

// Null means failure. Otherwise the vector and its cells are the engine's own: copy the values
// before evaluating or parsing again.
const std::vector<EvalValue*>* TKestroComplexEval::DoVectorOfMathExpressions() {
    hasError_ = false;
    errorCode_ = 0;
    mathExceptionKind_ = -1;
    if (expressionCount_ == 0) {
        SetError(-1, "DoVectorOfMathExpressions-> NO MATH EXPRESSION WAS PARSED");
        FireExecuteError();
        return nullptr;
    }
    Execute();
    if (hasError_) {
        FireExecuteError();
        return nullptr;
    }
    return resultVector_;
}

// The index counts from 0, while callProcedure counts from 1. The arguments are written straight
// into the operand cells of the function's call record, and the answer is read from that record's
// result cell.
void TKestroComplexEval::DoRunTimeFunction(int index, const TUserValuesArray& values, EvalValue& result) {
    result = EvalValue();
    hasError_ = false;
    if (expressionCount_ == 0) {
        SetError(-1, "DoRunTimeFunction-> NO MATH EXPRESSION WAS PARSED");
    } else if (index < 0 || index >= UserFunctionCount()) {
        SetError(-17, "DoRunTimeFunction-> VARIABLE COUNT IS DIFFERENT FOR VALUE COUNT");
    } else {
        const FuncRecord& f = funcArray_[index];
        const Procedure& call = listaProc_[f.callProcedure - 1];
        if (static_cast<int>(values.size()) != f.parameterCount) {
            SetError(-17, "DoRunTimeFunction-> VARIABLE COUNT IS DIFFERENT FOR VALUE COUNT");
        } else {
            for (std::size_t i = 0; i < values.size() && i < call.operandCount; ++i) *call.operands[i] = values[i];
            // The interpreter runs only if the native call was not made.
            if (!CalledNatively(funcArray_[index], call)) RunGuarded(f.callProcedure, "ExecuteComand");
            if (!hasError_) result = *call.result;
        }
    }
    if (hasError_) FireExecuteError();
}

// Failures here go to OnParseError, not OnExecuteError.
void TKestroComplexEval::GetDerivative(bool asMathematica, std::string& text) {
    hasError_ = false;
    text.clear();
    if (expressionCount_ == 0) {
        SetError(-1, "GetDerivative-> NO MATH EXPRESSION WAS PARSED");
    } else if (!derivationRequested_) {
        SetError(-15, "GetDerivative-> YOU MUST USE VerifySyntaxSemanticsAndDerivation METHOD");
    } else if (derivativeExpressionString_.empty()) {
        SetError(-16, "GetDerivative-> DERIVATIVE EXPRESSION WAS ERASED");
    } else {
        text = asMathematica ? WriteMathematica(derivativeExpressionString_) : derivativeExpressionString_;
        return;
    }
    FireParseError();
}

std::string TKestroComplexEval::WriteMathematica(const std::string& source) const {
    MathematicaContext context;
    context.derivativeVariable = derivativeVariable_;
    for (const TUserFuncRec& f : hostFunctions_) context.hostFunctions.push_back({f.Name, f.ArgCount});
    for (const FuncRecord& f : funcArray_) context.runTimeFunctions.push_back(f.name);
    context.expressionCount = expressionCount_;
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function.
    return numora::WriteMathematica(source, context);
}

// Both texts are dropped while the program stays runnable; GetDerivative then answers -16 until
// the next parse with a derivative.
void TKestroComplexEval::SetOriginalMathExpressionString(bool on) {
    originalMathExpressionString_ = on;
    mathExpressionString_.clear();
    derivativeExpressionString_.clear();
}

// Discards the current program, so the expression must be parsed again after the switch.
void TKestroComplexEval::SetCurrencyMode(bool on) {
    Free();
    currencyMode_ = on;
}

std::string TKestroComplexEval::HostFunctionName(int i) const {
    if (i < 0 || i >= HostFunctionCount()) return "INCORRECT FUNCTION INDEX";
    return hostFunctions_[i].Name;
}

std::string TKestroComplexEval::UserFunctionText(int i) const {
    if (i < 0 || i >= UserFunctionCount()) return "";
    return funcArray_[i].definitionText;
}

// One index range covers three groups: built-ins at 0..104, then host functions, then run-time
// functions. With 3 host functions they take 105..107, and the first run-time function is 108.
std::string TKestroComplexEval::HelpText(int i) const {
    const int hosts = HostFunctionCount();
    if (i >= 0 && i <= 104) return BuiltinHelpText(i);
    if (i >= 105 && i < 105 + hosts) {
        const TUserFuncRec& f = hostFunctions_[i - 105];
        const std::string name = ToUpperAscii(f.Name);
        if (f.ArgCount == 0) return "CONSTANT '" + name + "' IS DEFINED BY USER";
        if (f.ArgCount == kVariableArgCount)
            return "FUNCTION '" + name + "' WITH A VARIABLE NUMBER OF PARAMETERS IS DEFINED BY USER";
        // A negative count marks a volatile function without arguments, so it is shown as 0.
        return "FUNCTION '" + name + "' WITH " + std::to_string(f.ArgCount < 0 ? 0 : f.ArgCount) +
               " PARAMETERS IS DEFINED BY USER";
    }
    const int j = i - 105 - hosts;
    if (j >= 0 && j < UserFunctionCount())
        return "RUNTIME FUNCTION '" + ToUpperAscii(funcArray_[j].name) + "' WITH " +
               std::to_string(funcArray_[j].parameterCount) + " PARAMETERS IS DEFINED BY USER";
    return "INDEX MUST BE BETWEEN  0 AND " + std::to_string(104 + hosts);
}

}  // namespace numora
