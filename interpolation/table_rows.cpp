// The two rows dialogs' "&Ok": the row count of a sheet, and deleting rows.

#include <optional>

#include "common/ascii_text.h"
#include "common/field_integer.h"
#include "interpolation/interpolation_messages.h"
#include "interpolation/interpolation_table.h"

namespace numora::interpolation {
namespace {

TableChange Message(std::string text) {
    TableChange change;
    change.message = std::move(text);
    return change;
}

}  // namespace

// The field must be an integer, then positive, then within the limit; a refusal at any step leaves
// the sheet as it was.
TableChange InterpolationTable::SetRowCount(int k, std::string_view countField) {
    const std::optional<int> count = common::FieldInteger(countField);
    if (!count) return Message(common::NotAnIntegerMessage(countField));
    if (*count <= 0) return Message(std::string(kCountMustBePositive));
    if (*count > kMaxRowCount) return Message(std::string(kCountTooLarge));
    // Rows beyond the count are lost and missing ones are added empty. Setting the present count
    // again still marks the sheet stale.
    At(k).rows.resize(static_cast<std::size_t>(*count));
    MarkStale(k);
    return {true, {}};
}

TableChange InterpolationTable::DeleteRows(int k, std::string_view fromField, std::string_view countField,
                                           const Confirmation& confirm) {
    const std::optional<int> from = common::FieldInteger(fromField);
    if (!from) return Message(common::NotAnIntegerMessage(fromField));
    const std::optional<int> count = common::FieldInteger(countField);
    if (!count) return Message(common::NotAnIntegerMessage(countField));
    SheetRows& rows = At(k).rows;
    const int n = static_cast<int>(rows.size());
    // A single row is not deleted. The empty result carries no message, and the user is not asked.
    if (n == 1) return {};
    if (*count <= 0) return Message(std::string(kInvalidCount));
    // The user is asked before the row number is tested, so a wrong number is reported only after
    // a yes.
    if (!confirm(kAreYouSure)) return {};
    if (*from < 1 || *from > n) return Message(std::string(kInvalidRowNumber));
    MarkStale(k);
    const auto start = static_cast<std::size_t>(*from - 1);
    // Added as long long because the sum can pass the range of int. With 10 rows, from 8 and count
    // 2 gives 10 and removes rows 8 and 9; count 3 gives 11 and removes everything from row 8 on.
    if (static_cast<long long>(*from) + *count <= n) {
        // The later rows move up by count.
        rows.erase(start, start + static_cast<std::size_t>(*count));
    } else if (*from == 1) {
        // Every row from the first: one empty row stays.
        rows = SheetRows(1);
    } else {
        rows.erase(start, rows.size());
    }
    return {true, {}};
}

}  // namespace numora::interpolation
