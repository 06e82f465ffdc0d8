#pragma once
// The function table's data file: one comma-separated line per grid row,
// header first, CR LF line ends. A cell holding a blank, a comma, a double
// quote or a control character is quoted, inner quotes doubled; a row made
// of one empty cell is written as two double quotes.

#include <filesystem>
#include <string>
#include <vector>

#include "common/outcome.h"
#include "tools/function_table.h"

namespace numora::tools {

// One row as a line, without its line end.
std::string DatLine(const std::vector<std::string>& cells);

// The whole file's bytes.
std::string DatBytes(const FunctionTable& table);

// Save As: writes the file atomically, so a failed save leaves the previous
// file as it was; the message names the file.
common::Status SaveDatFile(const std::filesystem::path& file, const FunctionTable& table);

}  // namespace numora::tools
