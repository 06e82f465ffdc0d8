/*
 * Defines the texts as inline compile-time views, so the source files that include them share one
 * definition and no string is built until a caller copies one.
 */
#pragma once
// The constants list's texts: its header, the constant editor's and the
// delete dialog's messages.

#include <array>
#include <string>
#include <string_view>

namespace numora::constants {

// The order is the column order: ConstantsList::Cell copies these by index for row 0 and picks the
// matching row field by the same index, so a change here needs one there.
inline constexpr std::array<std::string_view, 5> kListHeader = {"#", "Name", "Value", "Expression", "Description"};

// Constant editor (`AddConst`).
inline constexpr std::string_view kInvalidConstantName = "Invalid constant name : ";
inline constexpr std::string_view kInvalidExpression = "Invalid expression : ";
inline constexpr std::string_view kInvalidValue = "Invalid value : ";
inline constexpr std::string_view kInvalidValueSeparator = " = ";
inline constexpr std::string_view kRebuildFailed = "Programing error";

// Delete dialog.
inline constexpr std::string_view kAreYouSure = "ARE YOU SURE ?";
inline constexpr std::string_view kCannotDeleteInternal = "Cannot delete internal constants";
inline constexpr std::string_view kInvalidCount = "Invalid count";
inline constexpr std::string_view kInvalidRowNumber = "Invalid #";
inline constexpr std::string_view kDependence = "Cannot delete variable dependece : ";
inline constexpr std::string_view kDeletionFailed = "Programing error!";

}  // namespace numora::constants
