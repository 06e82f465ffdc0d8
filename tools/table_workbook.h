#pragma once
// The spreadsheet export of the function table: an .xlsx workbook whose
// "Sheet1" holds the grid without its row numbers (header in row 1, numbers
// as numeric cells) and whose chart sheet "Chart1" plots every function
// column against column A as an XY scatter with straight lines and markers.

#include <filesystem>

#include "common/outcome.h"
#include "tools/function_table.h"

namespace numora::tools {

// Writes the workbook to `file` atomically (a temporary file beside it, then
// a rename). Any number of columns: the ranges are not limited to A..Z.
common::Status WriteTableWorkbook(const std::filesystem::path& file, const FunctionTable& table);

// A new, uniquely named, empty .xlsx file in the temporary folder, for one export.
common::Outcome<std::filesystem::path> NewExportFile();

}  // namespace numora::tools
