// `AddConst`: the constant editor's add-or-replace, the one way a constant is
// created or changed. The new constant is tried in the editor's own engine
// against the constants before it, then with all of them, before the list
// and the constants engine take it.

#include <array>
#include <cmath>

#include "common/ascii_text.h"
#include "constants/constants_list.h"
#include "constants/constants_messages.h"
#include "engine/value_text.h"
#include "workspace/tolerant_equality.h"

namespace numora::constants {
namespace {

std::string JoinLines(std::string_view text) {
    std::string joined;
    for (const char c : text) {
        if (c != '\r' && c != '\n') joined.push_back(c);
    }
    return joined;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += ',';
        text += names[i];
    }
    return text;
}

ConstantChange Refused(std::string message) {
    ConstantChange change;
    change.messages.push_back(std::move(message));
    return change;
}

}  // namespace

ConstantChange ConstantsList::AddConst(int row, std::string_view name, std::string_view expression,
                                       std::string_view description) {
    FlushAppended();
    if (!loading_ && row == RowCount() && AppendCertainNow(name, expression, description)) {
        ConstantChange change;
        change.stored = true;
        return change;
    }
    ConstantChange change = AddConstNow(row, name, expression, description);
    if (loading_) SyncLoading();
    return change;
}

bool ConstantsList::TakesDefinitions(TKestroComplexEval& engine, const std::string& definitions,
                                     const std::string& names) {
    engine.SetProtectVariables(false);
    engine.SetProtectIndexedVariables(false);
    if (!engine.VerifySyntaxSemantics(definitions, names, false) || engine.DoVectorOfMathExpressions() == nullptr) {
        return false;
    }
    for (const TRecord3& v : *engine.Vars()) {
        if (v.Value->IsNull()) return false;
    }
    return true;
}

void ConstantsList::CheckEditorTakesRows() {
    const Definitions d = DefinitionsOf(rows_);
    // The silent engine of the editor's kind: the check shows nothing.
    editorTakesRows_ = TakesDefinitions(probe_, d.text, d.names);
}

ConstantChange ConstantsList::AddConstNow(int row, std::string_view nameField, std::string_view expressionField,
                                          std::string_view description) {
    const int count = ConstantCount();
    if (row < 1 || row > count + 1) return Refused(std::string(kInvalidRowNumber));
    const std::size_t r = static_cast<std::size_t>(row);
    const std::string name(common::TrimBlanks(nameField));
    const std::string expression = JoinLines(expressionField);
    TKestroDateTimeEval& constantsEngine = session_.ConstantsEngine();

    editor_.SetProtectVariables(true);
    editor_.SetProtectIndexedVariables(true);

    // The other constants' names must still declare; the new name must be new beside them.
    std::vector<std::string> others;
    for (std::size_t i = 1; i < rows_.size(); ++i) {
        if (i != r) others.push_back(rows_[i].name);
    }
    const std::string othersText = Joined(others);
    if (!editor_.VerifySyntaxSemantics("Null", othersText, false)) {
        return Refused(std::string(kInvalidConstantName) + othersText);
    }
    if (!editor_.IsValidIdentName(name)) return Refused(editor_.ErrorText());

    std::vector<std::string> names;
    for (std::size_t i = 1; i < rows_.size(); ++i) names.push_back(i == r ? name : rows_[i].name);
    if (r == rows_.size()) names.push_back(name);
    const std::string namesText = Joined(names);

    // The expression alone, against the current values of the other constants.
    const std::string invalidExpression = std::string(kInvalidExpression) + std::string(expressionField);
    if (!editor_.VerifySyntaxSemantics(expression, namesText, false)) return Refused(invalidExpression);
    const std::vector<TRecord3>* editorVars = editor_.Vars();
    const std::vector<TRecord3>* constantVars = constantsEngine.Vars();
    if (editorVars != nullptr && constantVars != nullptr) {
        for (std::size_t i = 0; i < editorVars->size() && i < constantVars->size(); ++i) {
            if (i + 1 != r) *(*editorVars)[i].Value = *(*constantVars)[i].Value;
        }
    }
    EvalValue value;
    editor_.DoMathExpression(value);
    if (editor_.HasError() || value.IsNull()) return Refused(invalidExpression);

    // All constants in order, the new one in its place.
    std::string definitions;
    for (std::size_t i = 1; i <= names.size(); ++i) {
        if (i > 1) definitions += ',';
        definitions += names[i - 1] + "=" + (i == r ? expression : rows_[i].expression);
    }
    const std::string invalidDefinition = std::string(kInvalidExpression) + name + "=" + expression;
    if (!TakesDefinitions(editor_, definitions, namesText)) return Refused(invalidDefinition);
    editorVars = editor_.Vars();

    // A control variable takes only a real value that passes its setter's check.
    std::array<double, workspace::kControlVariableCount> remembered{};
    for (int l = 1; l <= workspace::kControlVariableCount; ++l) remembered[l - 1] = session_.ControlVariable(l);
    if (row <= workspace::kControlVariableCount) {
        if (!value.IsReal()) return Refused(invalidDefinition);
        ConstantChange change;
        for (int l = 1; l <= workspace::kControlVariableCount && static_cast<std::size_t>(l) <= editorVars->size();
             ++l) {
            const TRecord3& v = (*editorVars)[static_cast<std::size_t>(l - 1)];
            session_.SetControlVariable(l, v.Value->IsReal() ? v.Value->real : std::nan(""));
            if (!workspace::TolerantEqual(EvalValue::Real(session_.ControlVariable(l)), *v.Value)) {
                change.messages.push_back(std::string(kInvalidValue) + v.Name + std::string(kInvalidValueSeparator) +
                                          ValueToText(*v.Value));
            }
        }
        if (!change.messages.empty()) {
            for (int l = 1; l <= workspace::kControlVariableCount; ++l) session_.SetControlVariable(l, remembered[l - 1]);
            return change;
        }
    }

    const std::vector<ConstantsListRow> previous = rows_;
    if (r == rows_.size()) rows_.emplace_back();
    rows_[r].name = name;
    rows_[r].expression = expression;
    rows_[r].description = std::string(description);
    if (value.IsReal()) session_.SetControlVariable(row, value.real);

    ConstantChange change;
    if (!RebuildConstantsEngine(true)) {
        // The editor's engine lacks the date and time functions, so a name or
        // text it accepts can still fail here; the list and the constants
        // engine go back to what they were, together.
        change.messages.emplace_back(kRebuildFailed);
        rows_ = previous;
        for (int l = 1; l <= workspace::kControlVariableCount; ++l) session_.SetControlVariable(l, remembered[l - 1]);
        RebuildConstantsEngine(true);
        Refresh();
        return change;
    }

    editorTakesRows_ = true;
    session_.CheckFunctionVariable(session_.FunctionVariable());
    session_.CheckFunctionVariable(session_.FunctionVariableField());
    session_.SetDefinitionsPending();
    change.stored = true;
    return change;
}

}  // namespace numora::constants
