#pragma once
// The conversion family's own texts: the table's checks, its dialogs, the
// converter and the window captions. `Conv`'s argument texts live with the
// host function (workspace/host_function_messages.h).

#include <string_view>

namespace numora::conversion {

// Reading and the name dialog's unit merge.
inline constexpr std::string_view kInternalError = "Internal Error";
// A file of another kind, after its name.
inline constexpr std::string_view kNotACnvFile =
    ": not a conversion file (no line \"n=A : B : A=>B : B=>A : xA : yA : xB : yB\")";
// Reading a file of more categories (after file + ": "), or adding one more.
inline constexpr std::string_view kTooManyCategories = "A conversion table holds at most 100000 unit categories";

// IsDuplicate: "Error in category : " + category + " : Row# " + i + ...
inline constexpr std::string_view kErrorInCategory = "Error in category : ";
inline constexpr std::string_view kRowLabel = " : Row# ";
inline constexpr std::string_view kAndRowLabel = " and Row#";
inline constexpr std::string_view kUnitsIdentical = " : units cannot be identical";
inline constexpr std::string_view kRowsIdentical = " : rows cannot be identical";

// The size check before the chains: "Error in category : " + category +
// " : " + count + " units, the limit is " + limit.
inline constexpr std::string_view kUnitsOverLimit = " units, the limit is ";
inline constexpr std::string_view kDefinitionsOverLimit = " definitions, the limit is ";
// The same for the whole table: count + " pairs of units in all categories, the limit is " + limit.
inline constexpr std::string_view kPairsOverLimit = " pairs of units in all categories, the limit is ";

// ParseDefinitions and the definition editor.
inline constexpr std::string_view kDirectionAToB = "A => B : ";
inline constexpr std::string_view kDirectionBToA = "B => A : ";
inline constexpr std::string_view kMustBeLinear = "Expression must be linear";
inline constexpr std::string_view kMustContainX = "Expression must contain variable x";
inline constexpr std::string_view kVariableList = "x";

// Table window and its dialogs.
inline constexpr std::string_view kAreYouSure = "ARE YOU SURE ?";
// The table's line in the list of unsaved changes, followed by its file name.
inline constexpr std::string_view kUnsavedTable = "Conversion definitions";
inline constexpr std::string_view kDeleteAllDefinitions = "Please delete all definitions";
inline constexpr std::string_view kSelectItems = "Please select items in ComboBox";
inline constexpr std::string_view kItemsMustDiffer = "Items must be diferent";
inline constexpr std::string_view kEmptyName = "Unit definition cannot be an empty string";
inline constexpr std::string_view kInvalidRowNumber = "Invalid #";
inline constexpr std::string_view kInvalidCount = "Invalid count";
// What the sorted category list answers when a name is already there.
inline constexpr std::string_view kDuplicateCategory = "String list does not allow duplicates";

// Characters the file format cannot carry: ":" separates the fields of a
// row, "]" ends a section header and a line break ends a line.
inline constexpr std::string_view kColonInField = "A unit name or an expression cannot contain \":\"";
inline constexpr std::string_view kBadCategoryName = "A category name cannot contain \"]\" or a line break";

// Converter.
inline constexpr std::string_view kEnterCategory = "Please enter an unit category";
inline constexpr std::string_view kStepArrow = " ---> ";
inline constexpr std::string_view kStepErrorSeparator = " : ";

// Captions.
inline constexpr std::string_view kTableCaption = "Conversion definition table";
inline constexpr std::string_view kConverterCaption = "Convert Unit";
inline constexpr std::string_view kExpressionCaption = "Expression:";
inline constexpr std::string_view kExpressionValueCaption = "Expression: ";
inline constexpr std::string_view kAddDefinitionCaption = "Add conversion definition";
inline constexpr std::string_view kEditDefinitionCaption = "Edit conversion definition";
inline constexpr std::string_view kDeleteDefinitionCaption = "Delete definition";
inline constexpr std::string_view kAddCategoryCaption = "Add unit category";
inline constexpr std::string_view kEditCategoryCaption = "Edit unit category";
inline constexpr std::string_view kAddUnitCaption = "Add unit";
inline constexpr std::string_view kEditUnitCaption = "Edit unit";
inline constexpr std::string_view kFileFilter =
    "Conversion files (*.cnv)|*.cnv|Text files (*.txt)|*.txt|All files (*.)|*.";
inline constexpr std::string_view kFileExtension = "cnv";

}  // namespace numora::conversion
