#pragma once
// The sheet file: one line per data row, number, x and f(x). The reader takes
// fields separated by commas or, on a line without a comma, by blanks; the
// writer joins the cells by two blanks, or by commas where a cell holds
// blanks, so that every file it writes reads back as the grid held it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/outcome.h"
#include "interpolation/sheet_points.h"

namespace numora::interpolation {

// One line of a sheet file as a row: three or more fields give x = the
// second and f = the rest; two give x and f; one gives x and an empty f.
SheetRow ParseSheetLine(std::string_view line);

// Whether a line can be a sheet row: one or two fields, or three or more
// whose first (the row number) is a number. Lines of ordinary text are not.
bool IsSheetLine(std::string_view line);

// The rows of `file`, one per line (none for an empty file). A file of more
// lines than a grid holds, or with a line that is no sheet row, is refused
// with a message naming it.
common::Outcome<SheetRows> ReadSheetFile(const std::filesystem::path& file);

// The lines that store `rows`, or the message naming the first row that no
// line could store so that it reads back the same: an empty f(x) cell, an x
// cell holding a comma, or a cell holding a line break. Blanks around a cell
// are not kept.
common::Outcome<std::vector<std::string>> SheetFileLines(const SheetRows& rows);

// Writes `rows` to `file` (replacing it only once the new file is complete).
common::Status WriteSheetFile(const std::filesystem::path& file, const SheetRows& rows);

}  // namespace numora::interpolation
