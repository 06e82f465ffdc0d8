#pragma once
// The periodic table's own texts: captions, labels, menu items, the file's
// built-in property names and units, and its messages.

#include <array>
#include <string>
#include <string_view>

#include "common/text_lines.h"

namespace numora::periodic {

inline constexpr std::string_view kTableCaption = "Periodic Table of the Elements";
inline constexpr std::string_view kElementCaption = "Element";

// Element window labels.
inline constexpr std::string_view kGroupLabel = "Group: ";
inline constexpr std::string_view kPeriodLabel = "Period: ";
inline constexpr std::string_view kRadioactive = "Radioactive";
inline constexpr std::string_view kToxic = "Toxic";
inline constexpr std::string_view kSynthetic = "Synthetic";
inline constexpr std::array<std::string_view, 3> kPropertyHeader = {"Property", "Value", "Unit"};
inline constexpr std::string_view kAddToConst = "&Add to Const";

// Menus.
inline constexpr std::string_view kFileMenu = "&File";
inline constexpr std::string_view kOpenPte = "&Open PTE";
inline constexpr std::string_view kDefPte = "&Def PTE";
inline constexpr std::string_view kWindowMenu = "&Window";
inline constexpr std::string_view kMainItem = "&Main";
inline constexpr std::string_view kElementItem = "&Element";
inline constexpr std::string_view kViewMenu = "&View";
inline constexpr std::string_view kStayOnTop = "&Stay on top";
inline constexpr std::string_view kPeriodicTableItem = "&Periodic Table";
inline constexpr std::string_view kConstantsItem = "&Constants";
inline constexpr std::string_view kPteFilter =
    "Periodic table files (*.pte)|*.pte|Text files (*.txt)|*.txt|All files (*.)|*.";
inline constexpr std::string_view kAreYouSure = "ARE YOU SURE ?";

// The periodic table file.
inline constexpr std::string_view kPropertiesSection = "Properties";
inline constexpr std::string_view kUnitsSection = "Units";
inline constexpr std::string_view kPteExtension = ".pte";
// Properties 1 to 4 always carry these names; the default file gives them these units.
inline constexpr std::array<std::string_view, 4> kBuiltinPropertyNames = {"Atomic Weight", "Melting Point",
                                                                          "Boiling Point", "Density"};
inline constexpr std::array<std::string_view, 4> kBuiltinUnits = {"amu", "C", "C", "kg/cu.m"};

// The converter's status line for a value handed over from the element window.
inline constexpr std::string_view kConverterInitial = " Initial ";

// A key of the file that is not a whole number, with the line it is on.
inline std::string NotAnIntegerMessage(std::string_view file, std::size_t line, std::string_view section,
                                       std::string_view key) {
    return common::FileLineMessage(file, line,
                                   "[" + common::QuotedLine(section) + "] '" + common::QuotedLine(key) +
                                       "' is not a valid integer value");
}

// A text file without a single section the table reads.
inline std::string NotAPteFileMessage(std::string_view file) {
    return std::string(file) + ": not a periodic table file (no [Properties], [Units] or element section)";
}

// numora-calc --pte given a folder: the default file is read, as the window
// does with a folder in its settings.
inline std::string PteFolderMessage(std::string_view folder, std::string_view used) {
    return std::string(folder) + " is a folder, not a periodic table file: using " + std::string(used);
}
inline constexpr std::string_view kBuiltinPteContent = "the built-in periodic table";

// numora-calc --element with a symbol or number that names no element.
inline std::string UnknownElementMessage(std::string_view text) {
    return "Unknown element : " + std::string(text);
}

}  // namespace numora::periodic
