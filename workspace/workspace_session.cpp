// The session's creation, its two evaluations and what they rely on: the
// function variable, the error handlers, the Format mode and the help list.

#include "workspace/workspace_session.h"

#include <cmath>
#include <exception>
#include <limits>

#include "common/ascii_text.h"
#include "engine/lexical.h"
#include "engine/value_text.h"
#include "workspace/memory_use.h"
#include "workspace/message_table.h"
#include "workspace/session_messages.h"

namespace numora::workspace {
namespace {

// The function variable's value until a tool supplies one through PrepareToolEvaluation.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The pane's lines joined with nothing between them.
std::string JoinLines(std::string_view text) {
    // Nothing replaces a removed line end: "1\r\n2" becomes "12", so separators must stand in the
    // text itself.
    std::string joined;
    joined.reserve(text.size());
    for (const char c : text) {
        if (c != '\r' && c != '\n') joined.push_back(c);
    }
    return joined;
}

// The record points to the cell and does not own or copy it, so a later write to the cell is seen
// through every record that shares it. The cell must outlive the record's use.
TUserVarRec Protected(std::string name, EvalValue* cell) {
    TUserVarRec v;
    v.Name = std::move(name);
    v.Value = cell;
    v.Protected = 1;
    return v;
}

}  // namespace

WorkspaceSession::WorkspaceSession(CalculatorFiles files, MessageHandler showMessage)
    : files_(std::move(files)),
      showMessage_(std::move(showMessage)),
      services_{&uncheckedConverter_, &emptySheets_},
      definitions_(kDefaultDefinitions),
      functionVariableCell_(std::make_unique<EvalValue>(EvalValue::Real(kNaN))),
      caption_(kCalculatorCaption) {
    // Control variables are numbered from 1, the table of defaults from 0.
    for (int i = 1; i <= kControlVariableCount; ++i) controls_.Set(i, kControlVariableDefaults[i - 1]);

    hostFunctions_ = WorkspaceHostFunctions(services_);
    definitionsEngine_ = std::make_unique<TKestroDateTimeEval>(hostFunctions_);
    expressionsEngine_ = std::make_unique<TKestroDateTimeEval>(hostFunctions_);
    cellEngine_ = std::make_unique<TKestroDateTimeEval>(hostFunctions_);
    constantsEngine_ = std::make_unique<TKestroDateTimeEval>(hostFunctions_);
    for (TKestroDateTimeEval* engine :
         {definitionsEngine_.get(), expressionsEngine_.get(), cellEngine_.get(), constantsEngine_.get()}) {
        // Attached before the first parse below, so that an error in any of the four engines has a
        // handler.
        AttachErrorHandlers(*engine);
    }
    expressionsEngine_->SetOriginalMathExpressionString(true);
    cellEngine_->SetOriginalMathExpressionString(true);

    constantsEngine_->VerifySyntaxSemantics(kControlVariableDefinitions);
    constantsEngine_->DoVectorOfMathExpressions();
    // Protection goes on only after the control variables have been defined and evaluated.
    // ResetConstantsEngine has to lift it before it can define them again.
    constantsEngine_->SetProtectVariables(true);
    constantsEngine_->SetProtectIndexedVariables(true);
    MarkSaved();
}

WorkspaceSession::~WorkspaceSession() {
    // The engines go before the cells and services they point to.
    definitionsInputs_.clear();
    expressionInputs_.clear();
    definitionsEngine_.reset();
    expressionsEngine_.reset();
    cellEngine_.reset();
    // Goes last, because the definitions engine was given pointers to this engine's cells as its
    // inputs.
    constantsEngine_.reset();
}

void WorkspaceSession::AttachErrorHandlers(TKestroComplexEval& engine) {
    // The handlers capture `this`, so the session must stay at its address as long as its engines
    // live.
    engine.OnParseError = [this](TKestroComplexEval& e) { ReportError(0, e); };
    engine.OnExecuteError = [this](TKestroComplexEval& e) { ReportError(1, e); };
}

void WorkspaceSession::ReportError(int handler, const TKestroComplexEval& engine) {
    // Replaces all earlier results with a single message, whichever engine failed.
    results_.assign(1, ErrorMessage(handler == 0 ? ErrorHandler::Parse : ErrorHandler::Execute, engine));
}

void WorkspaceSession::ShowMessage(std::string_view message) const {
    if (showMessage_) showMessage_(message);
}

void WorkspaceSession::SetUnitConverter(UnitConverter* converter) {
    // The pointer is stored without taking ownership, so the caller keeps the converter alive
    // while it is set. Null goes back to the session's own one, so services_ is never left with a
    // null converter.
    services_.converter = converter != nullptr ? converter : &uncheckedConverter_;
}

void WorkspaceSession::SetInterpolationSheets(InterpolationSheets* sheets) {
    services_.sheets = sheets != nullptr ? sheets : &emptySheets_;
}

std::string WorkspaceSession::ResultsText() const {
    std::string text;
    for (std::size_t i = 0; i < results_.size(); ++i) {
        // Line ends go between results, with none after the last, and no results give an empty
        // text.
        if (i > 0) text += "\r\n";
        text += results_[i];
    }
    return text;
}

void WorkspaceSession::Show() { EvaluateDefinitions(); }

// Has the expressions engine parse a list of constant names, then asks it whether the candidate is
// still a valid identifier. The parse replaces what that engine had compiled, so expressions must
// be parsed again afterwards, as EvaluateExpressions does.
void WorkspaceSession::CheckFunctionVariable(std::string_view candidate) {
    std::string names;
    if (constantsEngine_->ExpressionCount() == 0) {
        names = kNothingText;
    } else {
        // A candidate that is a plain name can only clash with a constant of
        // that name, so the others need not be compiled each time (a workspace
        // may hold 100,000 constants); anything else is checked against all.
        const std::string wanted = common::ToLowerAscii(common::TrimBlanks(candidate));
        // With constants "rate" and "x", the candidate " X " puts only "x" in the list, while "y"
        // finds no match and leaves the placeholder text.
        const bool plain = IsIdentifierShape(wanted);
        for (int i = 1; i <= constantsEngine_->VarCount(); ++i) {
            if (plain && common::ToLowerAscii(constantsEngine_->VarName(i)) != wanted) continue;
            if (!names.empty()) names += ',';
            names += constantsEngine_->VarName(i);
        }
        if (names.empty()) names = kNothingText;
    }
    // Every constant becomes a variable of the expressions engine, so the
    // candidate is refused when it names one.
    expressionsEngine_->VerifySyntaxSemantics(names);
    const bool accepted = expressionsEngine_->IsValidIdentName(candidate);
    // A refused candidate empties both the variable and its field, and evaluations then stop with
    // a message until a valid name is entered.
    functionVariable_ = accepted ? std::string(common::TrimBlanks(candidate)) : std::string();
    functionVariableField_ = functionVariable_;
}

void WorkspaceSession::ResetConstantsEngine() {
    constantsEngine_->SetProtectVariables(false);
    constantsEngine_->SetProtectIndexedVariables(false);
    constantsEngine_->VerifySyntaxSemantics(kControlVariableDefinitions);
    constantsEngine_->DoVectorOfMathExpressions();
    constantsEngine_->SetProtectVariables(true);
    constantsEngine_->SetProtectIndexedVariables(true);
    ConstantsEngineRebuilt();
}

void WorkspaceSession::ConstantsEngineRebuilt() {
    // The definitions and expressions engines compiled pointers to the old
    // cells; nothing may run them before the definitions are evaluated again.
    definitionsInputs_.clear();
    expressionInputs_.clear();
    constantsCount_ = 0;
    definitionsEngine_->Free();
    expressionsEngine_->Free();
    // The two flags work together: the error flag blocks evaluation, and the pending flag makes
    // the next PrepareToolEvaluation run the definitions first.
    definitionsError_ = true;
    definitionsPending_ = true;
}

void WorkspaceSession::EvaluateDefinitions() {
    // Assumes failure: the flag is cleared only near the end of EvaluateDefinitionsSteps, so each
    // early return there leaves it set.
    definitionsError_ = true;
    results_.clear();
    try {
        EvaluateDefinitionsSteps();
    } catch (const std::exception& e) {
        // Set again because an exception may also come after the steps have cleared it, while the
        // memory status is being built.
        definitionsError_ = true;
        ShowMessage(std::string(kDefinitionsExceptionPrefix) + e.what());
    }
}

// Checks the function variable, gathers the inputs, compiles and runs the definitions, then
// collects what EvaluateExpressions needs: the variables as inputs and the text of the user
// functions.
void WorkspaceSession::EvaluateDefinitionsSteps() {
    CheckFunctionVariable(functionVariableField_);
    if (functionVariable_.empty()) {
        ShowMessage(kCorrectFunctionVariable);
        return;
    }

    // The inputs: the function variable with its own cell, then every
    // constant sharing the constants engine's cell.
    expressionInputs_.clear();
    definitionsInputs_.clear();
    *functionVariableCell_ = EvalValue::Real(kNaN);
    // The function variable must be the first input, because PrepareToolEvaluation writes its
    // value through the first entry of expressionInputs_, which is filled from this engine's
    // variables.
    definitionsInputs_.push_back(Protected(functionVariable_, functionVariableCell_.get()));
    constantsCount_ = 0;
    if (const std::vector<TRecord3>* constants = constantsEngine_->Vars()) {
        for (const TRecord3& c : *constants) definitionsInputs_.push_back(Protected(c.Name, c.Value));
        constantsCount_ = static_cast<int>(constants->size());
    }

    // Each definition line ends with its own comma, so lines join with nothing between.
    std::string text = JoinLines(common::TrimBlanks(definitions_));
    text = std::string(common::TrimBlanks(text));
    if (text.empty()) text = kNothingText;

    TKestroDateTimeEval& engine = *definitionsEngine_;
    // On failure here or in the next step expressionInputs_ stays empty, so tools are refused.
    if (!engine.VerifySyntaxSemantics(text, definitionsInputs_, true)) return;
    if (engine.DoVectorOfMathExpressions() == nullptr) return;

    // Kept as one comma-separated text for the second parse in EvaluateExpressions.
    userFunctionText_.clear();
    for (int i = 0; i < engine.UserFunctionCount(); ++i) {
        if (i > 0) userFunctionText_ += ',';
        userFunctionText_ += engine.UserFunctionText(i);
    }
    if (userFunctionText_.empty()) userFunctionText_ = kNothingText;
    if (const std::vector<TRecord3>* vars = engine.Vars()) {
        // These records point into the definitions engine's cells, so they must be cleared
        // whenever that engine is freed or compiled again.
        for (const TRecord3& v : *vars) expressionInputs_.push_back(Protected(v.Name, v.Value));
    }
    definitionsError_ = false;
    memoryStatus_ = workspace::MemoryStatusText(AllocatedHeapBytes());
}

void WorkspaceSession::RefreshMemoryStatus() { memoryStatus_ = workspace::MemoryStatusText(AllocatedHeapBytes()); }

// Returns true only when the expressions can be evaluated, with the function variable's cell
// already holding the given value. Otherwise the user has been told what to correct.
bool WorkspaceSession::PrepareToolEvaluation(const EvalValue& functionVariableValue) {
    if (definitionsPending_) {
        // Cleared before the run, so definitions that fail are not evaluated again at each call;
        // the error flag refuses those calls instead.
        definitionsPending_ = false;
        EvaluateDefinitions();
    }
    if (functionVariable_.empty()) {
        ShowMessage(kCorrectFunctionVariable);
        return false;
    }
    // The check for no inputs also protects the access to the first entry below.
    if (definitionsError_ || expressionInputs_.empty()) {
        ShowMessage(kCorrectUserDefinitions);
        return false;
    }
    *expressionInputs_.front().Value = functionVariableValue;
    return true;
}

EvaluationOutcome WorkspaceSession::EvaluateExpressions() {
    results_.clear();
    if (!PrepareToolEvaluation(EvalValue::Real(kNaN))) return EvaluationOutcome::Refused;

    const std::string joined = JoinLines(expressions_);
    // The mode is set before the parse, on both engines, at each evaluation, so a change of
    // format_ takes effect here.
    const bool currency = format_ == FormatMode::Currency;
    expressionsEngine_->SetCurrencyMode(currency);
    cellEngine_->SetCurrencyMode(currency);

    TKestroDateTimeEval& engine = *expressionsEngine_;
    std::size_t firstShown = 0;
    bool parsed = engine.VerifySyntaxSemantics(joined, expressionInputs_, true);
    if (!parsed && engine.ErrorCode() == -38) {
        // A user function is called: parse again behind a block that defines
        // them all, and leave the block's own value out of the results.
        results_.clear();
        std::string withFunctions;
        withFunctions.reserve(userFunctionText_.size() + joined.size() + 5);
        withFunctions += kUserFunctionBlockOpen;
        withFunctions += userFunctionText_;
        withFunctions += kUserFunctionBlockClose;
        withFunctions += joined;
        parsed = engine.VerifySyntaxSemantics(withFunctions, expressionInputs_, true);
        // The block's value comes first: with two expressions the engine returns three values, and
        // those at index 1 and 2 are shown.
        firstShown = 1;
    }
    // A null result stands for a failed parse as well as a failed run, so both end in the branch
    // below.
    const std::vector<EvalValue*>* values = parsed ? engine.DoVectorOfMathExpressions() : nullptr;
    if (values == nullptr) {
        // With error messages on, the text that ReportError put into results_ is left in place.
        if (!errorMessages_) results_.assign(1, std::string(kErrorWord));
        return EvaluationOutcome::Message;
    }
    WriteResults(*values, firstShown);
    return EvaluationOutcome::Results;
}

void WorkspaceSession::WriteResults(const std::vector<EvalValue*>& values, std::size_t first) {
    results_.clear();
    for (std::size_t i = first; i < values.size(); ++i) {
        const EvalValue& value = *values[i];
        if (format_ == FormatMode::Scientific) {
            results_.push_back(ValueToText(value));
            continue;
        }
        try {
            // A value that is not currency gives its own line and the list goes on.
            results_.push_back(value.IsCurrency() ? CurrencyToText(value.currency) : std::string(kNotCurrency));
        } catch (const std::exception&) {
            // A failed conversion ends the list: if the second of three values throws, two lines
            // are shown.
            results_.emplace_back(kNotCurrency);
            return;
        }
    }
}

EvaluationOutcome WorkspaceSession::ChooseFormat(FormatMode mode) {
    format_ = mode;
    // The expressions are evaluated again rather than just rewritten, because the currency mode
    // also belongs to the engines.
    return EvaluateExpressions();
}

void WorkspaceSession::SetErrorMessages(bool on) {
    errorMessages_ = on;
    // Old results go, since they may hold an error written under the other setting; nothing is
    // evaluated until the next request.
    results_.clear();
}

std::string_view WorkspaceSession::FormatStatusText() const {
    return format_ == FormatMode::Currency ? kCurrencyStatus : kScientificStatus;
}

std::vector<std::string> WorkspaceSession::HelpLines() const {
    const std::string rule(kHelpRuleLength, '=');
    std::vector<std::string> lines;
    lines.emplace_back(kHelpShortcutsTitle);
    lines.push_back(rule);
    for (const auto shortcut : kHelpShortcuts) lines.emplace_back(shortcut);
    lines.emplace_back();
    lines.emplace_back(kHelpFunctionsTitle);
    lines.push_back(rule);
    const TKestroDateTimeEval& engine = *definitionsEngine_;
    // Both ends are included: a HelpCount of 3 gives four lines, numbered 0 to 3.
    for (int n = 0; n <= engine.HelpCount(); ++n) {
        lines.push_back(std::to_string(n) + std::string(kHelpNumberSeparator) + engine.HelpText(n));
    }
    lines.push_back(rule);
    return lines;
}

}  // namespace numora::workspace
