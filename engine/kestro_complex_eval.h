#pragma once
// TKestroComplexEval: compiles comma-separated expression text into a flat list
// of procedures over value cells and evaluates it. It never throws to its
// caller: failures set HasError, ErrorCode, ErrorText and MathExceptionKind and
// fire OnParseError or OnExecuteError.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/builtins.h"
#include "engine/derivative/derivative_rules.h"
#include "engine/eval_value.h"
#include "engine/host_function.h"
#include "engine/native/native_code.h"
#include "engine/record_texts.h"

namespace numora {

class TKestroComplexEval;
using EngineEvent = std::function<void(TKestroComplexEval&)>;
using ForeignCallEvent = std::function<void(EvalValue* const* args, int count)>;
using ForeignResultEvent = std::function<void(EvalValue& result)>;

using PComand = std::vector<std::int32_t>;

class TKestroComplexEval {
public:
    static constexpr std::uint32_t kMaxLoopIterations = 100000;
    static constexpr std::uint32_t kMaxRecursionDepth = 200;
    static constexpr int kMaxHostFunctions = 65431;
    // Runs of a command sequence after which it is turned into machine code.
    static constexpr std::uint32_t kNativeCodeThreshold = 64;

    TKestroComplexEval();
    explicit TKestroComplexEval(const TUserFuncArray& hostFunctions);
    virtual ~TKestroComplexEval();
    TKestroComplexEval(const TKestroComplexEval&) = delete;
    TKestroComplexEval& operator=(const TKestroComplexEval&) = delete;

    // Parsing. Each discards the previous program first.
    bool VerifySyntaxSemantics(std::string_view expr, std::string_view varNames, bool allowNewVars);
    bool VerifySyntaxSemantics(std::string_view expr);
    bool VerifySyntaxSemantics(std::string_view expr, const TUserVarArray& vars, bool allowNewVars);
    // Compiles `expr` as if it had been written at the end of the last parsed
    // text, with `newVarNames` declared after its variables and no new
    // variables allowed otherwise: the earlier expressions keep their cells and
    // procedures. On a freed engine it is the first form's parse. Only with
    // the original text kept, of plain expressions (no run-time functions,
    // branches or loops) and no derivative. False, with the program freed and
    // no event fired, whenever that does not hold or the text fails: the
    // caller parses the whole text again.
    bool AppendExpressions(std::string_view expr, std::string_view newVarNames);
    // Parses as the first form and builds the derivative text with respect to `derivVar`.
    bool VerifySyntaxSemanticsAndDerivation(std::string_view expr, std::string_view varNames, bool allowNewVars,
                                            std::string_view derivVar);
    // The derivative text in engine syntax, or in Mathematica 4.1 notation.
    void GetDerivative(bool asMathematica, std::string& text);

    // Evaluation.
    void DoMathExpression(EvalValue& result);
    // The result cells in expression order, or nullptr on error. Valid until the next parse or Free.
    const std::vector<EvalValue*>* DoVectorOfMathExpressions();
    void DoRunTimeFunction(int index, const TUserValuesArray& values, EvalValue& result);

    // Identifiers and variables.
    bool IsValidIdentName(std::string_view name);
    void PuneNumeVar(int index, std::string_view name);
    void PuneNumePointerVar(int index, std::string_view name, std::uint8_t isProtected, EvalValue* cell);

    void Free();

    // Queries.
    int VarCount() const { return static_cast<int>(varVect_.size()); }
    const std::string& VarName(int i) const { return varVect_[i - 1].Name; }
    // nullptr when nothing has been compiled since the last Free.
    const std::vector<TRecord3>* Vars() const { return vectorCount_ > 0 ? &varVect_ : nullptr; }
    int HostFunctionCount() const { return static_cast<int>(hostFunctions_.size()); }
    std::string HostFunctionName(int i) const;
    int UserFunctionCount() const { return static_cast<int>(funcArray_.size()); }
    std::string UserFunctionText(int i) const;
    int HelpCount() const { return 104 + HostFunctionCount() + UserFunctionCount(); }
    std::string HelpText(int i) const;
    static std::string TypeInfoText() { return "COMPLEX, DOUBLE, CURRENCY, BOOLEAN, DATETIME"; }

    bool HasError() const { return hasError_; }
    std::int32_t ErrorCode() const { return errorCode_; }
    const std::string& ErrorText() const { return errorText_; }
    std::int32_t MathExceptionKind() const { return mathExceptionKind_; }
    std::int32_t ExpressionCount() const { return expressionCount_; }
    bool IsLinear() const { return isLinear_; }
    bool DependsOnVariables() const { return dependsOnVariables_; }
    const std::string& MathExpressionString() const { return mathExpressionString_; }
    const std::string& DerivativeExpressionString() const { return derivativeExpressionString_; }
    const std::string& DerivativeVariable() const { return derivativeVariable_; }

    // Options.
    bool OriginalMathExpressionString() const { return originalMathExpressionString_; }
    void SetOriginalMathExpressionString(bool on);
    bool CurrencyMode() const { return currencyMode_; }
    void SetCurrencyMode(bool on);
    bool ImplicitMultiplication() const { return implicitMultiplication_; }
    void SetImplicitMultiplication(bool on) { implicitMultiplication_ = on; }
    bool ProtectVariables() const { return protectVariables_; }
    void SetProtectVariables(bool on) { protectVariables_ = on; }
    bool ProtectIndexedVariables() const { return protectIndexedVariables_; }
    void SetProtectIndexedVariables(bool on) { protectIndexedVariables_ = on; }
    bool PowerAsOperator() const { return powerAsOperator_; }
    void SetPowerAsOperator(bool on) { powerAsOperator_ = on; }
    // Machine code for sequences run often (on by default where this build and
    // processor can make it, unless NUMORA_NO_JIT is set): the same results as
    // the interpreter, faster. Off: the interpreter runs everything.
    bool UseNativeCode() const { return useNativeCode_; }
    void SetUseNativeCode(bool on);
    // How many command sequences run as machine code now.
    int NativeCodeCount() const;

    // The random generator of this engine (seeded from the clock at construction).
    void SetRandomSeed(std::uint32_t seed) { random_.Seed(seed); }
    // The same generator, for a host that draws sample values the way `random` does.
    RandomGenerator& Random() { return random_; }

    EngineEvent OnParseError;
    EngineEvent OnExecuteError;
    ForeignCallEvent OnForeignCall;
    ForeignResultEvent OnForeignResult;

    // One step of a command sequence, resolved for the evaluation loop: the common
    // real operations run inline, everything else through the general procedure runner.
    struct FastOp {
        std::uint8_t code = 0;
        const EvalValue* a = nullptr;
        const EvalValue* b = nullptr;
        EvalValue* result = nullptr;
        std::int32_t procedure = 0;
    };

protected:
    // Called as the last step of Free, for derived engines.
    virtual void AfterFree() {}

private:
    struct Procedure {
        EvalValue** operands = nullptr;
        EvalValue* result = nullptr;
        std::uint32_t operandCount = 0;
        std::uint16_t kind = 0;
        std::int32_t control = -1;  // index into ifArray_ / whileArray_ for if and while
    };
    // Procedure numbers to run in order, and the same sequence resolved for speed.
    struct CommandSequence {
        PComand numbers;
        std::vector<FastOp> fast;
        // Every step has an inline form and none reads a cell that it or a later
        // step writes: when the inputs hold Real values on entry, every step sees
        // Real operands, and running again from the start gives the same values.
        bool allInline = false;
        std::vector<const EvalValue*> inputs;  // the distinct cells read and never written
        // Made after kNativeCodeThreshold runs; 0 once made or given up.
        mutable std::unique_ptr<NativeCode> native;
        mutable std::uint32_t nativeCountdown = 0;
        bool empty() const { return numbers.empty(); }
    };
    // Machine code, when the sequence has it and the run stays in the finite reals;
    // false: the interpreter runs it all again from the start.
    static bool RanNative(const CommandSequence& commands) { return commands.native && commands.native->Run(); }
    struct IfRecord {
        std::int32_t procedureNumber;
        CommandSequence condition, thenBranch, elseBranch;
        bool hasElse;
    };
    struct WhileRecord { std::int32_t procedureNumber; CommandSequence test, body; };
    struct FuncRecord {
        std::string name;
        std::string definitionText;
        std::int32_t callProcedure = 0;
        std::int32_t parameterCount = 0;
        std::vector<EvalValue*> parameters;
        std::vector<EvalValue*>* bodyResult = nullptr;
        CommandSequence bodyCommands;
        // No procedure outside the body reads the cells the body writes, so an
        // outermost call need not save and restore them.
        bool bodyCellsPrivate = false;
        // The first call's operand cells are the parameters themselves, so a host's
        // call (DoRunTimeFunction) saves and restores values that nothing changes.
        bool callPassesParameters = false;
        std::uint32_t callDepth = 0;
        bool defined = false;
    };
    // A record's derivative text, held apart: only a compile that derives
    // fills it, and a long list's records stay small without it.
    class DerivTextSlot {
    public:
        DerivTextSlot() = default;
        DerivTextSlot(const DerivTextSlot& o) : text_(o.text_ ? std::make_unique<DerivText>(*o.text_) : nullptr) {}
        DerivTextSlot(DerivTextSlot&&) noexcept = default;
        DerivTextSlot& operator=(const DerivTextSlot& o) {
            if (this != &o) text_ = o.text_ ? std::make_unique<DerivText>(*o.text_) : nullptr;
            return *this;
        }
        DerivTextSlot& operator=(DerivTextSlot&&) noexcept = default;
        DerivTextSlot& operator=(DerivText text) {
            text_ = std::make_unique<DerivText>(std::move(text));
            return *this;
        }
        operator const DerivText&() const {  // NOLINT: reads as the text itself
            static const DerivText kEmpty;
            return text_ ? *text_ : kEmpty;
        }

    private:
        std::unique_ptr<DerivText> text_;
    };
    // A reduced piece of the text during compilation.
    struct TRecord1 {
        int text = -1;  // in texts_
        DerivTextSlot derivativeText;
        std::vector<EvalValue*>* values = nullptr;
        bool dependsOnVariables = false;
        bool notAssignable = true;
        bool isStatic = true;
        int variable = 0;  // 1-based variable number for a plain variable leaf
        bool isList = false;
        // Procedure numbers, and (negative, see CommandsOf) earlier records whose commands run there.
        PComand commands;
        PComand elements;
        int count() const { return static_cast<int>(values->size()); }
        EvalValue* cell() const { return (*values)[0]; }
    };
    struct CompileFailure {
        std::int32_t code;
        std::string text;
    };

    // Construction.
    void CopyHostFunctions(const TUserFuncArray& table);

    // Error state.
    void SetError(std::int32_t code, std::string text);
    void FireParseError();
    void FireExecuteError();

    // Parse.
    bool VerifySyntaxSemanticsRule(std::string_view expr, std::string_view varNames,
                                   bool allowNewVars, const TUserVarArray* vars,
                                   const std::string_view* derivVar = nullptr);
    // The text passes before compilation: checked, blanks removed, lower case,
    // exponent literals as records, fully parenthesised. Throws CompileFailure.
    std::string PreparedText(std::string_view expr, int& estimate);
    // Declares the comma-separated names after the existing variables.
    void DeclareVariables(std::string_view varNames);
    // Ends a compile: the compiler's scratch records and texts go.
    void EndCompile();
    std::string WriteMathematica(const std::string& source) const;
    // The operand for a derivative rule; its text (spelled out into `text`) only `withText`.
    DerivOperand OperandForDerivative(int record, std::string& text, bool withText = true) const;
    void SetCallDerivative(TRecord1& call, int code, int argRecord, bool folded);
    void FreeProgram();
    void FormatareaExponentei(std::string& text);
    void Compile(std::string& text);
    int CompileSegment(const std::string& segment, int mode, bool definedNext);
    int CompileOperation(const std::string& segment, int position);
    int CompileCall(const std::string& name, int argRecord, bool definedNext);
    int CompileBuiltinCall(int code, int text, int argRecord);
    int CompileIf(int text, int argRecord, const std::vector<int>& args);
    int CompileWhile(int text, int argRecord, const std::vector<int>& args);
    std::vector<int> CallArguments(int argRecord) const;
    TRecord1 CallRecord(int text, int argRecord);
    int CompileHostCall(int index, int text, int argRecord);
    int CompileRunTimeCall(int index, int text, int argRecord, bool definedNext = false);
    int CompileList(const std::string& segment);
    int ResolveOperand(const std::string& text);
    int EvalString(const std::string& text);
    int EvalExpres(int left, int right, char op, int text);
    void DefineRunTimeFunction(int left, int right);
    bool TryPowerQuotient(int right, EvalValue*& numerator, EvalValue*& denominator);
    int FindRecordByText(const std::string& text) const;
    int FindRecordByText(int text) const;
    std::string TextOf(int record) const { return texts_.Text(listStr_[record].text); }
    // Adds the commands of `record` to `to` (as a reference when there is more than one).
    void AppendCommands(PComand& to, int record) const;
    // The commands of `record` with every reference to an earlier record expanded.
    PComand CommandsOf(int record) const;
    bool IsVolatileText(std::string_view text) const;
    int NewRecord(TRecord1 record);
    std::vector<EvalValue*>* NewVector(std::size_t size);
    EvalValue* NewCell(const EvalValue& value = EvalValue());
    int NewConstantRecord(const std::string& text, const EvalValue& value);
    int EmitProcedure(std::uint16_t kind, const std::vector<EvalValue*>& operands, EvalValue* result);
    std::string ExpandPlaceholders(std::string_view text) const;
    int FindHostFunction(std::string_view lowerName) const;
    int FindRunTimeFunction(std::string_view lowerName) const;
    int FindVariable(std::string_view lowerName) const;
    std::string CallableName(std::uint16_t kind) const;

    // Identifiers.
    bool CheckIdentName(std::string_view name, bool expandPlaceholders);
    bool DeclareVariable(int index, std::string_view name, bool trim, bool pointerForm,
                         std::uint8_t isProtected, EvalValue* cell);

    // Execution.
    void Execute();
    void ExecuteComand(const CommandSequence& commands);
    void RunSequence(const CommandSequence& commands, const char* loopName);
    void RunGuarded(std::int32_t number, const char* loopName);
    void PrepareFastPrograms();
    bool BodyCellsArePrivate(const FuncRecord& f) const;
    void Resolve(CommandSequence& sequence) const;
    std::vector<NativeStep> NativeStepsOf(const CommandSequence& sequence) const;
    template <class F> void ForEachSequence(F f) const;
    void RunProcedure(std::int32_t number);
    void CallHostFunction(int index, EvalValue* const* args, int count, EvalValue& result);
    void CallRunTimeFunction(FuncRecord& f, const Procedure& p);
    bool CalledNatively(FuncRecord& f, const Procedure& call);
    void RunIf(const Procedure& p);
    void RunWhile(const Procedure& p);
    void PushCells(const CommandSequence& commands);
    void PopCells(const CommandSequence& commands);
    void ReportProcedureFailure(std::int32_t number, const char* loopName);
    void ExceptieMatematica(std::int32_t number, int kind);
    std::string ProcedureDetail(const Procedure& p) const;

    TUserFuncArray hostFunctions_;
    std::vector<WhileRecord> whileArray_;
    std::vector<IfRecord> ifArray_;
    std::vector<FuncRecord> funcArray_;
    std::deque<EvalValue> tempPVariantAr_;
    std::deque<std::vector<EvalValue*>> tempPVectorAr_;
    std::vector<TRecord1> listStr_;
    RecordTexts texts_;
    std::vector<EvalValue> valueStack_;
    std::size_t valueStackTop_ = 0;
    std::vector<TRecord3> varVect_;
    // Lower-case name -> position (from 1) in varVect_, and -> index in
    // hostFunctions_: a text with many names looks each up in constant time.
    // Looked up by the texts the compiler holds, without a copy of each.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using NameIndex = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;
    NameIndex varIndex_;
    NameIndex hostIndex_;
    std::vector<Procedure> listaProc_;
    std::size_t vectorCount_ = 0;
    std::int32_t expressionCount_ = 0;
    int declareMode_ = 0;
    std::int32_t errorCode_ = 0;
    std::int32_t mathExceptionKind_ = -1;
    std::vector<EvalValue*>* resultVector_ = nullptr;
    std::string mathExpressionString_;
    std::string derivativeExpressionString_;
    std::string derivativeVariable_;
    std::string errorText_;
    bool dependsOnVariables_ = false;
    bool isLinear_ = true;
    bool powerAsOperator_ = true;
    bool derivationRequested_ = false;
    bool hasError_ = false;
    bool implicitMultiplication_ = false;
    bool originalMathExpressionString_ = true;
    bool currencyMode_ = false;
    bool protectIndexedVariables_ = false;
    bool protectVariables_ = false;
    bool useNativeCode_;
    CommandSequence mainCommands_;
    CommandSequence allProcedures_;  // the straight-line order, 1..N
    int nesting_ = 0;  // native call depth of the executor, guards the machine stack
    RandomGenerator random_;
};

}  // namespace numora
