#pragma once
// The library's delete dialog "&Ok": a block of constants of one category,
// given by the dialog's "From #" and "Count" fields.

#include <string>
#include <string_view>

#include "constants/constants_library.h"
#include "constants/constants_list.h"

namespace numora::constants {

struct LibraryDeletion {
    bool deleted = false;
    std::string message;  // empty when deleted or when the user answered No
};

// Both fields must be whole numbers; then "From #" must name a constant of
// the category (1 to its count), then Count must be at least 1; then
// `confirm` is asked. Removes Count constants from From on, fewer when the
// category ends first. `category` -1 (none selected) has no constants.
LibraryDeletion DeleteLibraryConstants(ConstantsLibrary& library, int category, std::string_view fromField,
                                       std::string_view countField, const Confirmation& confirm);

}  // namespace numora::constants
