#pragma once
// The function table's own texts: its messages, menu-independent captions and
// the file-dialog filter. The chart window's and the export's messages are
// here too, since they report on the same table.

#include <string_view>

namespace numora::tools {

// Shown instead of a table when the definitions failed. The table spells it
// correctly, unlike the workspace's own message for the same case.
inline constexpr std::string_view kCorrectUserDefinitionsTable = "Please correct user definitions";
// Put before the text of an exception raised while the table is built.
inline constexpr std::string_view kTableExceptionPrefix = "TForm1.Execute1Click-> ";

// Header of the row-number column.
inline constexpr std::string_view kRowNumberHeader = "#";
// A cell whose evaluation failed, and its replacement under "Null -> #NUM!".
inline constexpr std::string_view kNullCell = "Null";
inline constexpr std::string_view kNanCell = "NAN";
inline constexpr std::string_view kNumCell = "#NUM!";

// Save As dialog of the table's data file.
inline constexpr std::string_view kDatFilter = "Data files (*.dat)|*.dat|Text files (*.txt)|*.txt|All files (*.)|*.";
inline constexpr std::string_view kDatExtension = "dat";

// The largest table built; a range asking for more rows is refused before
// anything is allocated.
inline constexpr double kMaxTableRows = 1000000;
// "The table from F to T by S would need more than 1000000 rows; ..." with the
// three control variables as the table writes numbers.
inline constexpr std::string_view kTooManyRowsFrom = "The table from ";
inline constexpr std::string_view kTooManyRowsTo = " to ";
inline constexpr std::string_view kTooManyRowsBy = " by ";
inline constexpr std::string_view kTooManyRowsEnd =
    " would need more than 1000000 rows; choose a narrower range or a larger step";

// Workbook of the spreadsheet export.
inline constexpr std::string_view kWorksheetName = "Sheet1";
inline constexpr std::string_view kChartSheetName = "Chart1";
// Put before the reason an export or a save failed.
inline constexpr std::string_view kWorkbookFailed = "The workbook could not be written: ";
inline constexpr std::string_view kNoSpreadsheetApplication =
    "No application is set up to open spreadsheets; the workbook was saved as ";

// The chart reads the abscissa of every row back from the table; a cell that
// is not a number stops it with "'TEXT' is not a valid floating point value".
inline constexpr std::string_view kNotFloatOpen = "'";
inline constexpr std::string_view kNotFloatClose = "' is not a valid floating point value";

// File > Save image of the chart window.
inline constexpr std::string_view kImageFilter = "PNG images (*.png)|*.png|SVG images (*.svg)|*.svg";
inline constexpr std::string_view kImageExtension = "png";
inline constexpr std::string_view kImageNotSaved = "The image could not be saved as ";

}  // namespace numora::tools
