#pragma once
// The interpolation family's texts: the window and its dialogs, the point
// loading, the spline solvers and the sheet file. The host functions' own
// argument texts and the too-few-points texts are the workspace's
// (workspace/host_function_messages.h).

#include <string>
#include <string_view>

namespace numora::interpolation {

// Window, tabs and grid.
inline constexpr std::string_view kWindowCaption = "Interpolation table";
inline constexpr std::string_view kTabCaptionPrefix = "Sheet&";
// A sheet in the list of unsaved changes: "Sheet" + k, then its file name.
inline constexpr std::string_view kUnsavedSheetPrefix = "Sheet";
inline constexpr std::string_view kNumberHeader = "#";
inline constexpr std::string_view kXHeader = "x";
inline constexpr std::string_view kFHeader = "f(x)";
inline constexpr std::string_view kFileFilter =
    "Interpolation files (*.dat)|*.dat|Text files (*.txt)|*.txt|All files (*.)|*.";
inline constexpr std::string_view kFileExtension = "dat";

// Loading a sheet's points: "Sheet" + k + these.
inline constexpr std::string_view kCellXPrefix = ": Interpolation x[";
inline constexpr std::string_view kCellFPrefix = ": Interpolation f(x[";
inline constexpr std::string_view kCellXSuffix = "]: ";
inline constexpr std::string_view kCellFSuffix = "]): ";
// A cell whose value is not a finite real number (a boolean, a complex
// number, Null, NaN or an infinity) cannot be a point.
inline constexpr std::string_view kCellNotReal = "Not a finite real value";
// Two points with one abscissa: no polynomial or spline passes through both.
inline constexpr std::string_view kRepeatedAbscissa = ": Repeated abscissa x = ";
// A cell calling Lagrange or CubicSpline while the sheets are being read.
inline constexpr std::string_view kCalledWhileLoading =
    ": Lagrange and CubicSpline cannot be called from the cells of an interpolation sheet";

// The functions.
inline constexpr std::string_view kNotDefined = "Not defined for this arguments: ";
inline constexpr std::string_view kBadPeriodicCondition =
    ": bad condition for periodic Spline: begin point <> end point value";

// The spline solvers' status texts.
inline constexpr std::string_view kNotSolved = "NOT SOLVED";
inline constexpr std::string_view kBadSystem = "BAD SYSTEM";
inline constexpr std::string_view kOutOfMemory = "Out of memory";

// Sheet and row commands.
inline constexpr std::string_view kAreYouSure = "ARE YOU SURE ?";
inline constexpr std::string_view kCannotDeleteFirstSheet = "Cannot delete first sheet";
inline constexpr std::string_view kCountMustBePositive = "The count must to be > 0";
inline constexpr std::string_view kInvalidCount = "Invalid count";
inline constexpr std::string_view kInvalidRowNumber = "Invalid #";
// A grid of this many rows is far beyond any table typed by hand; more
// would exhaust the memory rather than fail politely.
inline constexpr int kMaxRowCount = 1000000;
inline constexpr std::string_view kCountTooLarge = "The count must not exceed 1000000";

// Opening a file that is no sheet: FILE + ": " + count + kTooManyLines, or
// FILE + ", line N: " + kNotASheetLine + the line.
inline constexpr std::string_view kTooManyLines = " lines, more than the 1000000 rows a sheet holds";
inline constexpr std::string_view kNotASheetLine = "not an interpolation sheet line (number  x  f(x)): ";

// Saving a sheet whose file would not read back as the grid holds it.
inline constexpr std::string_view kCannotSaveRow = "Cannot save row ";
inline constexpr std::string_view kEmptyFCell = ": the f(x) cell is empty";
inline constexpr std::string_view kCommaInXCell = ": the x cell holds a comma";
inline constexpr std::string_view kLineBreakInCell = ": a cell holds a line break";

}  // namespace numora::interpolation
