/*
 * Turns the dialog's two text fields into a checked range and has the library delete it once the
 * user agrees. The checks run in a fixed order and the first that fails supplies the message, so
 * the user is asked only about a valid request.
 */
#include "constants/library_deletion.h"

#include <algorithm>

#include "common/field_integer.h"
#include "constants/library_messages.h"

namespace numora::constants {

LibraryDeletion DeleteLibraryConstants(ConstantsLibrary& library, int category, std::string_view fromField,
                                       std::string_view countField, const Confirmation& confirm) {
    const auto from = common::FieldInteger(fromField);
    if (!from) return {false, common::NotAnIntegerMessage(fromField)};
    const auto count = common::FieldInteger(countField);
    if (!count) return {false, common::NotAnIntegerMessage(countField)};
    const bool valid = category >= 0 && category < static_cast<int>(library.Categories().size());
    // Only rows that hold a constant can be named: an empty category has none.
    const long long constants =
        valid ? static_cast<long long>(library.Categories()[static_cast<std::size_t>(category)].constants.size()) : 0;
    if (*from < 1 || *from > constants) return {false, std::string(kInvalidRowNumber)};
    if (*count < 1) return {false, std::string(kInvalidCount)};
    if (!confirm(kAreYouSure)) return {};
    // From is 1-based, the library's index 0-based. With 5 constants, From 4 and Count 10 pass
    // index 3 and count 5, so DeleteConstants does the final cut at the category's end.
    library.DeleteConstants(category, static_cast<int>(*from - 1), static_cast<int>(std::min<long long>(*count, constants)));
    return {true, {}};
}

}  // namespace numora::constants
