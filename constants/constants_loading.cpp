// Loading a workspace appends its constants one by one through `AddConst`,
// which checks and rebuilds every constant each time: n constants would cost
// n^2. Here a constant that `AddConst` would certainly take (a new name and
// a plain expression of earlier constants, tried in an engine of the
// editor's kind) is appended at once, and the constants engine is rebuilt
// once for all of them. Anything else goes through `AddConst` itself.

#include "common/ascii_text.h"
#include "constants/constants_list.h"
#include "engine/lexical.h"
#include "engine/value_text.h"

namespace numora::constants {
namespace {

constexpr std::size_t kMaxNameLength = 255;

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Arithmetic on numbers, names and calls: no assignment, definition, date
// literal or text, and no comma outside a call's parentheses (it would add
// expressions to the constants engine's text).
bool IsPlainExpressionText(std::string_view text) {
    int depth = 0;
    for (const char c : text) {
        if (IsNameChar(c) || c == '.' || c == ' ') continue;
        switch (c) {
            case '+': case '-': case '*': case '/': case '^': break;
            case '(': ++depth; break;
            case ')':
                if (--depth < 0) return false;
                break;
            case ',':
                if (depth == 0) return false;
                break;
            default: return false;
        }
    }
    return depth == 0;
}

// Names in the text, folded to lower case.
std::vector<std::string> NamesIn(std::string_view text) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < text.size();) {
        if (!IsNameChar(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && IsNameChar(text[i])) ++i;
        names.push_back(common::ToLowerAscii(text.substr(start, i - start)));
    }
    return names;
}

}  // namespace

void ConstantsList::StartLoading() {
    if (hostNames_.empty()) {
        for (const TKestroComplexEval* engine : {static_cast<const TKestroComplexEval*>(&probe_),
                                                 static_cast<const TKestroComplexEval*>(&dateTimeProbe_)}) {
            for (int i = 0; i < engine->HostFunctionCount(); ++i) {
                hostNames_.insert(common::ToLowerAscii(engine->HostFunctionName(i)));
            }
        }
    }
    loading_.emplace();
    SyncLoading();
}

void ConstantsList::SyncLoading() {
    Loading& l = *loading_;
    l.values.clear();
    l.rowByName.clear();
    if (const std::vector<TRecord3>* vars = session_.ConstantsEngine().Vars()) {
        for (const TRecord3& v : *vars) l.values.push_back(*v.Value);
    }
    for (std::size_t r = 1; r < rows_.size(); ++r) {
        l.rowByName.try_emplace(common::ToLowerAscii(common::TrimBlanks(rows_[r].name)), r);
    }
    l.pendingFrom = rows_.size();
}

bool ConstantsList::AppendCertain(const workspace::ConstantRow& constant) {
    Loading& l = *loading_;
    // The engine's values must be the rows' values, one for one.
    if (l.values.size() + 1 != rows_.size()) return false;

    const std::string name(common::TrimBlanks(constant.name));
    std::string expression;
    for (const char c : constant.expression) {
        if (c != '\r' && c != '\n') expression.push_back(c);
    }
    const std::string key = common::ToLowerAscii(name);
    if (name.empty() || name.size() > kMaxNameLength || !IsIdentifierShape(name)) return false;
    if (l.rowByName.contains(key)) return false;
    // Reserved and host-function names, in the editor's engine and in the
    // date/time engine the constants live in.
    probe_.Free();
    dateTimeProbe_.Free();
    if (!probe_.IsValidIdentName(name) || !dateTimeProbe_.IsValidIdentName(name)) return false;

    if (!IsPlainExpressionText(expression)) return false;
    for (const std::string& word : NamesIn(expression)) {
        // Its own name has no value yet; "random" and the host functions
        // answer differently each time or read the session.
        if (word == key || word == "random" || hostNames_.contains(word)) return false;
    }

    // Every unknown name becomes a variable; each must be an earlier constant.
    probe_.SetProtectVariables(true);
    probe_.SetProtectIndexedVariables(true);
    if (!probe_.VerifySyntaxSemantics(expression) || probe_.ExpressionCount() != 1) return false;
    if (const std::vector<TRecord3>* vars = probe_.Vars()) {
        for (const TRecord3& v : *vars) {
            const auto row = l.rowByName.find(common::ToLowerAscii(v.Name));
            if (row == l.rowByName.end()) return false;
            *v.Value = l.values[row->second - 1];
        }
    }
    EvalValue value;
    probe_.DoMathExpression(value);
    if (probe_.HasError() || value.IsNull()) return false;

    rows_.push_back({{}, name, {}, expression, constant.description});
    l.values.push_back(value);
    l.rowByName.emplace(key, rows_.size() - 1);
    return true;
}

void ConstantsList::FlushAppended() {
    if (!loading_ || loading_->pendingFrom >= rows_.size()) return;
    Loading& l = *loading_;
    bool same = RebuildConstantsEngine(true);
    if (same) {
        const std::vector<TRecord3>* vars = session_.ConstantsEngine().Vars();
        for (std::size_t r = l.pendingFrom; same && r < rows_.size(); ++r) {
            same = vars != nullptr && r <= vars->size() &&
                   ValueToText(*(*vars)[r - 1].Value) == ValueToText(l.values[r - 1]);
        }
    }
    if (same) {
        session_.CheckFunctionVariable(session_.FunctionVariable());
        session_.CheckFunctionVariable(session_.FunctionVariableField());
        session_.SetDefinitionsPending();
        l.pendingFrom = rows_.size();
        return;
    }
    // Not what the editor would have done: do exactly that instead.
    std::vector<ConstantsListRow> appended(rows_.begin() + static_cast<std::ptrdiff_t>(l.pendingFrom), rows_.end());
    rows_.resize(l.pendingFrom);
    RebuildConstantsEngine(true);
    std::optional<Loading> kept = std::move(loading_);
    loading_.reset();
    for (const ConstantsListRow& row : appended) {
        for (const std::string& message : AddConstNow(RowCount(), row.name, row.expression, row.description).messages) {
            session_.ShowMessage(message);
        }
    }
    loading_ = std::move(kept);
    SyncLoading();
}

bool ConstantsList::AppendCertainNow(std::string_view name, std::string_view expression,
                                     std::string_view description) {
    if (!editorTakesRows_ || !EngineMatchesRows()) return false;
    StartLoading();
    const std::size_t row = rows_.size();
    const bool certain =
        AppendCertain({std::string(name), std::string(expression), std::string(description)});
    const EvalValue expected = certain ? loading_->values.back() : EvalValue();
    loading_.reset();
    if (!certain) return false;
    const std::vector<TRecord3>* vars = nullptr;
    if (AppendToConstantsEngine() || RebuildConstantsEngine(true)) vars = session_.ConstantsEngine().Vars();
    if (vars == nullptr || vars->size() < row || ValueToText(*(*vars)[row - 1].Value) != ValueToText(expected)) {
        // Not what the editor's own steps would give: let them decide.
        rows_.resize(row);
        RebuildConstantsEngine(true);
        return false;
    }
    session_.CheckFunctionVariable(session_.FunctionVariable());
    session_.CheckFunctionVariable(session_.FunctionVariableField());
    session_.SetDefinitionsPending();
    return true;
}

}  // namespace numora::constants
