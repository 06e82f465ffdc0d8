#pragma once
// The constants library: categories of ready-made constants, each constant a
// name owning a `TConstRec` (value and description). Categories and the names
// in a category are kept sorted with letter case folded to lower case, and a
// name that differs only in case from one already held is refused. Every text
// is checked on the way in, so whatever the library holds can be written to
// its .con file and read back unchanged.

#include <string>
#include <string_view>
#include <vector>

#include "common/outcome.h"

namespace numora::constants {

struct TConstRec {
    std::string Value;
    std::string Description;

    bool operator==(const TConstRec&) const = default;
};

struct LibraryConstant {
    std::string name;
    TConstRec rec;

    bool operator==(const LibraryConstant&) const = default;
};

struct LibraryCategory {
    std::string name;
    std::vector<LibraryConstant> constants;  // sorted

    bool operator==(const LibraryCategory&) const = default;
};

// The order of both lists: byte order of the texts folded to lower case
// ("Electron_charge..." before "Electron_Compton...").
bool LibraryNameLess(std::string_view a, std::string_view b);

class ConstantsLibrary {
public:
    // A library of categories whose names and constants have passed the
    // checks and are unique (letter case ignored); sorts them.
    static ConstantsLibrary FromChecked(std::vector<LibraryCategory> categories);

    const std::vector<LibraryCategory>& Categories() const { return categories_; }
    bool Empty() const { return categories_.empty(); }
    void Clear() { categories_.clear(); }

    // Index of the category `name` (case ignored), -1 when none.
    int CategoryIndex(std::string_view name) const;
    // Index of constant `name` in category `category`, -1 when none.
    int ConstantIndex(int category, std::string_view name) const;
    const LibraryConstant* Find(std::string_view category, std::string_view name) const;

    // Names are trimmed. Each returns the index where the item now sits, or
    // the message that says why nothing changed.
    common::Outcome<int> AddCategory(std::string_view name);
    common::Outcome<int> RenameCategory(int index, std::string_view name);
    // Only an empty category goes.
    common::Status DeleteCategory(int index);

    // Name and value are trimmed, the description loses its trailing blanks
    // (a leading blank is kept: " (1/m)").
    common::Outcome<int> AddConstant(int category, std::string_view name, std::string_view value,
                                     std::string_view description);
    // Replaces constant `constant` of `category`, moving it to its new name.
    common::Outcome<int> EditConstant(int category, int constant, std::string_view name, std::string_view value,
                                      std::string_view description);
    // Removes up to `count` constants from index `from` (fewer when the
    // category ends first); returns how many went.
    int DeleteConstants(int category, int from, int count);

private:
    LibraryCategory& At(int category);
    std::vector<LibraryCategory> categories_;
};

// The checks the library applies, for the dialogs to use before changing anything.
common::Status CheckCategoryName(std::string_view trimmedName);
common::Status CheckConstantTexts(std::string_view trimmedName, std::string_view value,
                                  std::string_view description);
// The constant as the library stores it (name and value trimmed, the
// description without trailing blanks), or why it cannot be stored.
common::Outcome<LibraryConstant> CheckedConstant(std::string_view name, std::string_view value,
                                                 std::string_view description);

}  // namespace numora::constants
