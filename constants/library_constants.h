#pragma once
// Where the library meets the workspace: "&Add to Constants" (a library
// constant becomes a workspace constant through `AddConst`), the listing that
// numora-calc prints, and the default library file's place.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "constants/constants_library.h"
#include "constants/constants_list.h"
#include "workspace/data_files.h"

namespace numora::constants {

// "&Add to Constants" with `name` chosen in `category`: the constant's name,
// value (as the expression) and description go through `AddConst` as a new
// row; the list is refreshed when it stored them. Nothing chosen, or a name
// the category does not hold, gives "Please enter a constant".
ConstantChange AddToConstants(ConstantsList& list, const ConstantsLibrary& library, std::string_view category,
                              std::string_view name);

// One line per constant, in the library's order:
// category TAB name TAB value TAB description.
std::vector<std::string> LibraryListing(const ConstantsLibrary& library);

// numora.con in the calculator's data folder.
std::filesystem::path DefaultLibraryFile(const workspace::CalculatorFiles& files);

}  // namespace numora::constants
