// The check every new name passes, and the declaration of variables.

#include "engine/builtin_table.h"
#include "engine/kestro_complex_eval.h"
#include "engine/lexical.h"

namespace numora {

// Clears hasError_ and leaves it false even when the name is refused: the answer is the return
// value. errorCode_ and errorText_ are written only on a refusal, so they say something about this
// name only after false.
bool TKestroComplexEval::IsValidIdentName(std::string_view name) {
    hasError_ = false;
    return CheckIdentName(name, true);
}

// Tests a cleaned copy of the name: trimmed, in lower case and without outer parentheses, so the
// lookups below ignore case. The first rule broken decides the code.
bool TKestroComplexEval::CheckIdentName(std::string_view rawName, bool expand) {
    std::string name = ToLowerAscii(TrimBlanks(rawName));
    if (expand) name = ExpandPlaceholders(name);
    name = StripOuterParentheses(RemoveRedundantParentheses(name));
    // Leaves hasError_ alone; the callers that treat a refusal as an error raise it themselves.
    const auto refuse = [&](std::int32_t code, std::string text) {
        errorCode_ = code;
        errorText_ = std::move(text);
        return false;
    };
    if (name.empty()) return refuse(-5, "IsValidIdentName-> IDENTIFIER NAME CANNOT BE EMPTY");
    if (!IsIdentifierShape(name))
        return refuse(-7, "IsValidIdentName-> IDENTIFIER IS NOT A VALID NAME : " + name);
    if (name.size() >= 256) return refuse(-6, "IsValidIdentName-> IDENTIFIER LENGTH MUST BE LESS THAN 256: " + name);
    if (FindBuiltin(name) > 0) return refuse(-8, "IsValidIdentName-> IDENTIFIER CANNOT BE A RESERVED NAME: " + name);
    // Variables are numbered from 1, so 0 means absent, while the two function lookups below count
    // from 0.
    if (FindVariable(name) > 0) return refuse(-9, "IsValidIdentName-> IDENTIFIER NAME ALREADY EXIST : " + name);
    if (FindHostFunction(name) >= 0 || FindRunTimeFunction(name) >= 0)
        return refuse(-10, "IsValidIdentName-> DUBLICATING USER IDENTIFIER NAME: " + name);
    return true;
}

// The outcome is visible only through hasError_, which callers must test after each call.
void TKestroComplexEval::PuneNumeVar(int index, std::string_view name) {
    DeclareVariable(index, name, true, false, 0, nullptr);
}

void TKestroComplexEval::PuneNumePointerVar(int index, std::string_view name, std::uint8_t isProtected,
                                            EvalValue* cell) {
    DeclareVariable(index, name, false, true, isProtected, cell);
}

// An index from 1 to the count renames that variable and resets its value; count + 1 appends. With
// 3 variables, 4 appends and 5 is refused, so numbering has no gaps.
bool TKestroComplexEval::DeclareVariable(int index, std::string_view name, bool trim, bool pointerForm,
                                         std::uint8_t isProtected, EvalValue* cell) {
    errorText_.clear();
    const bool valid = CheckIdentName(name, true);
    hasError_ = !valid;
    if (!valid) return false;
    const std::string stored(trim ? TrimBlanks(name) : name);
    const char* op = pointerForm ? "PuneNumePointerVar" : "PuneNumeVar";
    const int count = VarCount();
    if (index >= 1 && index <= count) {
        TRecord3& v = varVect_[index - 1];
        // The old key is removed only if it leads to this variable.
        if (const auto old = varIndex_.find(ToLowerAscii(v.Name)); old != varIndex_.end() && old->second == index) {
            varIndex_.erase(old);
        }
        v.Name = stored;
        varIndex_.try_emplace(ToLowerAscii(stored), index);
        *v.Value = EvalValue();
        return true;
    }
    if (index != count + 1) {
        hasError_ = true;
        errorText_ = count > 0 ? std::string(op) + "-> VARIABLE INDEX MUST BE BETWEEN 1 AND " + std::to_string(count + 1)
                               : std::string(op) + "-> NO VARIABLES EXIST";
        return false;
    }
    TRecord3 v;
    v.Name = stored;
    if (pointerForm) {
        v.Protected = isProtected;
        if (cell) {
            v.Value = cell;
            v.HostOwned = 1;
        }
    } else {
        // The last character picks the option: x1 follows protectIndexedVariables_, x follows
        // protectVariables_.
        const bool indexed = !stored.empty() && IsAsciiDigit(stored.back());
        v.Protected = (indexed ? protectIndexedVariables_ : protectVariables_) ? 1 : 0;
    }
    if (!v.Value) v.Value = NewCell();
    // Must come before the push, which moves the name out of v.
    varIndex_.try_emplace(ToLowerAscii(v.Name), count + 1);
    varVect_.push_back(std::move(v));
    return true;
}

}  // namespace numora
