#pragma once
// The constants library's texts: its messages, the file form's refusals and
// the default library's file name.

#include <string>
#include <string_view>

// "ARE YOU SURE ?", "Invalid #" and "Invalid count" are shared with the
// constants list's delete dialog.
#include "common/text_lines.h"
#include "constants/constants_messages.h"

namespace numora::constants {

inline constexpr std::string_view kDeleteAllConstants = "Please delete all constants";
// The library's line in the list of unsaved changes, followed by its file name.
inline constexpr std::string_view kUnsavedLibrary = "Constants library";
inline constexpr std::string_view kEmptyCategory = "Category cannot be an empty string";
inline constexpr std::string_view kPleaseEnterConstant = "Please enter a constant";

// The sorted lists refuse a name they already hold, letter case ignored.
inline std::string DuplicateMessage(std::string_view name) {
    return "Duplicate name : " + common::QuotedLine(name);
}

// Texts the .con form cannot carry: they would read back as something else.
inline constexpr std::string_view kEmptyConstantName = "Constant name cannot be an empty string";
inline constexpr std::string_view kNameWithEquals = "A constant name cannot contain \"=\" : ";
inline constexpr std::string_view kNameWithLeadingMark = "A constant name cannot begin with \"[\" or \";\" : ";
inline constexpr std::string_view kValueWithComment = "A constant value cannot contain \"//\" : ";
inline constexpr std::string_view kCategoryWithBracket = "A category name cannot contain \"]\" : ";
inline constexpr std::string_view kLineBreak = "A library text cannot contain a line break : ";
// A line of a section that is neither a constant nor a comment.
inline constexpr std::string_view kMissingEquals = "Bad constant line, missing '=' : ";
// A file with text but no "[category]" line.
inline constexpr std::string_view kNotALibrary = "Not a constants library file: no \"[category]\" line";

}  // namespace numora::constants

namespace numora::constants {

// The Open and Save As choosers of the library window.
inline constexpr std::string_view kLibraryFileFilter =
    "Conversion files (*.con)|*.con|Text files (*.txt)|*.txt|All files (*.)|*.";
inline constexpr std::string_view kLibraryDefaultExtension = "con";

}  // namespace numora::constants
