// The delete dialog's "&Ok": removes a block of user constants unless a
// constant outside the block depends on one inside it.

#include <charconv>
#include <cmath>
#include <optional>

#include "common/ascii_text.h"
#include "common/field_integer.h"
#include "constants/constants_list.h"
#include "constants/constants_messages.h"

namespace numora::constants {
namespace {

// A complex value counts as NaN when either part is. Kinds other than these three never count, so
// they cannot signal a dependence in DeleteConstants.
bool IsNaN(const EvalValue& v) {
    switch (v.kind) {
        case ValueKind::Real:
        case ValueKind::DateTime:
            return std::isnan(v.real);
        case ValueKind::Complex:
            return std::isnan(v.complex.re) || std::isnan(v.complex.im);
        default:
            return false;
    }
}

}  // namespace

// Every return before the trial leaves the rows as they are and `deleted` false. A declined or
// missing confirmation also leaves the message empty, which tells it apart from a refusal.
ConstantsDeletion ConstantsList::DeleteConstants(std::string_view fromField, std::string_view countField,
                                                 const Confirmation& confirm) {
    FlushAppended();
    loading_.reset();
    ConstantsDeletion result;
    const std::optional<long long> from = common::FieldInteger(fromField);
    if (!from) {
        result.message = common::NotAnIntegerMessage(fromField);
        return result;
    }
    const std::optional<long long> count = common::FieldInteger(countField);
    if (!count) {
        result.message = common::NotAnIntegerMessage(countField);
        return result;
    }
    // Rows count from 1 and the control variables come first. The block only extends upwards from
    // its first row, so this one test keeps all of them out of it.
    if (*from <= workspace::kControlVariableCount) {
        result.message = kCannotDeleteInternal;
        return result;
    }
    if (*count < 1) {
        result.message = kInvalidCount;
        return result;
    }
    if (!confirm || !confirm(kAreYouSure)) return result;
    const long long rowCount = RowCount();
    if (*from >= rowCount) {
        result.message = kInvalidRowNumber;
        return result;
    }

    TKestroDateTimeEval& engine = session_.ConstantsEngine();
    const std::vector<ConstantsListRow> previous = rows_;
    editorTakesRows_ = false;
    const std::size_t first = static_cast<std::size_t>(*from);
    // With 12 as the row count and a block from row 8, a count of 2 gives end 10, so rows 10 and
    // 11 stay and need the trial. A count of 4 or more reaches the end and takes the other branch.
    if (*from + *count < rowCount) {
        const std::size_t end = first + static_cast<std::size_t>(*count);
        // The whole list with the block's constants set to nan: a constant
        // outside the block that turns NaN depends on one inside it.
        std::vector<bool> wasNaN(rows_.size(), false);
        // Read before the trial replaces the engine's values. A constant that was NaN already
        // proves nothing about the block and must not stop the deletion. The engine's variables
        // count from 0, so variable 0 belongs to row 1.
        if (const std::vector<TRecord3>* vars = engine.Vars()) {
            for (std::size_t i = 0; i < vars->size() && i + 1 < rows_.size(); ++i) wasNaN[i + 1] = IsNaN(*(*vars)[i].Value);
        }
        // The block's names stay declared and in place, so later expressions still find them and
        // the positions match the rows. With a=2, b=a*3, c=b+1 and b in the block, the text is
        // "a=2,b=nan,c=b+1"; c turns NaN and is named in the refusal.
        std::string trial = rows_[1].name + "=" + rows_[1].expression;
        for (std::size_t i = 2; i < rows_.size(); ++i) {
            const bool inBlock = i >= first && i < end;
            trial += "," + rows_[i].name + "=" + (inBlock ? std::string("nan") : rows_[i].expression);
        }
        engine.SetProtectVariables(false);
        engine.SetProtectIndexedVariables(false);
        const std::vector<TRecord3>* trialVars =
            engine.VerifySyntaxSemantics(trial) && engine.DoVectorOfMathExpressions() != nullptr ? engine.Vars()
                                                                                                  : nullptr;
        if (trialVars == nullptr) {
            result.message = kDeletionFailed;
        } else {
            for (std::size_t i = 1; i < rows_.size() && i <= trialVars->size(); ++i) {
                const bool inBlock = i >= first && i < end;
                if (!inBlock && !wasNaN[i] && IsNaN(*(*trialVars)[i - 1].Value)) {
                    result.message = std::string(kDependence) + rows_[i].name;
                    break;
                }
            }
            if (result.message.empty()) {
                rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(first),
                            rows_.begin() + static_cast<std::ptrdiff_t>(end));
                result.deleted = true;
            }
        }
    } else {
        // No row follows the block, so there is no trial; the rebuild below must still accept the
        // rows that stay.
        rows_.resize(first);
        result.deleted = true;
    }

    // Needed after a refusal too: the trial ran in the constants engine itself and set the block's
    // constants to nan there, so the engine has to be filled again from the rows.
    if (!RebuildConstantsEngine(false)) {
        // Whatever went wrong, the list and the constants engine stay in step:
        // both go back to what they held before.
        result.message = kDeletionFailed;
        result.deleted = false;
        rows_ = previous;
        RebuildConstantsEngine(false);
    }
    if (result.deleted) {
        Refresh();
        session_.CheckFunctionVariable(session_.FunctionVariableField());
    }
    session_.SetDefinitionsPending();
    return result;
}

}  // namespace numora::constants
