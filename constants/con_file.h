#pragma once
// The constants library file (.con), ini form: one "[category]" header per
// category, one "name=value //description" line per constant, an empty line
// after each section.

#include <filesystem>
#include <string>
#include <vector>

#include "common/outcome.h"
#include "common/text_lines.h"
#include "constants/constants_library.h"

namespace numora::constants {

// The default library's file name in the data folder, beside the settings.
inline constexpr char kDefaultLibraryFileName[] = "numora.con";

// Reads the lines of a .con file into a new library. Each line is trimmed;
// empty lines and ";" comments are skipped, as are lines before the first
// header. A constant line splits at its first "=" (name, trimmed) and the
// first "//" after it (value before it, trimmed; description after it, as it
// is); without "//" the whole rest is the value. A category or a name read
// twice (letter case ignored) fails, as does a constant line without "=".
// With `file`, a refusal names it and the line ("FILE, line N: ..."); a line
// is quoted by its first 80 characters.
common::Outcome<ConstantsLibrary> ParseConFile(common::LineSource lines, std::string_view file = {});
common::Outcome<ConstantsLibrary> ParseConFile(const std::vector<std::string>& lines, std::string_view file = {});

// The file's lines, categories and constants in the library's sorted order.
std::vector<std::string> ConFileLines(const ConstantsLibrary& library);

// The default library file's lines: "[Physical constants]", its 24 constants
// in their own order, the empty line.
const std::vector<std::string>& DefaultLibraryLines();

// The default library itself, as reading the default file gives it.
ConstantsLibrary DefaultLibrary();

// Reads a .con file; fails with the message to show.
common::Outcome<ConstantsLibrary> ReadConFile(const std::filesystem::path& file);

// Writes `lines` atomically: a failed write leaves the previous file.
common::Status WriteConFile(const std::filesystem::path& file, const std::vector<std::string>& lines);

}  // namespace numora::constants
